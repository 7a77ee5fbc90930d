// The waves sound: soft surf and the odd stream of bubbles, a loop that plays forever.
//
// Everything is built on a circle of exactly one loop's length: the swells and the bubbles wrap
// around the end, and every filter runs over the loop twice so that its state at the start is the
// state the end leaves behind. The last sample therefore leads into the first like any other pair,
// and the loop has no seam to click on.
#include <cmath>

#include "Noise.h"
#include "Paint.h"

namespace assetgen {

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 10.0;
constexpr double kPi = 3.14159265358979323846;

// Zero-delay-feedback state variable filter: stable while its cutoff moves.
class Svf {
public:
    void Set(double cutoff, double q) {
        const double g = std::tan(kPi * cutoff / kRate);
        m_g = g;
        m_k = 1.0 / q;
        m_a1 = 1.0 / (1.0 + g * (g + m_k));
    }
    // Returns low, band and high outputs.
    void Run(double x, double& lp, double& bp, double& hp) {
        const double v3 = x - m_ic2;
        const double v1 = m_a1 * (m_ic1 + m_g * v3);
        const double v2 = m_ic2 + m_g * v1;
        m_ic1 = 2 * v1 - m_ic1;
        m_ic2 = 2 * v2 - m_ic2;
        lp = v2;
        bp = v1;
        hp = x - m_k * v1 - v2;
    }

private:
    double m_g = 0, m_k = 1, m_a1 = 1, m_ic1 = 0, m_ic2 = 0;
};

// Loudness of one breaking wave, x seconds after it starts to build.
double Swell(double x, double attack, double decay) {
    if (x < attack) return 0.5 - 0.5 * std::cos(kPi * x / attack);
    return std::exp(-(x - attack) / decay);
}

double Wrapped(double t, double start, double length) {
    double x = std::fmod(t - start, length);
    return x < 0 ? x + length : x;
}

struct Wave {
    double start, amp, attack, decay, pan;
};

}  // namespace

Sound SynthesizeWaves() {
    const int n = static_cast<int>(kRate * kSeconds);
    Rng rng(0x51A7E5u);

    // Two noise sources per channel, partly shared so the surf sounds wide but not split.
    std::vector<double> common(n), own[2];
    for (auto& v : own) v.resize(n);
    const auto gauss = [&rng]() {
        double s = 0;
        for (int i = 0; i < 4; ++i) s += rng.Uniform();
        return (s - 2.0) * 1.7;
    };
    for (int i = 0; i < n; ++i) {
        common[i] = gauss();
        own[0][i] = gauss();
        own[1][i] = gauss();
    }

    const Wave waves[] = {{0.2, 1.0, 1.7, 1.5, -0.25},
                          {3.6, 0.55, 1.2, 1.1, 0.35},
                          {5.6, 0.85, 1.9, 1.7, 0.1},
                          {8.4, 0.45, 1.0, 0.9, -0.4}};
    std::vector<double> out[2];
    for (int ch = 0; ch < 2; ++ch) {
        out[ch].assign(n, 0.0);
        Svf rumble, washLow, washHigh, dc;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / kRate;
                double body = 0.12, foam = 0.06;
                for (const Wave& w : waves) {
                    const double side = 1.0 + (ch == 0 ? -w.pan : w.pan);
                    const double x = Wrapped(t, w.start, kSeconds);
                    body += side * w.amp * Swell(x, w.attack, w.decay);
                    foam += side * 0.8 * w.amp *
                            Swell(Wrapped(t, w.start + 0.35, kSeconds), w.attack, w.decay * 1.8);
                }
                const double src = 0.7 * common[i] + 0.5 * own[ch][i];
                double lp, bp, hp;
                // The body of the surf: a low roar that opens up as the wave breaks.
                rumble.Set(220.0 + 520.0 * std::min(1.0, body), 0.6);
                rumble.Run(src, lp, bp, hp);
                const double roar = lp * body;
                // The foam: a band of hiss that lingers after the break.
                washHigh.Set(600.0, 0.7);
                washHigh.Run(src, lp, bp, hp);
                washLow.Set(3800.0, 0.6);
                double l2, b2, h2;
                washLow.Run(hp, l2, b2, h2);
                const double hiss = l2 * foam * 0.22;
                double y = roar + hiss;
                // Keep the loop free of any offset.
                dc.Set(25.0, 0.7);
                dc.Run(y, lp, bp, hp);
                y = hp;
                if (pass == 1) out[ch][i] = y;
            }
        }
    }

    // Bubbles: short chirps that rise in pitch as a bubble leaves the stone, in small bursts.
    Rng bubbleRng(0xB0BB1Eu);
    double at = 0.4;
    while (at < kSeconds) {
        const int count = bubbleRng.Int(2, 7);
        const double pan = bubbleRng.Range(-0.7, 0.7);
        double bt = at;
        for (int b = 0; b < count; ++b) {
            const double f0 = bubbleRng.Range(380.0, 1300.0);
            const double rise = bubbleRng.Range(1.5, 4.0);  // relative pitch rise per second of ring
            const double tau = bubbleRng.Range(0.012, 0.035);
            const double amp = bubbleRng.Range(0.35, 0.8) * (1.0 - 0.3 * (f0 - 380.0) / 920.0);
            const int start = static_cast<int>(bt * kRate);
            const int len = static_cast<int>(tau * 7.0 * kRate);
            double phase = 0;
            for (int k = 0; k < len; ++k) {
                const double x = static_cast<double>(k) / kRate;
                const double f = f0 * (1.0 + rise * x);
                phase += 2 * kPi * f / kRate;
                // Soft onset so the blip itself does not click.
                const double env = (1.0 - std::exp(-x / 0.0015)) * std::exp(-x / tau);
                const double v = amp * env * std::sin(phase);
                const int idx = (start + k) % n;
                out[0][idx] += v * (1.0 - pan) * 0.5 * 1.4;
                out[1][idx] += v * (1.0 + pan) * 0.5 * 1.4;
            }
            bt += bubbleRng.Range(0.03, 0.14);
        }
        at += bubbleRng.Range(0.6, 1.9);
    }

    double peak = 1e-9;
    for (int ch = 0; ch < 2; ++ch)
        for (double v : out[ch]) peak = std::max(peak, std::fabs(v));
    const double gain = 0.62 / peak;  // about -4 dB at the loudest moment, far from clipping

    Sound s;
    s.channels = 2;
    s.sampleRate = kRate;
    s.samples.resize(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < 2; ++ch) {
            const double v = std::clamp(out[ch][i] * gain * 32767.0, -32767.0, 32767.0);
            s.samples[static_cast<std::size_t>(i) * 2 + ch] = static_cast<std::int16_t>(std::lround(v));
        }
    return s;
}

}  // namespace assetgen
