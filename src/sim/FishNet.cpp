#include "sim/FishNet.h"

#include <cmath>

#include "sim/DrawSink.h"

CFishNet::CFishNet() {
    m_trapped.fill(0);
}

void CFishNet::Place(float x, float y, float z) {
    m_target = {x, y, z};
    m_position = m_target;
    Draw();
}

void CFishNet::SetTarget(float x, float y, float z) {
    m_target = {x, y, z};
}

void CFishNet::Draw() {
    Spin();
    RenderCone();
}

void CFishNet::Spin() {
    m_spin += kSpinStep;
    if (m_spin > 360.0f) m_spin = 0.0f;
}

void CFishNet::RenderCone() {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Translate(m_position[0], m_position[1], m_position[2]);
    sink.Rotate(m_spin, 0.0f, 0.0f, 1.0f);
    // Base circle in the net's plane, tip one unit toward the viewer.
    sink.WireCone(3.0, 1.0);
    sink.PopMatrix();
}

void CFishNet::Update(bool fast) {
    if (fast) {
        m_glideStep.fill(kFastStep);
    } else if (m_glideStep[0] > kStartStep) {
        for (float& s : m_glideStep) s -= kStepDecay;
    }
    std::array<float, 3> distance;
    for (int a = 0; a < 3; ++a) distance[a] = std::fabs(m_position[a] - m_target[a]);
    Draw();
    // Within one step of the target the net stays where it is, so it never lands exactly on it.
    for (int a = 0; a < 3; ++a) {
        if (!(distance[a] > m_glideStep[a])) continue;
        if (m_position[a] > m_target[a])
            m_position[a] -= m_glideStep[a];
        else if (m_position[a] < m_target[a])
            m_position[a] += m_glideStep[a];
    }
}

bool CFishNet::InReach(const std::array<float, 3>& point) const {
    for (int a = 0; a < 3; ++a)
        if (!(std::fabs(point[a] - m_position[a]) < kReach)) return false;
    return true;
}
