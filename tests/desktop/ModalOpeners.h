#pragma once
// The modal dialogs the tank opens, each with the way a user reaches it; the desktop tests walk
// them to see where each one stands.
#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "ui/ModelessDialogs.h"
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

// Opens each dialog of `modals` in turn (closing it again), then the music and background windows
// (hiding them again), and expects `judge` to say `wanted` of each. `after` runs once each is gone
// (a desktop's settling); a fatal failure in it ends the walk.
inline void ExpectEveryDialog(CAquariumWnd& view, const std::vector<ModalOpener>& modals,
                              const std::function<std::string(QWidget&)>& judge, const std::string& wanted,
                              const std::function<void()>& after = {}) {
    auto settle = [&] {
        if (after) after();
        return !::testing::Test::HasFatalFailure();
    };
    for (const ModalOpener& m : modals) {
        std::string where = "not opened";
        rendertest::WithModal<QDialog>([&] { m.open(view); },
                                       [&](QDialog& dlg) {
                                           where = judge(dlg);
                                           dlg.reject();
                                       },
                                       false);
        EXPECT_EQ(where, wanted) << "the " << m.name << " dialog";
        if (!settle()) return;
    }
    // The music and background windows stay open beside the tank.
    for (const auto& [name, command] :
         {std::pair{"music", ID_MUSIC_SETTINGS}, {"background", ID_BACKGROUND_SETTINGS}}) {
        view.OnCommand(command);
        QWidget* dlg = command == ID_MUSIC_SETTINGS ? static_cast<QWidget*>(view.MusicDialog())
                                                    : static_cast<QWidget*>(view.BackgroundDialog());
        ASSERT_TRUE(dlg && dlg->isVisible()) << name;
        EXPECT_EQ(judge(*dlg), wanted) << "the " << name << " dialog";
        dlg->hide();
        if (!settle()) return;
    }
}
