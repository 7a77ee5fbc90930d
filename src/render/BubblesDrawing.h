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
    // Draws the bubbles the scene's turn has just advanced (CBubbleParticles::Advance true); the
    // caller places the modelview matrix and sets blending and depth testing.
    void DrawAdvanced(const CBubbleParticles& bubbles, bool showRays) const;
    // For a pass that shows no bubbles: draws nothing, but leaves bound the texture DrawAdvanced
    // leaves bound.
    void BindAsDrawn(const CBubbleParticles& bubbles, bool showRays) const;

private:
    void EmitQuads(const CBubbleParticles& bubbles) const;
    void EmitRays(const CBubbleParticles& bubbles) const;

    BubblesGlObjects& m_names;
};
