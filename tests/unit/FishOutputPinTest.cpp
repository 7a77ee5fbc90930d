// The whole output of the built fish classes over a long swim, pinned: every vertex, primitive,
// matrix operation and colour they send, and the state each pass leaves, folded into one hash per
// scenario. A change to the engine that alters one bit of what a fish draws or where it swims shows
// here; the classes' own tests say which rule broke.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "models/fish/Fish03.h"
#include "models/fish/Fish24.h"
#include "platform/Random.h"
#include "sim/DrawSink.h"

namespace {

// FNV-1a over the bytes of what is fed in.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void F(float v) { Bytes(&v, sizeof v); }
    void I(std::int64_t v) { Bytes(&v, sizeof v); }
};

// Folds what the recorder saw: primitives with their modes and vertices, then the matrix and colour
// operations with their arguments, in order.
void Fold(Hash& h, const DrawRecorder& rec) {
    h.I(static_cast<std::int64_t>(rec.primitives.size()));
    for (const auto& p : rec.primitives) {
        h.I(p.mode);
        h.I(p.vertexCount);
    }
    for (const auto& v : rec.vertices) {
        for (float f : v.pos) h.F(f);
        for (float f : v.normal) h.F(f);
        for (float f : v.texCoord) h.F(f);
        h.I(v.plain);
    }
    for (const auto& op : rec.ops) {
        std::int64_t code = -1;
        switch (op.kind) {
            case DrawRecorder::Op::kPush: code = 1; break;
            case DrawRecorder::Op::kPop: code = 2; break;
            case DrawRecorder::Op::kRotate: code = 3; break;
            case DrawRecorder::Op::kTranslate: code = 4; break;
            case DrawRecorder::Op::kScale: code = 5; break;
            case DrawRecorder::Op::kColor: code = 6; break;
            case DrawRecorder::Op::kColorFloat: code = 7; break;
            default: continue;  // lists and binds: no fish makes them
        }
        h.I(code);
        for (float f : op.args) h.F(f);
    }
}

void FoldState(Hash& h, const CFishBase& f) {
    for (float v : f.m_pos) h.F(v);
    h.F(f.m_yaw);
    h.F(f.m_pitch);
    h.F(f.m_pitchTarget);
    h.F(f.m_speed);
    h.I(f.m_heading);
    h.I(f.m_flap);
    h.I(f.m_wallCode);
    h.I(f.m_wanderCalls);
    for (float v : f.m_box) h.F(v);
    for (float v : f.m_head) h.F(v);
    for (const FishWave& w : f.m_waves) {
        h.F(w.phase);
        h.I(w.calls);
        h.F(w.waveNumber);
        h.F(w.amplitude);
        h.F(w.phaseStep);
    }
    h.F(f.m_sway.value);
    h.I(static_cast<std::int64_t>(platform::RandDrawCount()));
}

// Several fish of the class swim for `passes` passes in the game's box, with the size changed and
// the heading flipped now and then so that turns, walls and every level are seen.
template <class Fish, class DrawOne, class Poke>
std::uint64_t Swim(int passes, DrawOne&& drawOne, Poke&& poke) {
    platform::RandReset();
    std::vector<std::unique_ptr<Fish>> school;
    for (int i = 0; i < 3; ++i) school.push_back(std::make_unique<Fish>());
    Hash h;
    DrawRecorder rec;
    for (int i = 0; i < 3; ++i) poke(*school[static_cast<std::size_t>(i)], i, -1);
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < 3; ++i) {
            Fish& f = *school[static_cast<std::size_t>(i)];
            poke(f, i, pass);
            rec.Clear();
            {
                ScopedDrawSink scope(rec);
                drawOne(f);
            }
            Fold(h, rec);
            FoldState(h, f);
        }
    }
    for (auto& f : school) {
        rec.Clear();
        {
            ScopedDrawSink scope(rec);
            f->DrawRestPose();
        }
        Fold(h, rec);
    }
    return h.h;
}

TEST(FishOutputPin, Kind3FishOverFourHundredPasses) {
    const std::uint64_t got = Swim<CFish03>(
        400, [](CFish03& f) { f.Draw(0); },
        [](CFish03& f, int i, int pass) {
            if (pass < 0) {
                f.SetSwimBox(-50, 50, 3, -22, -75, -80);
                f.m_pos = {-45.0f + 40 * i, -5.0f + 3 * i, -60.0f - 5 * i};
                return;
            }
            if (pass % 97 == 13 + i) f.ChangeSize(1, pass % 2 == 0);
            if (pass % 61 == 5 * i) f.TurnHeading(0, false, kHeadingFlip);
            if (pass % 53 == 7) f.ChangePitch(10, i == 1, kPitchSteer);
        });
    EXPECT_EQ(got, 0x678f59074d0c9eabull) << std::hex << got;
}

TEST(FishOutputPin, PredatorOverFourHundredPasses) {
    const std::uint64_t got = Swim<CFish24>(
        400, [](CFish24& f) { f.Draw(); },
        [](CFish24& f, int i, int pass) {
            if (pass < 0) {
                f.m_pos = {-20.0f + 20 * i, -30.5f, 50};
                f.SetSwimBox(-50, 50, 3, -30.5f, -75, -80);
                return;
            }
            if (pass % 71 == 3 + i) f.SteerVertical(0, true, CFish24::kSteerStrike);
            if (pass % 89 == 40 + i) f.SteerVertical(0, false, CFish24::kSteerStrike);
            if (pass == 150 + 20 * i) f.SteerVertical(0, false, CFish24::kSteerTouch);
            if (pass == 220 + i) f.m_trapped = true;
            if (pass % 113 == 17) f.ChangeSize(1, i != 2);
            if (pass % 67 == 9 * i) f.TurnHeading(0, false, kHeadingFlip);
        });
    EXPECT_EQ(got, 0xabb1ffdbb58e78f0ull) << std::hex << got;
}

}  // namespace
