#pragma once
// The modal dialogs the tank opens, each with the way a user reaches it; the desktop tests walk
// them to see where each one stands.
#include <functional>
#include <vector>

#include "ui/ToolPopupDlg.h"
#include "view/AquariumWnd.h"

struct ModalOpener {
    const char* name;
    std::function<void(CAquariumWnd&)> open;
};

inline std::vector<ModalOpener> SettingsAndAboutOpeners() {
    return {
        {"fish", [](CAquariumWnd& v) { v.OnCommand(ID_FISH_SETTINGS); }},
        {"plant", [](CAquariumWnd& v) { v.OnCommand(ID_PLANT_SETTINGS); }},
        {"aquarium", [](CAquariumWnd& v) { v.OnCommand(ID_AQUARIUM_SETTINGS); }},
        {"about", [](CAquariumWnd& v) { v.Wiring().aboutRequest(); }},
    };
}
