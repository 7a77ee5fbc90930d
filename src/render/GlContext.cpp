/*
 * Forwards each call to one QOpenGLContext, which the constructor leaves without a native context
 * so that Create can set the format first: it takes effect only at create().
 */
#include "render/GlContext.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>

CGlContext::CGlContext() : m_context(std::make_unique<QOpenGLContext>()) {}

CGlContext::~CGlContext() = default;

bool CGlContext::Create(const QSurfaceFormat& format) {
    m_context->setFormat(format);
    return m_context->create();
}

bool CGlContext::MakeCurrent(QWindow* window) {
    return m_context->makeCurrent(window);
}

void CGlContext::DoneCurrent() {
    m_context->doneCurrent();
}

void CGlContext::SwapBuffers(QWindow* window) {
    m_context->swapBuffers(window);
}

// The context is both sender and receiver, so the connection ends with it; `window` is held as a
// plain pointer and must still be valid then.
void CGlContext::OnAboutToBeDestroyed(QWindow* window, std::function<void(bool current)> release) {
    QOpenGLContext* context = m_context.get();
    // Direct: the handler runs inside destroy(), while the native context is still there.
    QObject::connect(
        context, &QOpenGLContext::aboutToBeDestroyed, context,
        [context, window, release = std::move(release)] { release(context->makeCurrent(window)); },
        Qt::DirectConnection);
}
