// The renderer's pointer commands: they only record state (pointer position, button state, one click
// flag per tool) that the next fish pass acts on; only the ripple tool acts at once.
#include "render/SceneRenderer.h"

#include "scene/Ripple.h"

void CSceneRenderer::OnMouseMove(int x, int y) {
    m_mouseX = x;
    m_mouseY = y;
    m_pointerMoved = 1;
}

void CSceneRenderer::OnLButtonDown(int x, int y) {
    m_mouseX = x;
    m_mouseY = y;
    m_buttonDown = 1;
    if (m_tool == ID_TOOL_FEED) m_feedClick = 1;
    if (m_tool == ID_TOOL_POINT) m_pointClick = 1;
    if (m_tool == ID_TOOL_NET) m_netClick = 1;
    // The ripple counts rows from the bottom of the window it was sized to.
    if (m_tool == ID_TOOL_RIPPLE && m_ripple) m_ripple->AddDrop(m_mouseX, m_windowHeight - m_mouseY);
}

void CSceneRenderer::OnLButtonUp(int, int) {
    // A grow or shrink press not yet picked for stays a click to pick for, though the button is up.
    if ((m_tool == ID_TOOL_GROW || m_tool == ID_TOOL_SHRINK) && m_buttonDown) m_sizeClick = 1;
    // For the other tools the press stays pending until creature picking takes it.
    if (m_tool == ID_TOOL_FEED || m_tool == ID_TOOL_GROW || m_tool == ID_TOOL_SHRINK ||
        m_tool == ID_TOOL_ZOOM_IN || m_tool == ID_TOOL_ZOOM_OUT)
        m_buttonDown = 0;
}

void CSceneRenderer::OnMButtonUp(int, int) {
    m_buttonDown = 0;
    m_sizeClick = 0;
}

CSceneRenderer::PointerState CSceneRenderer::Pointer() const {
    PointerState p;
    p.x = m_mouseX;
    p.y = m_mouseY;
    p.moved = m_pointerMoved != 0;
    p.buttonDown = m_buttonDown != 0;
    p.feedClick = m_feedClick != 0;
    p.pointClick = m_pointClick != 0;
    p.sizeClick = m_sizeClick != 0;
    p.netClick = m_netClick != 0;
    return p;
}
