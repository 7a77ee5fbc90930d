#pragma once
// The column of rising bubbles: a small particle system whose records are moved and respawned once
// per draw, so the bubbles rise once per turn pass.
//
// Moving the records and choosing the quads (Advance) needs no GL context; render/BubblesDrawing.h
// draws them.
#include <array>
#include <cstdint>
#include <memory>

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

class CBubbleParticles : public CParticleBase {
public:
    CBubbleParticles() = default;

    // Allocates and seeds the records; false (and no records) when they cannot be allocated.
    bool Init(int count) override { return InitRecords(count); }
    void Update() override;

    // Allocates and seeds the records.
    bool InitRecords(int count);
    // Everything a draw of `count` bubbles (limited to the records held) does but drawing: the
    // squares to draw in Quads(), the light rays' swing when they show, one step of the records. A
    // speed divisor of 0 counts as 100. False, with only the count stored, while hidden.
    bool Advance(int count, bool showRays, int speedDivisor);
    const BubbleQuad* Quads() const { return m_quads.get(); }
    void SetHidden(bool hidden) { m_hidden = hidden ? 1 : 0; }

    // One (re)spawn of a record, drawing from the shared generator in the fixed order.
    void Seed(Particle& p) const;
    void Respawn(Particle& p) const;

    // The light-ray quad's texture offset, swinging between -0.01 and 0.01, and its direction.
    float RayOffset() const { return m_rayOffset; }
    std::uint8_t RayGrowing() const { return m_rayGrowing; }

    std::uint8_t m_hidden = 1;
    float m_speed = 1.0f;

private:
    std::unique_ptr<BubbleQuad[]> m_quads;
    float m_rayOffset = 0.0f;
    std::uint8_t m_rayGrowing = 1;
};
