#pragma once
// An offscreen OpenGL 2.1 compatibility context for a test suite that draws without a window.
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace rendertest {

struct OffscreenGl {
    QOffscreenSurface* surface = nullptr;
    QOpenGLContext* context = nullptr;

    // Makes the surface and the context; true when the context was made and is current.
    bool Create() {
        QSurfaceFormat fmt;
        fmt.setRenderableType(QSurfaceFormat::OpenGL);
        fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
        fmt.setVersion(2, 1);
        surface = new QOffscreenSurface;
        surface->setFormat(fmt);
        surface->create();
        context = new QOpenGLContext;
        context->setFormat(fmt);
        return context->create() && context->makeCurrent(surface);
    }
    bool MakeCurrent() { return context->makeCurrent(surface); }
    void Destroy() {
        if (context) context->doneCurrent();
        delete context;
        delete surface;
        context = nullptr;
        surface = nullptr;
    }
};

}  // namespace rendertest
