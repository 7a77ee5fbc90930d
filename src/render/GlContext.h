#pragma once
// The window's GL context: made with the window's surface format, made current on the window and
// swapped there. The window holds it through this class, so no view file names a GL type.
#include <memory>

class QOpenGLContext;
class QSurfaceFormat;
class QWindow;

class CGlContext {
public:
    CGlContext();
    ~CGlContext();
    CGlContext(const CGlContext&) = delete;
    CGlContext& operator=(const CGlContext&) = delete;

    // Makes the context with `format`; false when the driver offers none.
    bool Create(const QSurfaceFormat& format);
    bool MakeCurrent(QWindow* window);
    void DoneCurrent();
    void SwapBuffers(QWindow* window);

private:
    std::unique_ptr<QOpenGLContext> m_context;
};
