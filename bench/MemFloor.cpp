// The least memory a window of this kind costs on this machine: a frameless full-screen Qt window
// holding a native GL window, a compatibility context as the aquarium asks for it, and a few lit,
// fogged, textured triangles shadowed through a depth texture drawn into a framebuffer object at
// the window's size, then swapped. Whatever the aquarium holds above this figure is its own.
//
//   xvfb-run -a -s "-noreset -screen 0 1280x800x24" build/bench/mem_floor [frames]
//
// Prints the time from launch to the first frame and the peak memory (ru_maxrss) as frame_cost
// does, and where the resident pages lie.
#include <epoxy/gl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "MemoryMap.h"
#include "ProcessClock.h"
#include "view/SurfaceFormat.h"

namespace {

// Draws the benchmark's scene straight into a native window through its own GL context. Start()
// has to succeed once before Frame() is of use, since it makes the context, the pixel size and the
// textures that each frame relies on. Frame() may be called at any time after that and counts a
// frame only once it has been swapped, so the caller polls Frames() to learn whether anything was
// shown.
class FloorWindow : public QWindow {
public:
    FloorWindow() { setSurfaceType(QSurface::OpenGLSurface); }

    // The order matters: the size is set before the native window is created, and MakeTextures()
    // needs both a current context and the pixel size, which the shadow texture takes. False means
    // no usable context.
    bool Start() {
        if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            resize(s->geometry().size());
        const QSurfaceFormat format = AquariumSurfaceFormat();
        setFormat(format);
        create();
        m_context.setFormat(format);
        if (!m_context.create() || !m_context.makeCurrent(this)) return false;
        // GL works in device pixels: a width of 1280 at a ratio of 1.5 gives 1920. This is taken
        // once, so a later resize changes neither the viewport nor the shadow texture.
        m_width = static_cast<int>(width() * devicePixelRatio());
        m_height = static_cast<int>(height() * devicePixelRatio());
        MakeTextures();
        return true;
    }

    // Returns without drawing or counting while the window is not exposed.
    void Frame() {
        if (!isExposed() || !m_context.makeCurrent(this)) return;
        // Depth pass from the light into the shadow texture.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_shadowFbo);
        glViewport(0, 0, m_width, m_height);
        glClear(GL_DEPTH_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        SetCamera(true);
        DrawTriangles(false);
        // Must come back on before the next glClear, which obeys the colour mask and would
        // otherwise leave the old picture standing.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);

        // Colour pass: lit, fogged, textured, with the shadow compared on the second unit.
        glViewport(0, 0, m_width, m_height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SetCamera(false);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_FOG);
        glFogi(GL_FOG_MODE, GL_EXP);
        glFogf(GL_FOG_DENSITY, 0.02f);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_shadowTex);
        glEnable(GL_TEXTURE_2D);
        // GL multiplies an eye plane by the inverse of the modelview matrix current at the call,
        // here the one SetCamera(false) has just loaded. The coordinates therefore follow the
        // vertex position as given: s = 0.5 x + 0.5, so x = -1 gives 0 and x = 1 gives 1, while q
        // stays 1.
        const GLfloat planes[4][4] = {
            {0.5f, 0, 0, 0.5f}, {0, 0.5f, 0, 0.5f}, {0, 0, 0.5f, 0.5f}, {0, 0, 0, 1}};
        const GLenum coords[4] = {GL_S, GL_T, GL_R, GL_Q};
        const GLenum gens[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
        for (int i = 0; i < 4; ++i) {
            glTexGeni(coords[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
            glTexGenfv(coords[i], GL_EYE_PLANE, planes[i]);
            glEnable(gens[i]);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_pictureTex);
        glEnable(GL_TEXTURE_2D);
        DrawTriangles(true);
        // Switched off again so that the next depth pass does not sample the shadow texture while
        // drawing into it.
        glActiveTexture(GL_TEXTURE1);
        for (GLenum g : gens) glDisable(g);
        glDisable(GL_TEXTURE_2D);
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_FOG);
        glDisable(GL_LIGHTING);
        m_context.swapBuffers(this);
        ++m_frames;
    }

    int Frames() const { return m_frames; }

private:
    void MakeTextures() {
        std::vector<GLubyte> picture(256 * 256 * 4);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                GLubyte* p = &picture[(y * 256 + x) * 4];
                p[0] = static_cast<GLubyte>(x);
                p[1] = static_cast<GLubyte>(y);
                p[2] = static_cast<GLubyte>((x ^ y) & 0xff);
                p[3] = 255;
            }
        glGenTextures(1, &m_pictureTex);
        glBindTexture(GL_TEXTURE_2D, m_pictureTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        // Only level 0 is uploaded, and the default minifying filter wants mipmaps, without which
        // the texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

        glGenTextures(1, &m_shadowTex);
        glBindTexture(GL_TEXTURE_2D, m_shadowTex);
        // The null pointer reserves storage only; the depth pass clears it before use.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_width, m_height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Generated coordinates reach far outside 0 to 1 (x = -20 gives s = -9.5); those lookups
        // take the edge texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A lookup yields the result of r <= stored depth instead of the depth itself, and
        // intensity mode spreads it over all four channels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_INTENSITY);

        glGenFramebuffersEXT(1, &m_shadowFbo);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_shadowFbo);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, m_shadowTex, 0);
        // The framebuffer has no colour attachment, so it must neither draw to nor read from one
        // to be complete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT)
            std::fputs("shadow framebuffer incomplete\n", stderr);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        // Stays on for both passes: with the test off GL writes no depth either, and the shadow
        // texture would keep its cleared value.
        glEnable(GL_DEPTH_TEST);
    }

