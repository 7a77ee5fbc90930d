#pragma once
// The bubbles' GL half: their pictures and the squares of a draw. The bubbles' records and rules are
// scene/Bubbles.h's; the pictures are the renderer's GL objects' (SceneGlObjects::bubbles).
#include "render/SceneGlObjects.h"
#include "scene/Bubbles.h"

class CBubblesDrawing {
public:
    explicit CBubblesDrawing(BubblesGlObjects& names) : m_names(names) {}
    CBubblesDrawing(const CBubblesDrawing&) = delete;
    CBubblesDrawing& operator=(const CBubblesDrawing&) = delete;

    // Loads the bubbles' pictures (GL context current).
    void LoadTextures();
    // Draws `count` of the bubbles and moves them one step (CBubbleParticles::Advance); the caller
    // places the modelview matrix and sets blending and depth testing.
    void Draw(CBubbleParticles& bubbles, int count, bool showRays, int speedDivisor) const;
    // The same step for a pass that shows no bubbles: moves them as Draw does and leaves bound the
    // texture Draw leaves bound, but draws nothing.
    void Step(CBubbleParticles& bubbles, int count, bool showRays, int speedDivisor) const;
    // The drawing halves of the two, for bubbles the fish pass has just advanced (Advance true).
    void DrawAdvanced(const CBubbleParticles& bubbles, bool showRays) const;
    void BindAsDrawn(const CBubbleParticles& bubbles, bool showRays) const;

private:
    void EmitQuads(const CBubbleParticles& bubbles) const;
    void EmitRays(const CBubbleParticles& bubbles) const;

    BubblesGlObjects& m_names;
};
