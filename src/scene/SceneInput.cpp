#include "scene/SceneInput.h"

#include <utility>

#include "scene/Ripple.h"
#include "scene/Tools.h"

void CSceneInput::OnMouseMove(int x, int y) {
    m_mouseX = x;
    m_mouseY = y;
    m_pointerMoved = 1;
}

void CSceneInput::OnLButtonDown(int x, int y, int windowHeight) {
    m_mouseX = x;
    m_mouseY = y;
    m_buttonDown = 1;
    switch (ToolTraitsOf(m_tool).press) {
        case ToolPress::kFeed:
            m_feedClick = 1;
            break;
        case ToolPress::kPoint:
            m_pointClick = 1;
            break;
        case ToolPress::kNet:
            m_netClick = 1;
            break;
        case ToolPress::kRipple:
            // The ripple counts rows from the bottom of the window. It takes the drops before it ages
            // its waves or is laid out again, so no more than its slots can start in between.
            if (m_rippleDrops.size() < static_cast<std::size_t>(kRippleSlots))
                m_rippleDrops.push_back({m_mouseX, windowHeight - m_mouseY});
            break;
        case ToolPress::kSize:
        case ToolPress::kNone:
            break;
    }
}

void CSceneInput::OnLButtonUp() {
    const ToolTraits& tool = ToolTraitsOf(m_tool);
    // A grow or shrink press not yet picked for stays a click to pick for, though the button is up.
    if (tool.press == ToolPress::kSize && m_buttonDown) m_sizeClick = 1;
    // For the other tools the press stays pending until creature picking takes it.
    if (tool.releaseEndsPress) m_buttonDown = 0;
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

bool CSceneInput::Zooming() const {
    return ToolTraitsOf(m_tool).zoom != 0 && m_buttonDown;
}

void CSceneInput::StepZoom() {
    const int zoom = ToolTraitsOf(m_tool).zoom;
    if (zoom > 0)
        m_zoom = NextZoom(m_zoom, ZoomDirection::kIn);
    else if (zoom < 0)
        m_zoom = NextZoom(m_zoom, ZoomDirection::kOut);
}
