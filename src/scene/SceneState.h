#pragma once
// The scene's state and rules, without GL: the tank and the scenery set up in the order their random
// numbers are drawn, the game's turn (scene/GameTurn.cpp), the floor and the bubbles, the
// driver's road, picking, the pointer, the tool and the zoom, the help's layout, the frame figures, the
// cycling colours' phases, the big plant's tuning and the Game Over request. The renderer
// (render/SceneRenderer.h) draws it and runs the game's turn through its GL turn pass where a scene
// pass ends; the window hands it the input.
#include <functional>
#include <optional>
#include <vector>

#include "models/scenery/PlantKinds.h"
#include "scene/Bubbles.h"
#include "scene/ColourCycles.h"
#include "scene/DriverRoad.h"
#include "scene/FramePasses.h"
#include "scene/FrameStats.h"
#include "scene/HelpState.h"
#include "scene/SceneKeys.h"
#include "scene/SceneInput.h"
#include "scene/ScenePicking.h"
#include "scene/SeaFloor.h"
#include "scene/ViewSizes.h"
#include "settings/Settings.h"
#include "tank/Tank.h"

class CTurnPass;  // scene/TurnPass.h

class CSceneState {
public:
    // The state reads `settings` (the application's) and hands the tank its counts. `road` is the one
    // the frame takes whatever the driver (tests); without one the renderer gives the driver's.
    explicit CSceneState(AquariumSettings& settings, std::optional<DriverRoad> road = std::nullopt);
    CSceneState(const CSceneState&) = delete;
    CSceneState& operator=(const CSceneState&) = delete;

    AquariumSettings& Settings() const { return m_settings; }

    // The driver's road, as the renderer read it at start-up unless the state was made with one.
    const DriverRoad& Road() const { return m_road; }
    void TakeDriverRoad(const DriverRoad& driver);
    // The frame takes `road` from here on (a test compares two roads on one scene; the renderer
    // marks the floor picture broken when its framebuffer fails).
    void TakeRoad(const DriverRoad& road) { m_road = road; }
    // The passes the next frame draws, in order.
    std::vector<FramePass> FramePasses() const { return ::FramePasses(m_road, m_input.Tool()); }

    // The steps of the set-up that draw, which the renderer owns: the names of a plant row's
    // pictures with its texture loader, the bubbles' pictures once they are primed (their column
    // stands at BubbleOrigin()), and the display lists of the scenery.
    struct SetUpSteps {
        std::function<PlantSite(const PlantKindOps& row)> plantSite;
        std::function<void()> bubblesPrimed;
        std::function<void()> compileLists;
    };
    // Furnishes the tank once: the plant rows' scenery placed, the pick bars, the bubbles' origin
    // and their priming (their records made and moved 200 steps, as 200 turns would), the creatures
    // of the settings' counts, the net, in the order their random numbers are drawn.
    void Populate(const SetUpSteps& steps);
    // A plant row's site with the tank's bounds and no pictures.
    PlantSite PlantSiteOf(const PlantKindOps& row) const;
    const TankBounds& Bounds() const { return m_bounds; }
    const Point3& BubbleOrigin() const { return m_bubbleOrigin; }

    // The creatures and their counts, and the scenery of every plant kind's row.
    CTank& Tank() { return m_tank; }
    const CTank& Tank() const { return m_tank; }
    CTankPlants& Plants() { return m_plants; }
    const CTankPlants& Plants() const { return m_plants; }
    // The bubbles rising from the floor and the floor itself, as the renderer draws them.
    CBubbleParticles& Bubbles() { return m_bubbles; }
    CSeaFloor& SeaFloor() { return m_seaFloor; }
    void SetFishCount(int kind, int count) { m_tank.SetFishCount(kind, count, m_bounds); }
    // The settings reach the tank here, between frames (before each frame and before a map drawn
    // outside one): every kind whose count in the settings is not the one the tank was last set to
    // is set to it. The settings dialogs only save; the drawing never changes the tank's make-up.
    void ApplySettings() { m_tank.ApplyCounts(m_settings.fishCount, m_bounds); }
    void RestartGame() { m_tank.Restart(m_settings.fishCount); }

