#pragma once
// The tool bar popup: a strip of buttons placed at the pointer. The tool buttons store their
// tool and close the strip; two buttons run the fish and the aquarium settings dialogs. The view
// takes the last choice over at every frame tick.
#include <QDialog>
#include <QPoint>
#include <functional>

#include "scene/Commands.h"
#include "ui/SkinButton.h"

class QWindow;

struct AquariumSettings;
struct ColourPhases;

// Runs the aquarium settings dialog modally over its owner; it hands what it saves to `settings`,
// and saves the cycling colours' phases as `phases` holds them (scene/ColourCycles.h).
void RunAquariumSettingsDlg(QWindow* owner, AquariumSettings& settings, ColourPhases& phases);

class CToolPopupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    // The strip's size in pixels: wide enough for the six buttons with icons.
    static constexpr int kWidth = 405;
    static constexpr int kHeight = 40;

    explicit CToolPopupDlg(QWidget* parent = nullptr);
    ~CToolPopupDlg() override;

    // Shows the strip with its top-left corner at a screen point (moved only as far as it must to
    // lie on the screen's work area) and runs it until a button or Esc ends it: IDOK or IDCANCEL.
    int DoModal(const QPoint& screenPos);
    // Whether the strip opens placed relative to the tank (as a popup on Wayland, inside the view's
    // window on a Wayland compositor's X server), not as a dialog window placed on the screen.
    static bool PlacedByParent();

    int m_selectedTool = ID_TOOL_NET;
    // The window the settings dialogs are centred on.
    QWindow* m_owner = nullptr;
    // Runs the settings dialogs of the two buttons: the owner wires them in (tests replace them).
    std::function<void()> m_runFishSettings;
    std::function<void()> m_runAquariumSettings;

    CSkinButton m_netButton;
    CSkinButton m_pointerButton;
    CSkinButton m_rippleButton;
    CSkinButton m_cameraButton;
    CSkinButton m_fishSettingsButton;
    CSkinButton m_feedButton;
    CSkinButton m_aquariumSettingsButton;
    CSkinButton m_touchButton;

    void OnToolFeed() { ChooseTool(ID_TOOL_FEED); }
    void OnToolTouch() { ChooseTool(ID_TOOL_TOUCH); }
    void OnToolCamera() { ChooseTool(ID_TOOL_CAMERA); }
    void OnToolRipple() { ChooseTool(ID_TOOL_RIPPLE); }
    void OnToolNet() { ChooseTool(ID_TOOL_NET); }
    void OnToolPointer() { ChooseTool(ID_TOOL_POINT); }
    void OnFishSettings();
    void OnAquariumSettings();

private:
    void ChooseTool(int tool);
    void OnInitDialog(const QPoint& screenPos);
};
