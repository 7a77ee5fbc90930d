#pragma once
// The column of rising bubbles: a small particle system whose records are moved and respawned once
// per draw, so the bubbles rise once per fish pass.
//
// Moving the records and choosing the quads (Advance) needs no GL context; Draw adds the GL calls.
#include <array>
#include <cstdint>
#include <memory>

#include "scene/ResourceTexture.h"

struct Particle {
    float x, y, z;     // relative to where the caller placed the modelview matrix
    float vx, vy, vz;  // per step
    float ax, ay, az;  // per step; only ay is applied
    float life;        // 200 at (re)spawn
    float fade;        // life lost per step
    float size;        // half the edge of the bubble's square
    float r, g, b;     // drawn at every (re)spawn; the quads use the current colour instead
};

class CParticleBase {
public:
    CParticleBase() = default;
    virtual ~CParticleBase() = default;
    CParticleBase(const CParticleBase&) = delete;
    CParticleBase& operator=(const CParticleBase&) = delete;

    // Allocates `count` records with zero position, velocity and acceleration; false (and no
    // records) when that fails.
    virtual bool Init(int count);
    // One step of the first m_count records.
    virtual void Update() = 0;

    // Number of records allocated.
    int Capacity() const { return m_capacity; }

    int m_count = 0;  // records drawn and stepped
    std::unique_ptr<Particle[]> m_particles;

protected:
    int m_capacity = 0;
};

// Where one bubble's square is drawn in a draw: its centre with the draw's jitter, and half its edge.
struct BubbleQuad {
    float x, y, z, size;
};

// One corner of a bubble's square: texture coordinate and position.
struct BubbleCorner {
    float s, t;
    float x, y, z;
};

// The square's corners in drawing order: (0, 0) at the lower left, (1, 0) at the upper left,
// (1, 1) at the upper right, (0, 1) at the lower right, all in the plane of the centre.
inline std::array<BubbleCorner, 4> BubbleQuadCorners(const BubbleQuad& q) {
    return {{{0.0f, 0.0f, q.x - q.size, q.y - q.size, q.z},
             {1.0f, 0.0f, q.x - q.size, q.y + q.size, q.z},
             {1.0f, 1.0f, q.x + q.size, q.y + q.size, q.z},
             {0.0f, 1.0f, q.x + q.size, q.y - q.size, q.z}}};
}

// The light-ray quad's texture offset, swinging between -0.01 and 0.01.
extern float g_rayOffset;
extern std::uint8_t g_rayGrowing;

class CBubbleParticles : public CParticleBase {
public:
    // `loadTexture` is the renderer's loader of the bubbles' pictures (none: the bubbles have none).
    explicit CBubbleParticles(ResourceTextureLoad loadTexture = nullptr) : m_loadTexture(loadTexture) {}

    // Allocates and seeds the records, then loads the bubble textures (GL context current). False,
    // with nothing else done, when the records cannot be allocated.
    bool Init(int count) override;
    void Update() override;

    // Draws `count` bubbles (limited to the records held) and moves them one step; the caller places
    // the modelview matrix and sets blending and depth testing. A speed divisor of 0 counts as 100.
    void Draw(int count, bool showRays, int speedDivisor);
    // The same step for a pass that shows no bubbles: moves them as Draw does and leaves bound the
    // texture Draw leaves bound, but draws nothing.
    void Step(int count, bool showRays, int speedDivisor);
    void SetHidden(bool hidden) { m_hidden = hidden ? 1 : 0; }

    // The GL-free halves of Init and Draw. InitRecords allocates and seeds; Advance does everything
    // a draw does but the GL calls, leaving the squares to draw in Quads(). Advance returns false
    // while hidden.
    bool InitRecords(int count);
    bool Advance(int count, bool showRays, int speedDivisor);
    const BubbleQuad* Quads() const { return m_quads.get(); }

    // One (re)spawn of a record, drawing from the shared generator in the fixed order.
    void Seed(Particle& p) const;
    void Respawn(Particle& p) const;

    std::uint8_t m_hidden = 1;
    unsigned m_texParticle1 = 0;  // the bubbles with an odd number
    unsigned m_texParticle2 = 0;  // the bubbles with an even number
    unsigned m_texRays = 0;
    float m_speed = 1.0f;

private:
    void LoadTextures();
    void EmitQuads() const;
    void EmitRays() const;

    std::unique_ptr<BubbleQuad[]> m_quads;
    ResourceTextureLoad m_loadTexture = nullptr;
};
