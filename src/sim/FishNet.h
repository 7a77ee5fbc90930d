#pragma once
// CFishNet: the net of the catch game. A spinning wire cone in the plane z = -77.5 that glides toward
// the point under the pointer and holds every predator that comes within 3 units of it on all axes.
#include <array>
#include <cstdint>

class CFishNet {
public:
    static constexpr int kTrapSlots = 50;  // one per predator index; the predator count never exceeds 50
    static constexpr float kReach = 3.0f;
    static constexpr float kFastStep = 1.5f;
    static constexpr float kStartStep = 0.01f;
    static constexpr float kStepDecay = 0.1f;
    static constexpr float kSpinStep = 0.1f;

    CFishNet();
    virtual ~CFishNet() = default;

    // Target and position both become the point; then one Draw.
    void Place(float x, float y, float z);
    void SetTarget(float x, float y, float z);
    // Draws the cone at the position and advances the spin.
    void Draw();
    // Advances the spin as Draw does, without drawing.
    void Spin();
    // One glide step: a pointer move since the last step restarts the glide at full speed, otherwise
    // it slows down; the net is drawn once more, then moved at most one step per axis.
    void Update(bool fast);

    // True when the point lies within reach of the net on every axis (strictly).
    bool InReach(const std::array<float, 3>& point) const;
    bool IsTrapped(int slot) const { return slot >= 0 && slot < kTrapSlots && m_trapped[slot]; }
    void SetTrapped(int slot, bool trapped) {
        if (slot >= 0 && slot < kTrapSlots) m_trapped[slot] = trapped ? 1 : 0;
    }

    const std::array<float, 3>& Target() const { return m_target; }
    const std::array<float, 3>& Position() const { return m_position; }
    const std::array<float, 3>& GlideSteps() const { return m_glideStep; }
    float SpinAngle() const { return m_spin; }

protected:
    // The cone itself, at the position and spin, through the drawing sink.
    virtual void RenderCone();

private:
    std::array<float, 3> m_target{};
    std::array<float, 3> m_position{};
    std::array<std::uint8_t, kTrapSlots> m_trapped{};
    // There is only one net, so what the game keeps for all nets lives here.
    float m_spin = 0;
    std::array<float, 3> m_glideStep{kStartStep, kStartStep, kStartStep};
};