    // The game's turn, played at the end of every scene pass: every creature moved and drawn and
    // then given its turn in the catch game, the stand-by fish, the end of the game, the net, the
    // bubbles, the food and the tool under the pointer (scene/GameTurn.cpp). It runs through `pass`
    // (scene/TurnPass.h), which is handed each of them in that order.
    void PlayTurn(CTurnPass& pass);
    // Every fish of the game's kinds eaten, as the last pass found: the frame skips its lit passes.
    bool AllEaten() const { return m_tank.AllEaten(); }
    // The turn pass found the game over (the tank says so once); the window opens the Game Over box
    // after the frame, never inside a pass, and arms the game again once the box is answered with a
    // restart, or at once when the tank has fish again by then.
    void TakeGameOver();
    bool GameOverRequested() const { return m_gameOverRequested; }
    void ClearGameOverRequest() { m_gameOverRequested = false; }
    void ArmGameOver() { m_tank.ArmGameOver(); }

    // Input, as commands: the pointer at client pixel (x, y), the left button pressed and let go, the
    // middle button let go.
    void OnMouseMove(int x, int y) { m_input.OnMouseMove(x, y); }
    void OnLButtonDown(int x, int y) { m_input.OnLButtonDown(x, y, m_sizes.WindowHeight()); }
    void OnLButtonUp(int, int) { m_input.OnLButtonUp(); }
    void OnMButtonUp(int, int) { m_input.OnMButtonUp(); }
    // A key pressed, with the character it typed ('\0' for none): F1 shows or hides the help and F2
    // restarts the game, once however long they are held; a tuning letter moves the big plant, again
    // with every repeat. True when F1 acted: the window then opens the product's web page.
    bool OnKeyDown(SceneKey key, char ch, bool autoRepeat);
    // The pointer, its clicks, the tool and the zoom.
    CSceneInput& Input() { return m_input; }
    const CSceneInput& Input() const { return m_input; }

    // Picking in a pass, through what the pass sees (`probe`): the point under the pointer for the
    // feed, point and net tools, and the predator under a click.
    void PickUnderCursor(CPickProbe& probe) { m_picking.PickUnderCursor(probe, m_input, m_tank, m_bounds); }
    void PickFish(CPickProbe& probe);
    CScenePicking& Picking() { return m_picking; }
    const CScenePicking& Picking() const { return m_picking; }

    CHelpState& Help() { return m_help; }
    const CHelpState& Help() const { return m_help; }
    CFrameStats& Stats() { return m_stats; }
    const CFrameStats& Stats() const { return m_stats; }
    CViewSizes& Sizes() { return m_sizes; }
    const CViewSizes& Sizes() const { return m_sizes; }
    // The shadow map's size for a window of w x h device pixels on this road.
    void ShadowMapSizeFor(int& w, int& h) const { ::ShadowMapSizeFor(m_road, w, h); }
    CColourCycles& Colours() { return m_colours; }
    // The big plant's tuning, which the tuning keys change.
    PlantTuning& Tuning() { return m_tuning; }
    const PlantTuning& Tuning() const { return m_tuning; }

private:
    // The bubbles' records, of which a turn moves and draws the bubble setting's complement (200
    // minus it), and the steps they are moved before the first frame.
    static constexpr int kBubbleRecords = 200;
    static constexpr int kBubblePrimingSteps = 200;
    void PrimeBubbles();
    // One step of the bubbles as a turn moves them; false while they are hidden.
    bool AdvanceBubbles();

    AquariumSettings& m_settings;
    DriverRoad m_road;
    bool m_roadGiven = false;
    // The tank's reference bounds.
    TankBounds m_bounds{-50, 50, 30, -22, -50, 0};
    // The scenery of every plant kind's row, made in the rows' order (their constructors draw), then
    // the tank (the food drops' constructors draw).
    CTankPlants m_plants;
    CTank m_tank;
    Point3 m_bubbleOrigin;
    CSceneInput m_input;
    CScenePicking m_picking;
    CHelpState m_help;
    CFrameStats m_stats;
    CViewSizes m_sizes;
    CColourCycles m_colours;
    PlantTuning m_tuning;
    bool m_gameOverRequested = false;
    CBubbleParticles m_bubbles;
    CSeaFloor m_seaFloor;
};
