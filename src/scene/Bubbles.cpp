/*
 * Simulates rising bubbles in an array of fixed capacity. The records are allocated and seeded
 * once; each advance then copies the active ones, jittered, into squares for drawing, moves them,
 * and restarts in place those that left the height range or ran out of life. The random values
 * come from one source, so adding or reordering draws changes the ones that follow.
 */
#include "scene/Bubbles.h"

#include <algorithm>
#include <new>

#include "platform/Random.h"

namespace {

int Rand() {
    return platform::Rand();
}

// The draws every (re)spawn makes before the size: position, velocity, acceleration and life.
void SpawnMotion(Particle& p, float speed) {
    // Bubbles start in a small box: x from 0 to 0.04, y from -1.0 to -0.96, z from 0 to 0.025.
    p.x = static_cast<float>((Rand() % 9) * 0.005);
    p.y = static_cast<float>((Rand() % 9) * 0.005 - 1.0);
    p.z = static_cast<float>((Rand() % 6) * 0.005);
    // Two draws, the first minus the second.
    const int first = Rand() % 9000;
    // Separate statements fix the order of the draws, which C++ leaves open within one expression.
    const int second = Rand() % 9000;
    p.vx = static_cast<float>((first - second) * 0.000007);
    p.vy = static_cast<float>((Rand() % 9000) * 0.000042 * speed);
    p.vz = static_cast<float>((Rand() % 9000) * 0.000001);
    p.ax = 0.0f;
    p.ay = static_cast<float>(speed * 0.005);
    p.az = 0.0f;
    p.life = 200.0f;
}

// The draws after the size: fade and the three colour values.
void SpawnFadeAndColour(Particle& p) {
    // From 0 to 2.45 per update: at 2.45 a life of 200 runs out on update 82, while at 0 only the
    // height limits end it.
    p.fade = static_cast<float>((Rand() % 50) * 0.05);
    p.r = static_cast<float>(Rand() % 255);
    p.g = static_cast<float>(Rand() % 255);
    p.b = static_cast<float>(Rand() % 255);
}

}  // namespace

bool CParticleBase::Init(int count) {
    m_count = 0;
    m_capacity = 0;
    m_particles.reset();
    if (count < 0) return false;
    Particle* records = new (std::nothrow) Particle[static_cast<std::size_t>(count)];
    if (!records) return false;
    for (int i = 0; i < count; ++i) records[i] = Particle{};
    m_particles.reset(records);
    m_count = count;
    m_capacity = count;
    return true;
}

bool CBubbleParticles::InitRecords(int count) {
    m_quads.reset();
    if (!CParticleBase::Init(count)) return false;
    // The squares of a draw live beside the records so that a draw allocates nothing.
    m_quads.reset(new (std::nothrow) BubbleQuad[static_cast<std::size_t>(count)]);
    if (!m_quads) {
        // Undone together, so the count does not promise records without squares.
        m_particles.reset();
        m_count = m_capacity = 0;
        return false;
    }
    for (int i = 0; i < count; ++i) Seed(m_particles[i]);
    return true;
}

void CBubbleParticles::Seed(Particle& p) const {
    SpawnMotion(p, m_speed);
    p.size = static_cast<float>(((Rand() % 10) + 1) * 0.1);
    SpawnFadeAndColour(p);
}

void CBubbleParticles::Respawn(Particle& p) const {
    // A respawned bubble keeps its size.
    SpawnMotion(p, m_speed);
    SpawnFadeAndColour(p);
}

void CBubbleParticles::Update() {
    for (int i = 0; i < m_count; ++i) {
        Particle& p = m_particles[i];
        p.x += p.vx;
        p.y += p.vy;
        p.z += p.vz;
        // Added after the move, so it first shows in the next update.
        p.vy += p.ay;
        p.life -= p.fade;
        if (p.y <= -25.0f || p.y >= 140.0f || p.life <= 0.0f) Respawn(p);
    }
}

bool CBubbleParticles::Advance(int count, bool showRays, int speedDivisor) {
    // Records past a lowered count freeze where they are and resume when it rises again.
    m_count = std::clamp(count, 0, m_capacity);
    if (m_hidden) return false;
    // The squares show the positions before this call's move; the jitter of 0 to 0.19 is not
    // written back.
    for (int i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        const double jx = (Rand() % 20) * 0.01;
        const double jz = (Rand() % 20) * 0.01;
        m_quads[i] = BubbleQuad{static_cast<float>(p.x + jx), p.y, static_cast<float>(p.z + jz), p.size};
    }
    if (showRays) {
        m_rayOffset += m_rayGrowing ? 0.0001f : -0.0001f;
        if (m_rayOffset > 0.01f) m_rayGrowing = 0;
        if (m_rayOffset < -0.01f) m_rayGrowing = 1;
    }
    // Set before Update so that bubbles respawned in this call use it; those in flight keep their
    // acceleration. A divisor of 4 gives 0.25.
    m_speed = speedDivisor == 0 ? 0.01f : 1.0f / static_cast<float>(speedDivisor);
    Update();
    return true;
}
