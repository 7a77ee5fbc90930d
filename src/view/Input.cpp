// The input: the window turns keys, mouse buttons and moves into commands, sets the cursor of each
// tool and opens the dialogs; the scene state's pointer commands (scene/SceneInput.h) only record
// state that the next turn pass acts on.
#include "view/AquariumWnd.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "models/scenery/Scenery.h"
#include "platform/IniFile.h"
#include "desktop/OpenUrl.h"
#include "desktop/WindowSystem.h"
#include "platform/Resources.h"
#include "scene/Tools.h"
#include "settings/Settings.h"
#include "ui/CountGridDlg.h"
#include "ui/DialogUnits.h"
#include "ui/ModelessDialogs.h"

namespace {

// Command keys: the settings dialogs on F3 to F7, the tools on the digits.
struct CommandKey {
    int key;
    int command;
};

constexpr CommandKey kCommandKeys[] = {
    {Qt::Key_F3, ID_FISH_SETTINGS},
    {Qt::Key_F4, ID_AQUARIUM_SETTINGS},
    {Qt::Key_F5, ID_PLANT_SETTINGS},
    {Qt::Key_F6, ID_MUSIC_SETTINGS},
    {Qt::Key_F7, ID_BACKGROUND_SETTINGS},
    {Qt::Key_1, ID_TOOL_TOUCH},
    {Qt::Key_2, ID_TOOL_FEED},
    {Qt::Key_3, ID_TOOL_GROW},
    {Qt::Key_4, ID_TOOL_SHRINK},
    {Qt::Key_5, ID_TOOL_CAMERA},
    {Qt::Key_6, ID_TOOL_RIPPLE},
    {Qt::Key_7, ID_TOOL_POINT},
    {Qt::Key_8, ID_TOOL_NET},
    {Qt::Key_9, ID_TOOL_ZOOM_IN},
    {Qt::Key_0, ID_TOOL_ZOOM_OUT},
};

// The key a press stands for among the command keys. The tool keys are the top row's digit keys by
// their place, whatever the layout types with them (a French keyboard types & é " ... without
// Shift), and the keypad's digits, which every layout types as digits. Qt's X11 and Wayland
// platforms give a key's place as its XKB key code: the top row's 1 to 0 are 10 to 19 in every
// keyboard description. A press that comes with no place (one made by the program itself) keeps its
// key.
int CommandKeyOf(const QKeyEvent& event) {
    const QString platform = QGuiApplication::platformName();
    if (event.nativeScanCode() == 0 ||
        (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))))
        return event.key();
    constexpr quint32 kTopRowOne = 10, kTopRowZero = 19;
    const quint32 code = event.nativeScanCode();
    if (code >= kTopRowOne && code <= kTopRowZero)
        return Qt::Key_0 + static_cast<int>((code - kTopRowOne + 1) % 10);
    return event.key();
}

