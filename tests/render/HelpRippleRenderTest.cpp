#include <epoxy/gl.h>

#include <QFont>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QRawFont>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/IniFile.h"
#include "scene/Ripple.h"
#include "settings/Settings.h"

using rendertest::ShownAquarium;

namespace {

// A part of the window in scene units on the help's plane z = -60, seen by the camera at its start
// position.
struct PlaneBox {
    double x0, x1, y0, y1;
};
// The title and the three key lines; and the address line below them.
constexpr PlaneBox kKeyLines{-5.2, 6.0, 1.9, 6.0};
constexpr PlaneBox kAddressLine{-5.2, 3.0, 0.8, 1.8};

class HelpRipple : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        QuietTank();
        platform::IniDeleteKey("Custom Settings", "WebPage", SettingsFilePath());
        view().Scene().Help().ResetFrameCount();
        view().Scene().Help().Show(1);
    }
    void TearDown() override {
        platform::IniDeleteKey("Custom Settings", "WebPage", SettingsFilePath());
        SetTool(ID_TOOL_NET);
        ShownAquarium::TearDown();
    }

    void SetTool(int tool) { view().SelectTool(tool); }
    // What F1 does to the help.
    void PressF1() { view().Scene().Help().Show(!view().Scene().Help().Shown()); }
    // A left click at window pixel (x, y), counted from the top, as the window system delivers it.
    void Click(int x, int y) {
        const qreal dpr = view().devicePixelRatio();
        const QPointF at(x / dpr, y / dpr);
        m_time += 1000;  // never a double click
        QMouseEvent press(QEvent::MouseButtonPress, at, view().mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        press.setTimestamp(m_time);
        QCoreApplication::sendEvent(&view(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view().mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(m_time + 1);
        QCoreApplication::sendEvent(&view(), &release);
    }
    std::uint64_t m_time = 100000;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) view().RenderFrame();
    }

    // Which pixels of the box differ clearly between two frames (row by row, bottom first).
    std::vector<char> ChangedMask(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                                  PlaneBox box) {
        const double distance = 60.0 + view().Scene().Input().Zoom();  // the eye is at z = m_zoom
        const double aspect = static_cast<double>(width) / height;
        const double halfW = 0.4 * std::max(aspect, 1.0) * distance;
        const double halfH = 0.4 * std::max(1 / aspect, 1.0) * distance;
        const int px0 = std::max(0, static_cast<int>((0.5 + box.x0 / (2 * halfW)) * width));
        const int px1 = std::min(width, static_cast<int>((0.5 + box.x1 / (2 * halfW)) * width));
        const int py0 = std::max(0, static_cast<int>((0.5 + box.y0 / (2 * halfH)) * height));
        const int py1 = std::min(height, static_cast<int>((0.5 + box.y1 / (2 * halfH)) * height));
        std::vector<char> mask;
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
                const int d =
                    std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
                mask.push_back(d > 90);
            }
        return mask;
    }

    // Renders the next frame and returns where in the box the help text lies in it: the pixels
    // that changed against a frame drawn just before with the help switched off (which does not
    // count as a help frame). Consecutive frames keep what moves in the tank out of the mask.
    std::vector<char> HelpMaskOfNextFrame(PlaneBox box = kKeyLines) {
        const std::uint8_t shown = view().Scene().Help().Shown();
        view().Scene().Help().Show(0);
        Render();
        const std::vector<std::uint8_t> without = pixels;
        view().Scene().Help().Show(shown);
        Render();
        return ChangedMask(pixels, without, box);
    }
    int HelpPixelsInNextFrame(PlaneBox box = kKeyLines) {
        const std::vector<char> mask = HelpMaskOfNextFrame(box);
        return static_cast<int>(std::count(mask.begin(), mask.end(), 1));
    }
    static int Moved(const std::vector<char>& a, const std::vector<char>& b) {
        return static_cast<int>(rendertest::DifferingElements(a, b));
    }
    // What `draw` sends, in 3D feedback mode with identity matrices (then scaled by `scale`).
    static std::vector<GLfloat> FeedbackOf(const std::function<void()>& draw, float scale = 1.0f) {
        std::vector<GLfloat> buffer(1 << 20);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glScalef(scale, scale, scale);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint used = glRenderMode(GL_RENDER);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        buffer.resize(static_cast<std::size_t>(std::max(used, 0)));
        return buffer;
    }
};

