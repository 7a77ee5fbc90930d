#pragma once
// The tool bar popup: a strip of tool buttons placed at the pointer. Its last choice is taken
// over by the view at every frame tick.
#include <QDialog>

inline constexpr int ID_TOOL_TOUCH = 1035;
inline constexpr int ID_TOOL_FEED = 1036;
inline constexpr int ID_TOOL_GROW = 1037;
inline constexpr int ID_TOOL_SHRINK = 1038;
inline constexpr int ID_FISH_SETTINGS = 1034;
inline constexpr int ID_AQUARIUM_SETTINGS = 1040;
inline constexpr int ID_TOOL_CAMERA = 1044;
inline constexpr int ID_TOOL_RIPPLE = 1045;
inline constexpr int ID_TOOL_POINT = 1046;
inline constexpr int ID_TOOL_NET = 1047;
inline constexpr int ID_TOOL_ZOOM_IN = 1048;
inline constexpr int ID_TOOL_ZOOM_OUT = 1049;
inline constexpr int ID_MUSIC_SETTINGS = 1050;
inline constexpr int ID_BACKGROUND_SETTINGS = 1052;
inline constexpr int ID_PLANT_SETTINGS = 1053;
inline constexpr int ID_APP_ABOUT = 57664;

class CToolPopupDlg : public QDialog {
    Q_OBJECT
public:
    explicit CToolPopupDlg(QWidget* parent = nullptr);
    ~CToolPopupDlg() override;

    int m_selectedTool = ID_TOOL_NET;
};
