#pragma once
// The window's GL context: made with the window's surface format, made current on the window and
// swapped there. The window holds it through this class, so no view file names a GL type.
#include <functional>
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
    // Runs `release` as the context is about to go, whatever drops it (this object's end, or Qt's
    // own destroy), with the context made current on `window` first where it can be (`current`), so
    // that GL objects can be deleted in it.
    void OnAboutToBeDestroyed(QWindow* window, std::function<void(bool current)> release);

private:
    std::unique_ptr<QOpenGLContext> m_context;
};