// The four lines cover about 3300 pixels of a 1280 x 800 window; the address line about 900.
constexpr int kTextShown = 1500;
constexpr int kLineShown = 400;
constexpr int kTextGone = 300;

}  // namespace

TEST_F(HelpRipple, HelpShowsForExactly100Frames) {
    EXPECT_GT(HelpPixelsInNextFrame(), kTextShown) << "frame 1";
    Frames(98);
    EXPECT_GT(HelpPixelsInNextFrame(), kTextShown) << "frame 100";
    EXPECT_LT(HelpPixelsInNextFrame(), kTextGone) << "frame 101";
    EXPECT_EQ(view().Scene().Help().Shown(), 0);
    EXPECT_EQ(view().Scene().Help().FrameCount(), 0);
}

TEST_F(HelpRipple, HidingWithF1KeepsTheCountAndShowingAgainRunsOutTheRest) {
    Frames(40);
    PressF1();
    EXPECT_LT(HelpPixelsInNextFrame(), kTextGone);
    Frames(20);
    EXPECT_EQ(view().Scene().Help().FrameCount(), 40);
    PressF1();
    Frames(59);
    EXPECT_GT(HelpPixelsInNextFrame(), kTextShown) << "60th frame after showing again";
    EXPECT_LT(HelpPixelsInNextFrame(), kTextGone) << "61st";

    // Shown again after it has hidden itself: a full 100 frames.
    PressF1();
    EXPECT_GT(HelpPixelsInNextFrame(), kTextShown);
    Frames(98);
    EXPECT_GT(HelpPixelsInNextFrame(), kTextShown);
    EXPECT_LT(HelpPixelsInNextFrame(), kTextGone);
}

TEST_F(HelpRipple, AddressLineIsBlankUntilTheWebPageIsSet) {
    EXPECT_LT(HelpPixelsInNextFrame(kAddressLine), kTextGone);
    ASSERT_TRUE(platform::IniWriteString("Custom Settings", "WebPage", "https://example.org/%s%n",
                                         SettingsFilePath()));
    // The setting is read when the help appears.
    PressF1();
    Frames(1);
    PressF1();
    EXPECT_GT(HelpPixelsInNextFrame(kAddressLine), kLineShown);
}