    void SetCamera(bool fromLight) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double a = static_cast<double>(m_width) / m_height;
        // At 1280 x 800 the aspect is 1.6, so the near plane spans -0.64 to 0.64 by -0.4 to 0.4.
        glFrustum(-0.4 * a, 0.4 * a, -0.4, 0.4, 1.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, fromLight ? -2.0f : 0.0f, -30.0f);
        glRotatef(fromLight ? 50.0f : 20.0f, 1.0f, 0.0f, 0.0f);
        const GLfloat light[] = {0.0f, 100.0f, 0.0f, 1.0f};
        // The position is transformed by the current modelview matrix, so it is set after the
        // camera's moves.
        glLightfv(GL_LIGHT0, GL_POSITION, light);
    }

    void DrawTriangles(bool coloured) {
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 8; ++i) {
            // Triangles start 5 apart but are 12 wide, and their heights cycle through 0, 3 and 6,
            // so neighbours overlap at different levels.
            const float x = -20.0f + 5.0f * static_cast<float>(i);
            const float h = static_cast<float>(i % 3) * 3.0f;
            if (coloured) glColor3f(1.0f, 0.8f - 0.05f * i, 0.6f);
            glNormal3f(0.0f, 1.0f, 0.0f);
            glTexCoord2f(0.0f, 0.0f);
            glVertex3f(x, h, -10.0f);
            glTexCoord2f(1.0f, 0.0f);
            glVertex3f(x + 12.0f, h, -10.0f);
            glTexCoord2f(0.5f, 1.0f);
            glVertex3f(x + 6.0f, h, 10.0f);
        }
        glEnd();
    }

    QOpenGLContext m_context;
    int m_width = 1, m_height = 1;
    GLuint m_pictureTex = 0, m_shadowTex = 0, m_shadowFbo = 0;
    int m_frames = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    // Qt sees only the program name, not the frame count. It keeps a reference to this variable,
    // which must outlive app.
    int appArgc = 1;
    QApplication app(appArgc, argv);
    QWidget frame;
    frame.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    FloorWindow view;
    // The container takes ownership of view, a local object. Being declared after frame, view is
    // destroyed first on the early returns, before the container could delete it.
    QWidget* container = QWidget::createWindowContainer(&view, &frame);
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    if (!view.Start()) {
        std::fputs("no GL context\n", stderr);
        return 1;
    }
    if (const QScreen* s = QGuiApplication::primaryScreen()) frame.setGeometry(s->geometry());
    frame.showFullScreen();
    QElapsedTimer wait;
    wait.start();
    double firstFrame = 0, firstFrameCpu = 0;
    // Gives up after 20 seconds, so fewer frames than asked may be reported.
    while (view.Frames() < frames && wait.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        view.Frame();
        // The zero check keeps the first reading if later turns of the loop draw nothing and the
        // count stays at 1.
        if (view.Frames() == 1 && firstFrame == 0) {
            firstFrame = SecondsSinceLaunch();
            firstFrameCpu = CpuSeconds();
        }
    }
    if (view.Frames() == 0) {
        std::fputs("no frame was rendered\n", stderr);
        return 1;
    }
    std::printf("frames %d first-frame-s %.3f first-frame-cpu-s %.3f peak-mb %.1f\n", view.Frames(),
                firstFrame, firstFrameCpu, PeakMegabytes());
    PrintMemoryMap(stdout);
    // _Exit flushes no stdio buffers and runs no destructors, so the output has to be pushed out
    // first.
    std::fflush(stdout);
    std::_Exit(0);
}
