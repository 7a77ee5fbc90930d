#pragma once
// The process-wide settings record, which the application owns and hands by reference to everything
// else. Only the application's start and the settings file's own code include this (the build
// checks it): every write of the record elsewhere goes through a reference it was handed.
#include "settings/Settings.h"

extern AquariumSettings g_settings;