TEST_F(HelpRipple, EachCharacterAdvancesByItsGlyphWidth) {
    Render();
    ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
    ASSERT_NE(view().Renderer().GlObjects().fontListBase, 0u);

    // The same face, measured by Qt at another size.
    QFont font = QGuiApplication::font();
    font.setStyleHint(QFont::SansSerif, QFont::ForceOutline);
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setPixelSize(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // A letter's list is filled when a text first writes the letter.
    std::string printable;
    for (int code = 32; code < 127; ++code) printable += static_cast<char>(code);
    view().Renderer().PrintOutlineText("%s", printable.c_str());
    const unsigned listBase = view().Renderer().GlObjects().fontListBase;
    auto advanceOf = [listBase](int code) {
        glLoadIdentity();
        glCallList(listBase + code);
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        EXPECT_FLOAT_EQ(m[13], 0.0f) << code;
        EXPECT_FLOAT_EQ(m[14], 0.0f) << code;
        return m[12];
    };
    for (int code = 32; code < 127; ++code) {
        const QList<quint32> glyph = raw.glyphIndexesForString(QString(QChar(code)));
        const double expected = raw.advancesForGlyphIndexes(glyph).value(0).x() / 100.0;
        const float advance = advanceOf(code);
        EXPECT_NEAR(advance, expected, 2e-3) << "character " << static_cast<char>(code);
        EXPECT_FLOAT_EQ(advance, view().Renderer().GlyphMetrics(code).cellIncX) << code;
    }
    EXPECT_GT(advanceOf('W'), advanceOf('i'));
    EXPECT_GT(advanceOf('e'), 0.3f);  // one em is one scene unit
    EXPECT_LT(advanceOf('e'), 1.0f);
    EXPECT_EQ(advanceOf(255), 0.0f);
    glPopMatrix();
}

// A new font compiles a letter's list when a text first needs it and no other, however many frames
// go by; a text draws all its letters the first time as it does afterwards.
TEST_F(HelpRipple, FontCompilesOnlyTheLettersTextsWrite) {
    Render();
    ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
    auto valuesDrawn = [](const std::function<void()>& draw) { return FeedbackOf(draw, 0.05f).size(); };
    const char* text = "[F2]: Restart Game";
    const std::size_t complete = valuesDrawn([&] { view().Renderer().PrintOutlineText("%s", text); });
    ASSERT_GT(complete, 0u);
    const unsigned oldBase = view().Renderer().GlObjects().fontListBase;

    view().Renderer().BuildOutlineFont();
    ASSERT_NE(view().Renderer().GlObjects().fontListBase, oldBase);
    EXPECT_EQ(valuesDrawn([&] { glCallList(view().Renderer().GlObjects().fontListBase + 'Z'); }), 0u);  // not needed yet
    EXPECT_EQ(valuesDrawn([&] { view().Renderer().PrintOutlineText("%s", text); }), complete);
    Frames(3);  // the help's own letters, and still no 'Z'
    EXPECT_EQ(valuesDrawn([&] { glCallList(view().Renderer().GlObjects().fontListBase + 'Z'); }), 0u);
    EXPECT_EQ(view().Renderer().GlyphMetrics('Z').cellIncX, 0.0f);
    EXPECT_GT(valuesDrawn([&] { view().Renderer().PrintOutlineText("Z"); }), 0u);
    EXPECT_GT(valuesDrawn([&] { glCallList(view().Renderer().GlObjects().fontListBase + 'Z'); }), 0u);
    EXPECT_GT(view().Renderer().GlyphMetrics('Z').cellIncX, 0.0f);
    EXPECT_EQ(valuesDrawn([&] { view().Renderer().PrintOutlineText("%s", text); }), complete);
    glDeleteLists(oldBase, 256);
}

TEST_F(HelpRipple, LettersAreFilledAndExtrudedAndCharacter255DrawsNothing) {
    Render();
    ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
    // Capture what a list draws: with identity matrices, window depth 0.5 is z = 0 and 0.4 is
    // z = -0.2.
    const unsigned listBase = view().Renderer().GlObjects().fontListBase;
    auto depthsDrawn = [listBase](int code) {
        const std::vector<GLfloat> buffer = FeedbackOf([&] { glCallList(listBase + code); });
        const std::size_t used = buffer.size();
        std::set<int> depths;  // in thousandths
        for (std::size_t i = 0; i < used;) {
            if (buffer[i] == GL_POLYGON_TOKEN) {
                const int n = static_cast<int>(buffer[i + 1]);
                for (int v = 0; v < n; ++v)
                    depths.insert(static_cast<int>(std::lround(buffer[i + 2 + 3 * v + 2] * 1000)));
                i += 2 + 3 * n;
            } else {
                ++i;
            }
        }
        return depths;
    };
    view().Renderer().PrintOutlineText("AQ8@ %c", 255);  // the lists are filled when a text writes them
    for (int code : {'A', 'Q', '8', '@'}) EXPECT_EQ(depthsDrawn(code), (std::set<int>{400, 500})) << code;
    EXPECT_TRUE(depthsDrawn(' ').empty());
    EXPECT_TRUE(depthsDrawn(255).empty());
}

TEST_F(HelpRipple, RippleToolDistortsThePictureWhereTheClickWasMade) {
    // The help text is the picture the ripple moves; keep it up for the whole test.
    auto textAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            view().Scene().Help().ResetFrameCount();
            view().RenderFrame();
        }
        view().Scene().Help().ResetFrameCount();
        return HelpMaskOfNextFrame();
    };
    const std::vector<char> plain = textAfter(0);
    const int letters = static_cast<int>(std::count(plain.begin(), plain.end(), 1));
    ASSERT_GT(letters, kTextShown);

    SetTool(ID_TOOL_RIPPLE);
    EXPECT_LT(Moved(textAfter(2), plain), letters / 10) << "no ripple yet: the copy lies on the picture";

    // A click far from the text, at the bottom left: its rings have not reached the text yet.
    Click(10, view().Scene().Sizes().WindowHeight() - 10);
    EXPECT_LT(Moved(textAfter(12), plain), letters / 10);

    // A click in the middle of the text sets it swaying.
    Click(view().Scene().Sizes().WindowWidth() / 2, view().Scene().Sizes().WindowHeight() * 42 / 100);
    EXPECT_GT(Moved(textAfter(12), plain), letters / 2);

    // The tool put away, the picture is plain again.
    SetTool(ID_TOOL_NET);
    EXPECT_LT(Moved(textAfter(0), plain), letters / 10);
}

