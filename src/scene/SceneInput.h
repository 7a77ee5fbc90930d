#pragma once
// The user's hold on the scene: the pointer with the clicks still waiting for a pass, the tool in use
// and the camera's zoom. Input only records here what the next turn pass acts on; the passes take
// the clicks as they serve them.
#include <cstdint>
#include <vector>

#include "geometry/ViewGeometry.h"
#include "scene/Commands.h"

// A press of the ripple tool: where the ripple starts, in window pixels counted from the bottom.
struct RippleDrop {
    int x = 0, y = 0;
    bool operator==(const RippleDrop&) const = default;
};

class CSceneInput {
public:
    // The pointer moved to client pixel (x, y) (counted from the top).
    void OnMouseMove(int x, int y);
    // The left button pressed at (x, y) in a window `windowHeight` pixels high, let go, and the
    // middle button let go.
    void OnLButtonDown(int x, int y, int windowHeight);
    void OnLButtonUp();
    void OnMButtonUp();

    // The pointer as input left it, in client pixels.
    int X() const { return m_mouseX; }
    int Y() const { return m_mouseY; }
    // Moved since the net last followed it.
    bool Moved() const { return m_pointerMoved != 0; }
    bool ButtonDown() const { return m_buttonDown != 0; }
    // The clicks waiting for a pass: the feed, point and net tools' (the net's stays from the start),
    // and a grow or shrink press let go before a pass picked for it.
    bool FeedClick() const { return m_feedClick != 0; }
    bool PointClick() const { return m_pointClick != 0; }
    bool NetClick() const { return m_netClick != 0; }
    bool SizeClick() const { return m_sizeClick != 0; }
    // Puts the pointer at client pixel (x, y) without an event, as a test's pick asks.
    void Place(int x, int y);
    // Lets go of the left button and drops the clicks no pass has taken yet.
    void Release();

    // What the passes take: the net follows a pointer that moved; a feed click is used up by its
    // drop; a press on a creature is used up by the pick that served it.
    bool TakeMoved();
    void TakeFeedClick() { m_feedClick = 0; }
    void TakeCreatureClick() { m_buttonDown = m_sizeClick = 0; }
    // The ripple tool's presses since the ripple last took them (no more than it has slots: a press
    // while every slot is busy starts nothing).
    std::vector<RippleDrop> TakeRippleDrops();

    // The tool in use (a command number of scene/Commands.h).
    int Tool() const { return m_tool; }
    void SetTool(int id) { m_tool = id; }
    // The camera's distance along its axis: 0 at the front glass, -20 at the deepest zoom.
    float Zoom() const { return m_zoom; }
    void SetZoom(float zoom) { m_zoom = zoom; }
    // A zoom tool in use with its button held: the frame clock steps the zoom.
    bool Zooming() const;
    // One step of the zoom tool in use; nothing with another tool.
    void StepZoom();

private:
    int m_mouseX = 0, m_mouseY = 0;
    std::uint8_t m_pointerMoved = 0;
    std::uint8_t m_buttonDown = 0;
    // A grow or shrink click released before a turn pass picked under it: the next camera pass
    // still picks for it (a click is shorter than a slow frame).
    std::uint8_t m_sizeClick = 0;
    std::uint8_t m_feedClick = 0;
    std::uint8_t m_pointClick = 0;
    std::uint8_t m_netClick = 1;
    int m_tool = ID_TOOL_NET;
    float m_zoom = kZoomStart;
    std::vector<RippleDrop> m_rippleDrops;
};