// A cursor resource: the picture with its hot spot, at the size it has on a screen of `ratio` device
// pixels per pixel (the system's own pointer grows so on a HiDPI screen). False when the resource is
// missing.
bool LoadCursorResource(int id, qreal ratio, QCursor& cursor) {
    // Qt's X11 platform places a cursor's picture by a hot spot in the picture's own pixels; its
    // Wayland platform takes the hot spot in the window's pixels and scales it itself.
    const bool hotSpotInPicturePixels = !desktop::OnWayland();
    const QString path = QString::fromStdString(platform::ResourcePath("CURSOR", id));
    QPixmap pixmap(path);
    if (pixmap.isNull()) return false;
    int hotX = 0, hotY = 0;
    QFile hot(path + ".hot");
    if (hot.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> parts = hot.readAll().simplified().split(' ');
        if (parts.size() == 2) {
            hotX = std::clamp(parts[0].toInt(), 0, pixmap.width() - 1);
            hotY = std::clamp(parts[1].toInt(), 0, pixmap.height() - 1);
        }
    }
    if (ratio > 1) {
        // Whole ratios keep the drawn pixels sharp; others are blended.
        const bool whole = ratio == std::floor(ratio);
        pixmap = pixmap.scaled(pixmap.size() * ratio, Qt::IgnoreAspectRatio,
                               whole ? Qt::FastTransformation : Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
        if (hotSpotInPicturePixels) {
            hotX = static_cast<int>(std::lround(hotX * ratio));
            hotY = static_cast<int>(std::lround(hotY * ratio));
        }
    }
    cursor = QCursor(pixmap, hotX, hotY);
    return true;
}

// Centres a modeless dialog on the screen, shows it and gives it the keyboard: keys pressed while
// it is up are meant for it. The main window owns it, so a click in the full-screen tank does not
// bury it. False when there is no dialog to show.
bool ShowCentred(QWidget* dlg, QScreen* screen, QWindow* owner) {
    if (!dlg) return false;
    if (!screen) screen = QGuiApplication::primaryScreen();
    while (owner && owner->parent()) owner = owner->parent();
    dlg->winId();
    if (owner && dlg->windowHandle() && dlg->windowHandle()->transientParent() != owner)
        dlg->windowHandle()->setTransientParent(owner);
    dlg->adjustSize();
    if (screen) {
        QRect frame = dlg->frameGeometry();
        frame.moveCenter(screen->geometry().center());
        dlg->move(KeepOnScreen(frame, screen->availableGeometry()).topLeft());
    }
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------------------------

void CAquariumWnd::OnKeyDown(const QKeyEvent& event) {
    PreTranslateMessage(CommandKeyOf(event), event.text(), event.isAutoRepeat());
}

bool CAquariumWnd::PreTranslateMessage(int key, const QString& text, bool autoRepeat) {
    const SceneKey sceneKey = key == Qt::Key_F1   ? SceneKey::kF1
                              : key == Qt::Key_F2 ? SceneKey::kF2
                                                  : SceneKey::kOther;
    // The character with Shift and Caps Lock applied picks the tuning direction.
    const char ch =
        text.size() == 1 && text.at(0).unicode() < 0x80 ? static_cast<char>(text.at(0).unicode()) : '\0';
    if (m_state.OnKeyDown(sceneKey, ch, autoRepeat)) {
        const std::string page =
            platform::IniReadString("Custom Settings", "WebPage", "", SettingsFilePath());
        if (!page.empty()) {
            if (m_hooks.openWebPage)
                m_hooks.openWebPage(page);
            else
                desktop::OpenWebPage(page);
        }
    }
    if (!autoRepeat) {
        if (key == Qt::Key_F12 && m_hooks.aboutRequest) OutsideFrame([this] { m_hooks.aboutRequest(); });
        for (const CommandKey& c : kCommandKeys)
            if (c.key == key) OnCommand(c.command);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------------------------------

void CAquariumWnd::ShowToolPopup(int x, int y) {
    // The strip opens with its top-left corner at the pointer, in screen pixels.
    const qreal dpr = devicePixelRatio();
    const QPoint at = mapToGlobal(QPointF(x / dpr, y / dpr)).toPoint();
    m_toolPopup.m_owner = this;
    m_toolPopup.DoModal(at);
}

void CAquariumWnd::UpdateToolCursor() {
    const ToolTraits& tool = ToolTraitsOf(m_state.Input().Tool());
    SetToolCursor(m_state.Input().ButtonDown() ? tool.cursorDown : tool.cursorUp);
}

void CAquariumWnd::SetToolCursor(int id) {
    m_cursorId = id;
    if (id == kArrowCursor) {
        unsetCursor();
        return;
    }
    if (id != kNoCursor) {
        const qreal ratio = devicePixelRatio();
        // A cursor made for another screen's ratio (the window moved) is made again.
        std::erase_if(m_cursors, [ratio](const std::pair<int, QCursor>& c) {
            return c.second.shape() == Qt::BitmapCursor &&
                   c.second.pixmap().devicePixelRatio() != std::max(ratio, 1.0);
        });
        for (const auto& [cachedId, cursor] : m_cursors)
            if (cachedId == id) {
                setCursor(cursor);
                return;
            }
        QCursor cursor;
        // A missing cursor leaves no pointer at all while its tool is in effect.
        if (!LoadCursorResource(id, ratio, cursor)) cursor = QCursor(Qt::BlankCursor);
        m_cursors.emplace_back(id, cursor);
        setCursor(cursor);
        return;
    }
    setCursor(QCursor(Qt::BlankCursor));
}

void CAquariumWnd::DevicePosition(const QMouseEvent* event, int& x, int& y) const {
    const qreal dpr = devicePixelRatio();
    x = static_cast<int>(std::lround(event->position().x() * dpr));
    y = static_cast<int>(std::lround(event->position().y() * dpr));
}

bool CAquariumWnd::IsSecondClick(const QMouseEvent* event) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    const int x = static_cast<int>(event->position().x()), y = static_cast<int>(event->position().y());
    const std::uint64_t t = event->timestamp();
    const bool second = m_lastPressCounts && t >= m_lastPressTime &&
                        t - m_lastPressTime < static_cast<std::uint64_t>(hints->mouseDoubleClickInterval()) &&
                        std::abs(x - m_lastPressX) <= hints->mouseDoubleClickDistance() &&
                        std::abs(y - m_lastPressY) <= hints->mouseDoubleClickDistance();
    // The press after a double click begins a new one.
    m_lastPressCounts = !second;
    m_lastPressTime = t;
    m_lastPressX = x;
    m_lastPressY = y;
    return second;
}

void CAquariumWnd::PassEscapeOn(QWindow& window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != &window) continue;
        // As the window would have had it: at the control with the keyboard focus.
        QWidget* receiver = w->focusWidget() ? w->focusWidget() : w;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &release);
        return;
    }
}

