#pragma once
// A test hook for comparing two builds frame by frame: it writes a hash of every frame the view
// draws, and plays a script of keys, clicks and counts into the view at given frame numbers. The
// game steps once per frame and its random numbers follow a fixed sequence, so two runs of one
// build with the same script draw the same frames; a change that alters any frame shows as the
// first hash that differs.
//
// A script is a text file, one action a line; '#' starts a comment. Each line begins with the
// frame (1 or more) after which the action happens, as the next frame begins; a right click is
// queued to follow its frame at once, since the tool bar it opens runs an event loop of its own:
//   N key NAME            press and release a key (F1, F2, 1, ... as Qt names keys)
//   N move X Y            the pointer moves to window pixel (X, Y)
//   N click X Y           left press and release at (X, Y)
//   N press X Y / N release X Y   the left button alone
//   N rclick X Y          right press at (X, Y) (opens the tool bar)
//   N button NAME         clicks the button of that name in the open modal dialog (the tool bar's
//                         "feed", "net", "ripple", ...)
//   N count KIND COUNT    sets one creature kind's count, as the fish settings dialog's OK does
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CAquariumWnd;
struct AquariumSettings;

class CRunScript {
public:
    // Reads the script (empty path: none) and opens the hash file (empty path: none). On failure
    // `why` says what was wrong and the hook must not be installed.
    bool Open(const std::string& hashPath, const std::string& scriptPath, std::string& why);
    // Hooks into the view, whose settings record a scripted count changes.
    void Install(CAquariumWnd& view, AquariumSettings& settings);
    // Closes the hash file; false when a scripted action came after the frame it was meant to
    // follow (the run is then not comparable) or a hash could not be written.
    bool Close();
    ~CRunScript() { Close(); }

private:
    struct Action {
        std::uint64_t frame = 0;
        std::string verb, name;
        int x = 0, y = 0;
        bool done = false;
    };
    void FrameBegins();
    void FrameDrawn();
    void Perform(Action& action);

    CAquariumWnd* m_view = nullptr;
    AquariumSettings* m_settings = nullptr;
    std::FILE* m_hashes = nullptr;
    std::vector<Action> m_actions;  // in frame order
    int m_buttons = 0;              // the left button is held
    bool m_failed = false;
};
