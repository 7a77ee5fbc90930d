#pragma once
// Section "Aquarium Settings" of the settings file as the aquarium dialog keeps it: its reader and
// writer, and the record handed to the tank. No widgets: the dialog and the fuzz targets link it.
#include <string>

#include "settings/Settings.h"

// The values of section "Aquarium Settings", as the dialog keeps them.
struct AquariumSection {
    bool showShadow = false, showLight = false, showTerra = false;
    bool frontFixed = false, frontAuto = false, frontLocked = false;
    bool backFixed = false, backGradient = false, backAuto = false, backLocked = false;
    ColorRef frontColor = 0, frontColor1 = 0, frontColor2 = 0;
    ColorRef backColor = 0, backColor1 = 0, backColor2 = 0;
    float frontPhase = 0, backPhase = 0;  // the published cycle phases
    int wavesVolume = 0, bubbleSetting = 0, background = 0, fogSetting = 0, bubbleSpeed = 0;
};

// Reads the 24 keys: a missing key reads 0 (a flag off), a flag is on only for the number 1, numbers
// and colours are the value's leading decimal number (0 when it has none, held to the int range),
// colours keep their low 24 bits, phases are decimal fractions with '.' whatever the locale (0 unless
// finite). The file is read once; what failed to be saved there reads as it was to be saved.
AquariumSection ReadAquariumSection(const std::string& path);
// Writes the 24 keys in their order, in one rewrite of the file, phases as "%f" in the C locale. A
// failure is said once (see SaveSettingsSection); false then.
bool WriteAquariumSection(const AquariumSection& section, const std::string& path);
// The record handed to the tank: the 24 fields, with frontGradient and both phases 0.
AquariumSettings AquariumRecord(const AquariumSection& section);