TEST_F(HelpRipple, RipplesAtTheWindowsEdgesKeepThePictureWhole) {
    SetTool(ID_TOOL_RIPPLE);
    const int w = view().Scene().Sizes().WindowWidth(), h = view().Scene().Sizes().WindowHeight();
    Click(0, h - 1);  // the corners
    Click(w - 1, 0);
    for (int column : {5, 16, 27}) Click(w * column / 32, h - h * 5 / 64);  // grid row 2
    for (int column : {8, 24}) Click(w * column / 32, h * 5 / 64);          // grid row 29
    // The frame's overlay hands the presses to the ripple.
    Render();
    const CRippleEffect& ripple = *view().Renderer().Ripple();
    EXPECT_EQ(ripple.m_centreX[0], 0);
    EXPECT_EQ(ripple.m_centreY[0], 0);
    EXPECT_EQ(ripple.m_centreX[1], 31);
    EXPECT_EQ(ripple.m_centreY[1], 31);
    EXPECT_EQ(ripple.m_centreY[2], 2);
    EXPECT_EQ(ripple.m_centreY[5], 29);

    // The rings push the edge rows' coordinates past the picture; the edges keep showing their
    // own part of the picture (the backdrop at the top, the floor at the bottom), not the other end.
    // The overlay is lit like the scene, so compare which channel leads, not the brightness.
    Frames(30);
    Render();
    const std::vector<std::uint8_t> rippled = pixels;
    SetTool(ID_TOOL_NET);
    Render();
    auto leading = [&](const std::vector<std::uint8_t>& p, int x, int y) {
        const std::uint8_t* c = &p[(static_cast<std::size_t>(y) * width + x) * 4];
        return std::max_element(c, c + 3) - c;
    };
    for (int y : {0, 2, height - 3, height - 1}) {
        int kept = 0;
        for (int x = 0; x < width; ++x) kept += leading(rippled, x, y) == leading(pixels, x, y);
        EXPECT_GT(kept, width * 9 / 10) << "row " << y;
    }
}

TEST_F(HelpRipple, ARippleStartsUnderTheClickInAWindowLowerThanTheScreen) {
    // The frame as a window of its own, shorter than the screen.
    frame->showNormal();
    frame->setGeometry(
        QRect(0, 0, frame->screen()->geometry().width(), frame->screen()->geometry().height() * 3 / 4));
    ASSERT_TRUE(rendertest::WaitFor(
        [&] { return view().Scene().Sizes().WindowHeight() < view().Scene().Sizes().ScreenHeight(); }));
    SetTool(ID_TOOL_RIPPLE);
    const int w = view().Scene().Sizes().WindowWidth(), h = view().Scene().Sizes().WindowHeight();
    // Rows count from the window's bottom: the middle is row 16, a click near the top row 31.
    Click(w / 2, h / 2);
    Click(w / 4, 3);
    Render();
    const CRippleEffect& ripple = *view().Renderer().Ripple();
    EXPECT_EQ(ripple.m_centreX[0], 16);
    EXPECT_EQ(ripple.m_centreY[0], 16);
    EXPECT_EQ(ripple.m_centreX[1], 8);
    EXPECT_EQ(ripple.m_centreY[1], 31);
}
