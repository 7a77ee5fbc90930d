#pragma once
// The tool keys pressed as a user presses them, by their places on the keyboard: the top row's
// digits and the keypad's.
#include <string>
#include <utility>

#include "Patience.h"
#include "XDesk.h"
#include "ui/ToolPopupDlg.h"
#include "view/AquariumWnd.h"

// What each place chooses, in the order ToolsOfTheDigitKeys presses them.
inline const std::string kToolsOfTheDigits =
    "1 touch, 2 feed, 3 grow, 4 shrink, 5 camera, 6 ripple, 7 point, 8 net, 9 zoom in, 0 zoom out, "
    "keypad 1 touch, keypad 5 camera, keypad 0 zoom out";

// Presses the top row's digit keys by their places, then three of the keypad's with Num Lock on, and
// says which tool each chose (or "none"). The tank must have the keyboard.
inline std::string ToolsOfTheDigitKeys(XDesk& x, CAquariumWnd& view) {
    struct Tool {
        int id;
        const char* name;
    };
    // Left to right on the top row: 1 to 9, then 0.
    const Tool tools[] = {{ID_TOOL_TOUCH, "touch"},     {ID_TOOL_FEED, "feed"},
                          {ID_TOOL_GROW, "grow"},       {ID_TOOL_SHRINK, "shrink"},
                          {ID_TOOL_CAMERA, "camera"},   {ID_TOOL_RIPPLE, "ripple"},
                          {ID_TOOL_POINT, "point"},     {ID_TOOL_NET, "net"},
                          {ID_TOOL_ZOOM_IN, "zoom in"}, {ID_TOOL_ZOOM_OUT, "zoom out"}};
    std::string chosen;
    // Each press starts from a tool it does not choose, and is given every chance to arrive.
    auto press = [&](const std::string& place, int expected, auto&& pressKey) {
        const int start = expected == ID_TOOL_NET ? ID_TOOL_TOUCH : ID_TOOL_NET;
        view.SelectTool(start);
        pressKey();
        desk::Await(
            view, [&] { return view.Scene().Input().Tool() != start; }, "a tool chosen");
        std::string tool = "none";
        for (const Tool& t : tools)
            if (view.Scene().Input().Tool() == t.id && t.id != start) tool = t.name;
        chosen += (chosen.empty() ? "" : ", ") + place + " " + tool;
    };
    for (unsigned place = 0; place < 10; ++place)
        press(std::to_string((place + 1) % 10), tools[place].id, [&] { x.KeyAt(10 + place); });
    x.SetNumLock(true);
    for (const auto& [key, tool] : {std::pair{"KP_1", 0}, {"KP_5", 4}, {"KP_0", 9}})
        press(std::string("keypad ") + key[3], tools[tool].id, [&] { x.Key(key); });
    x.SetNumLock(false);
    return chosen;
}
