#include "scene/SceneInput.h"

#include <utility>

#include "scene/Ripple.h"

void CSceneInput::OnMouseMove(int x, int y) {
    m_mouseX = x;
    m_mouseY = y;
    m_pointerMoved = 1;
}

void CSceneInput::OnLButtonDown(int x, int y, int windowHeight) {
    m_mouseX = x;
    m_mouseY = y;
    m_buttonDown = 1;
    if (m_tool == ID_TOOL_FEED) m_feedClick = 1;
    if (m_tool == ID_TOOL_POINT) m_pointClick = 1;
    if (m_tool == ID_TOOL_NET) m_netClick = 1;
    // The ripple counts rows from the bottom of the window. It takes the drops before it ages its
    // waves or is laid out again, so no more than its slots can start in between.
    if (m_tool == ID_TOOL_RIPPLE && m_rippleDrops.size() < static_cast<std::size_t>(kRippleSlots))
        m_rippleDrops.push_back({m_mouseX, windowHeight - m_mouseY});
}

void CSceneInput::OnLButtonUp() {
    // A grow or shrink press not yet picked for stays a click to pick for, though the button is up.
    if ((m_tool == ID_TOOL_GROW || m_tool == ID_TOOL_SHRINK) && m_buttonDown) m_sizeClick = 1;
    // For the other tools the press stays pending until creature picking takes it.
    if (m_tool == ID_TOOL_FEED || m_tool == ID_TOOL_GROW || m_tool == ID_TOOL_SHRINK ||
        m_tool == ID_TOOL_ZOOM_IN || m_tool == ID_TOOL_ZOOM_OUT)
        m_buttonDown = 0;
}

void CSceneInput::OnMButtonUp() {
    m_buttonDown = 0;
    m_sizeClick = 0;
}

void CSceneInput::Place(int x, int y) {
    m_mouseX = x;
    m_mouseY = y;
}

void CSceneInput::Release() {
    m_buttonDown = m_feedClick = m_pointClick = m_sizeClick = 0;
}

bool CSceneInput::TakeMoved() {
    return std::exchange(m_pointerMoved, std::uint8_t{0}) != 0;
}

std::vector<RippleDrop> CSceneInput::TakeRippleDrops() {
    return std::exchange(m_rippleDrops, {});
}

void CSceneInput::StepZoom() {
    if (m_tool == ID_TOOL_ZOOM_IN)
        m_zoom = NextZoom(m_zoom, ZoomDirection::kIn);
    else if (m_tool == ID_TOOL_ZOOM_OUT)
        m_zoom = NextZoom(m_zoom, ZoomDirection::kOut);
}
