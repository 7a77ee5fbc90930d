#pragma once
// The 3D help's layout: whether it is shown, how many frames it has been up (it hides itself after
// kHelpFrames), and its lines, the last of which is the web page the settings name, read as the help
// appears so that an edited address shows at the next F1.
#include <array>
#include <cstdint>
#include <string>

#include "geometry/ViewGeometry.h"

class CHelpState {
public:
    bool Shown() const { return m_showHelp != 0; }
    void Show(bool shown) { m_showHelp = shown ? 1 : 0; }
    // Frames drawn with the help visible since the count was last cleared.
    int FrameCount() const { return m_frameCount; }
    void ResetFrameCount() { m_frameCount = 0; }

    // One frame's help: whether it is drawn in this frame, counting the frame (the count's end hides
    // it). As it appears, the web page line is read from the settings file.
    bool CountFrame();
    // The lines drawn, the web page's last.
    std::array<HelpLine, kHelpLineCount> Lines() const { return HelpLines(m_webPage.c_str()); }
    const std::string& WebPage() const { return m_webPage; }

private:
    std::uint8_t m_showHelp = 1;
    int m_frameCount = 0;
    std::string m_webPage;
    bool m_wasVisible = false;
};
