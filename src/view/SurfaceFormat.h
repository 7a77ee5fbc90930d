#pragma once
// The surface the aquarium draws on: double-buffered 8-bit colour and a 24-bit depth buffer, no
// stencil, a compatibility context for the fixed-function pipeline, and no wait for the display.
#include <QSurfaceFormat>

inline QSurfaceFormat AquariumSurfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(0);
    format.setSwapInterval(0);
    return format;
}
