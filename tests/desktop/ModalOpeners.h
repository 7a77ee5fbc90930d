#pragma once
// The modal dialogs the tank opens, and those the program's other windows open, each with the way a
// user reaches it; the desktop tests walk them to see where each one stands.
#include <gtest/gtest.h>

#include <QDialog>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "desktop/MessageDialog.h"
#include "desktop/OpenUrl.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "settings/Settings.h"
#include "ui/AquariumSettingsDlg.h"
#include "ui/CountGridDlg.h"
#include "ui/LinkLabel.h"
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

// A dialog opened over another of the program's windows, its owner: the tank, a settings dialog, the
// music or the background window. `owner` brings the owner up and runs `within` while it is up (a
// modal owner until then); `open` opens the dialog from it as the user would.
struct OwnedOpener {
    const char* name;
    std::function<void(CAquariumWnd&, const std::function<void(QWidget&)>& within)> owner;
    std::function<void(CAquariumWnd&, QWidget& owner)> open;
};

namespace ownedopeners {

inline void WithModalOwner(CAquariumWnd& view, int command, const std::function<void(QWidget&)>& within) {
    rendertest::WithModal<QDialog>([&] { view.OnCommand(command); },
                                   [&](QDialog& owner) {
                                       within(owner);
                                       owner.reject();
                                   });
}

inline void WithModelessOwner(CAquariumWnd& view, int command, const std::function<void(QWidget&)>& within) {
    view.OnCommand(command);
    QWidget* owner = command == ID_MUSIC_SETTINGS ? static_cast<QWidget*>(view.MusicDialog())
                                                  : static_cast<QWidget*>(view.BackgroundDialog());
    if (!owner || !owner->isVisible()) {
        ADD_FAILURE() << "command " << command << " showed no window";
        return;
    }
    within(*owner);
    owner->hide();
}

// The full-screen window the tank is shown in.
inline QWidget* TankFrame(CAquariumWnd& view) {
    QWindow* top = &view;
    while (top->parent()) top = top->parent();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == top) return w;
    return nullptr;
}

// The product's web page is set while `run` runs, with no browser to open it.
inline void WithWebPage(const std::function<void()>& run) {
    ASSERT_TRUE(platform::IniWriteString("Custom Settings", "WebPage", "https://quelvane.invalid/tank",
                                         SettingsFilePath()));
    run();
    platform::IniDeleteKey("Custom Settings", "WebPage", SettingsFilePath());
}

}  // namespace ownedopeners

inline std::vector<OwnedOpener> OwnedOpeners() {
    using namespace ownedopeners;
    return {
        {"file chooser of the music window",
         [](CAquariumWnd& v, const auto& within) { WithModelessOwner(v, ID_MUSIC_SETTINGS, within); },
         [](CAquariumWnd& v, QWidget&) { v.MusicDialog()->m_addButton.click(); }},
        {"file chooser of the background window",
         [](CAquariumWnd& v, const auto& within) { WithModelessOwner(v, ID_BACKGROUND_SETTINGS, within); },
         [](CAquariumWnd& v, QWidget&) { v.BackgroundDialog()->m_addButton.click(); }},
        {"colour chooser of the aquarium dialog",
         [](CAquariumWnd& v, const auto& within) { WithModalOwner(v, ID_AQUARIUM_SETTINGS, within); },
         [](CAquariumWnd&, QWidget& owner) {
             static_cast<CAquariumSettingsDlg&>(owner).m_swatchFrontColor.click();
         }},
        {"message box of the fish dialog's link",
         [](CAquariumWnd& v, const auto& within) {
             WithWebPage([&] { WithModalOwner(v, ID_FISH_SETTINGS, within); });
         },
         [](CAquariumWnd&, QWidget& owner) {
             CLinkLabel* link = static_cast<CFishSettingsDlg&>(owner).m_link;
             link->m_open = [](const std::string&, std::string* failure) {
                 *failure = desktop::kNoBrowser;
                 return false;
             };
             link->OpenAddress();
         }},
        {"failure box of the background window",
         [](CAquariumWnd& v, const auto& within) { WithModelessOwner(v, ID_BACKGROUND_SETTINGS, within); },
         [](CAquariumWnd& v, QWidget&) {
             // A name that cannot be kept in the settings file fails as a picture that cannot load.
             v.BackgroundDialog()->m_askForFile = [] { return QStringLiteral("a\nb.png"); };
             v.BackgroundDialog()->m_addButton.click();
             v.BackgroundDialog()->m_askForFile = nullptr;
         }},
        {"message box of F1",
         [](CAquariumWnd& v, const auto& within) {
             QWidget* tank = TankFrame(v);
             ASSERT_TRUE(tank);
             WithWebPage([&] { within(*tank); });
         },
         [](CAquariumWnd& v, QWidget&) {
             v.Wiring().openWebPage = [](const std::string&) {
                 desktop::SayWebPageFailure("");
                 return false;
             };
             v.PreTranslateMessage(Qt::Key_F1, QString(), false);
             v.Wiring().openWebPage = nullptr;
         }},
    };
}

// Opens each dialog of OwnedOpeners over its owner (closing both again) and expects `judge` to say
// `wanted` of each. The program's messages show in its message box meanwhile. `ready` runs on each
// owner once it is up, before its dialog opens; `after` runs once both are gone; a fatal failure in
// either ends the walk.
inline void ExpectEveryOwnedDialog(CAquariumWnd& view,
                                   const std::function<std::string(QWidget&, QWidget&)>& judge,
                                   const std::string& wanted, const std::function<void(QWidget&)>& ready = {},
                                   const std::function<void()>& after = {}) {
    desktop::InstallMessageDialog();
    const std::string messages = std::getenv("QUELVANE_MESSAGES") ? std::getenv("QUELVANE_MESSAGES") : "";
    unsetenv("QUELVANE_MESSAGES");
    for (const OwnedOpener& o : OwnedOpeners()) {
        std::string where = "not opened";
        o.owner(view, [&](QWidget& owner) {
            // The dialog the owner opens, once it is up: the modal dialog that is not the owner.
            QTimer driver;
            driver.setSingleShot(true);
            QObject::connect(&driver, &QTimer::timeout, [&] {
                auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dlg || dlg == &owner || !dlg->isVisible()) {
                    driver.start(20);
                    return;
                }
                where = judge(*dlg, owner);
                dlg->reject();
            });
            if (ready) ready(owner);
            if (::testing::Test::HasFatalFailure()) return;
            driver.start(20);
            o.open(view, owner);
        });
        EXPECT_EQ(where, wanted) << "the " << o.name;
        if (after) after();
        if (::testing::Test::HasFatalFailure()) break;
    }
    if (!messages.empty()) setenv("QUELVANE_MESSAGES", messages.c_str(), 1);
    platform::SetMessageReporter(nullptr);
}
