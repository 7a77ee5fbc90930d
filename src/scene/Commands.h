#pragma once
// The command numbers: the tools (chosen by the tool bar, the digit keys and the window), the
// settings dialogs (the F keys and the tool bar's two buttons) and the window's own commands. Plain
// numbers without Qt: the tool rules, the renderer, the dialogs and the window all read them here.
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

// Command numbers the window knows besides the tool bar's.
inline constexpr int ID_TOOL_EXTRA = 1039;  // a tool with a cursor only
inline constexpr int ID_EXIT_GAME = 1042;
inline constexpr int ID_TOOL_NOCURSOR = 1043;  // hides the pointer
