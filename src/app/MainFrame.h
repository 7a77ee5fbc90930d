#pragma once
// The program's only top-level window: a bare, frameless window covering the screen that holds the
// aquarium view as its only child.
#include <QTimer>
#include <QWidget>

#include <optional>

#include "view/AquariumWnd.h"

class CMainFrame : public QWidget {
public:
    // The settings are the application's; the view is handed them, and `road` if given (tests: the
    // frame takes it whatever the driver).
    explicit CMainFrame(AquariumSettings& settings, std::optional<DriverRoad> road = std::nullopt);
    ~CMainFrame() override;

    // Creates the view inside the frame and strips the frame's decorations. Returns 0, or -1 when
    // no private directory can be had or the view could not be created.
    int OnCreate();
    void StripWindowFrame();
    void OnClose();

    // Shows the frame covering the screen, and keeps it covering the screen as it changes size or
    // loses and regains its mode. A screen that reports no size, or a size the X screen no longer
    // has, is covered at the X screen's size.
    void ShowCoveringScreen();

    CAquariumWnd m_wndView;
    bool HasView() const { return m_container != nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void CoverScreen();

    QWidget* m_container = nullptr;
    bool m_watchingScreens = false;
    QRect m_covered;  // the rectangle the frame was last set to cover
    QTimer m_screenPoll;
};
