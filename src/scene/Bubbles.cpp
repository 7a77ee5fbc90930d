#include <epoxy/gl.h>

#include "scene/Bubbles.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/Random.h"
#include "settings/Settings.h"

float g_rayOffset = 0.0f;
std::uint8_t g_rayGrowing = 1;

namespace {

int Rand() {
    return platform::Rand();
}

// The draws every (re)spawn makes before the size: position, velocity, acceleration and life.
void SpawnMotion(Particle& p, float speed) {
    p.x = static_cast<float>((Rand() % 9) * 0.005);
    p.y = static_cast<float>((Rand() % 9) * 0.005 - 1.0);
    p.z = static_cast<float>((Rand() % 6) * 0.005);
    // Two draws, the first minus the second.
    const int first = Rand() % 9000;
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

bool CBubbleParticles::Init(int count) {
    if (!InitRecords(count)) return false;
    LoadTextures();
    return true;
}

bool CBubbleParticles::InitRecords(int count) {
    m_quads.reset();
    if (!CParticleBase::Init(count)) return false;
    // The squares of a draw live beside the records so that a draw allocates nothing.
    m_quads.reset(new (std::nothrow) BubbleQuad[static_cast<std::size_t>(count)]);
    if (!m_quads) {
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

void CBubbleParticles::LoadTextures() {
    // The ray texture has no resource and stays empty; the quad that uses it is never asked for.
    if (!m_loadTexture) return;
    m_loadTexture(166, GetTempDir(), "Particle1", &m_texParticle1);
    m_loadTexture(308, GetTempDir(), "Particle2", &m_texParticle2);
    m_loadTexture(164, GetTempDir(), "GuangXian", &m_texRays);
}

void CBubbleParticles::Update() {
    for (int i = 0; i < m_count; ++i) {
        Particle& p = m_particles[i];
        p.x += p.vx;
        p.y += p.vy;
        p.z += p.vz;
        p.vy += p.ay;
        p.life -= p.fade;
        if (p.y <= -25.0f || p.y >= 140.0f || p.life <= 0.0f) Respawn(p);
    }
}

bool CBubbleParticles::Advance(int count, bool showRays, int speedDivisor) {
    m_count = std::clamp(count, 0, m_capacity);
    if (m_hidden) return false;
    for (int i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        const double jx = (Rand() % 20) * 0.01;
        const double jz = (Rand() % 20) * 0.01;
        m_quads[i] = BubbleQuad{static_cast<float>(p.x + jx), p.y, static_cast<float>(p.z + jz), p.size};
    }
    if (showRays) {
        g_rayOffset += g_rayGrowing ? 0.0001f : -0.0001f;
        if (g_rayOffset > 0.01f) g_rayGrowing = 0;
        if (g_rayOffset < -0.01f) g_rayGrowing = 1;
    }
    m_speed = speedDivisor == 0 ? 0.01f : 1.0f / static_cast<float>(speedDivisor);
    Update();
    return true;
}

void CBubbleParticles::Draw(int count, bool showRays, int speedDivisor) {
    if (!Advance(count, showRays, speedDivisor)) return;
    EmitQuads();
    if (showRays) EmitRays();
}

void CBubbleParticles::Step(int count, bool showRays, int speedDivisor) {
    if (!Advance(count, showRays, speedDivisor)) return;
    if (showRays) {
        glBindTexture(GL_TEXTURE_2D, m_texRays);
        glTexCoord2f(g_rayOffset, 1.0f);
    } else if (m_count > 0) {
        glBindTexture(GL_TEXTURE_2D, (m_count - 1) % 2 ? m_texParticle1 : m_texParticle2);
        glTexCoord2f(0.0f, 1.0f);
    }
}

void CBubbleParticles::EmitQuads() const {
    if (m_count <= 0) return;
    // One batch per texture instead of one bind per bubble. The bubbles blend additively with the
    // depth test off, so the order they are drawn in does not change the picture. The batch of the
    // last bubble goes last so that its texture stays bound afterwards.
    const int lastParity = (m_count - 1) % 2;
    for (int parity : {1 - lastParity, lastParity}) {
        glBindTexture(GL_TEXTURE_2D, parity ? m_texParticle1 : m_texParticle2);
        glBegin(GL_QUADS);
        for (int i = parity; i < m_count; i += 2) {
            for (const BubbleCorner& c : BubbleQuadCorners(m_quads[i])) {
                glTexCoord2f(c.s, c.t);
                glVertex3f(c.x, c.y, c.z);
            }
        }
        glEnd();
    }
}

void CBubbleParticles::EmitRays() const {
    const float u = g_rayOffset;
    glBindTexture(GL_TEXTURE_2D, m_texRays);
    glBegin(GL_QUADS);
    glTexCoord2f(u, 0.0f);
    glVertex3f(-180.0f, -110.0f, -108.0f);
    glTexCoord2f(u + 1.0f, 0.0f);
    glVertex3f(200.0f, -110.0f, -108.0f);
    glTexCoord2f(u + 1.0f, 1.0f);
    glVertex3f(200.0f, 204.0f, -108.0f);
    glTexCoord2f(u, 1.0f);
    glVertex3f(-180.0f, 204.0f, -108.0f);
    glEnd();
}
