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