void CAquariumWnd::mouseMoveEvent(QMouseEvent* event) {
    int x = 0, y = 0;
    DevicePosition(event, x, y);
    UpdateToolCursor();
    m_state.OnMouseMove(x, y);
    event->accept();
}

void CAquariumWnd::mousePressEvent(QMouseEvent* event) {
    // The user is in the tank: an Esc is its own from now on.
    m_escape.ClickedInTank();
    int x = 0, y = 0;
    DevicePosition(event, x, y);
    if (event->button() == Qt::LeftButton) {
        // The second press of a double click is a double click, not another press.
        if (!IsSecondClick(event)) m_state.OnLButtonDown(x, y);
        UpdateToolCursor();
    } else if (event->button() == Qt::RightButton) {
        ShowToolPopup(x, y);
    }
    event->accept();
}

void CAquariumWnd::mouseReleaseEvent(QMouseEvent* event) {
    int x = 0, y = 0;
    DevicePosition(event, x, y);
    if (event->button() == Qt::LeftButton) {
        m_state.OnLButtonUp(x, y);
        UpdateToolCursor();
    } else if (event->button() == Qt::MiddleButton) {
        m_state.OnMButtonUp(x, y);
    }
    event->accept();
}

void CAquariumWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    // Its press has already been handled as the double click.
    event->accept();
}

// ---------------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------------

void CAquariumWnd::OnCommand(int id) {
    // The settings dialogs, each listed once: how its command opens it, and whether the tool goes back
    // to the net once it has (after the plant dialog the tool stays as it was). The tank keeps
    // rendering behind the modal dialogs and follows their hand-overs.
    struct DialogCommand {
        int command;
        void (*open)(CAquariumWnd& wnd);
        bool resetsTool;
    };
    static constexpr DialogCommand kDialogCommands[] = {
        {ID_FISH_SETTINGS,
         [](CAquariumWnd& wnd) {
             CFishSettingsDlg dlg(wnd.m_settings);
             dlg.DoModal(&wnd);
         },
         true},
        {ID_PLANT_SETTINGS,
         [](CAquariumWnd& wnd) {
             CPlantSettingsDlg dlg(wnd.m_settings);
             dlg.DoModal(&wnd);
         },
         false},
        {ID_AQUARIUM_SETTINGS,
         [](CAquariumWnd& wnd) {
             RunAquariumSettingsDlg(&wnd, wnd.m_settings, wnd.m_state.Colours().Shown());
         },
         true},
        {ID_MUSIC_SETTINGS,
         [](CAquariumWnd& wnd) {
             wnd.CreateSettingsDialogs();
             if (ShowCentred(wnd.m_musicDlg, wnd.screen(), &wnd))
                 wnd.m_escape.Entered(wnd.m_musicDlg->windowHandle());
         },
         true},
        {ID_BACKGROUND_SETTINGS,
         [](CAquariumWnd& wnd) {
             wnd.CreateSettingsDialogs();
             if (ShowCentred(wnd.m_backgroundDlg, wnd.screen(), &wnd))
                 wnd.m_escape.Entered(wnd.m_backgroundDlg->windowHandle());
         },
         true},
    };

    const auto dialog = std::find_if(std::begin(kDialogCommands), std::end(kDialogCommands),
                                     [id](const DialogCommand& d) { return d.command == id; });
    if (dialog != std::end(kDialogCommands)) {
        // Modal: it opens once the frame is out.
        OutsideFrame([this, id, dialog] {
            m_state.Input().SetTool(id);
            dialog->open(*this);
            if (dialog->resetsTool) {
                m_state.Input().SetTool(ID_TOOL_NET);
                m_toolPopup.m_selectedTool = ID_TOOL_NET;
                UpdateToolCursor();
            }
        });
        return;
    }
    m_state.Input().SetTool(id);
    m_toolPopup.m_selectedTool = id;
    if (id == ID_EXIT_GAME) {
        // Ends the program at once (asked inside a frame, once it is out); nothing is saved.
        if (m_inFrame) {
            RequestClose();
            return;
        }
        OnDestroy();
        if (m_hooks.closeRequest)
            m_hooks.closeRequest();
        else
            QCoreApplication::exit(0);
    }
}

void CAquariumWnd::SelectTool(int id) {
    m_toolPopup.m_selectedTool = id;
    m_state.Input().SetTool(id);
}
