// A pass whose vertex positions are dropped unseen (the dimmed pass) may skip placing them, but must
// leave everything else as a full pass does: the fish, the part matrix the next part may keep, the
// random sequence, the primitives and matrix operations, and the last normal and texture coordinate.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "settings/Settings.h"
#include "sim/DrawSink.h"
#include "sim/FishBase.h"

namespace {

// Records like DrawRecorder, but says it drops positions and keeps no vertex, only the last normal
// and texture coordinate given.
class DroppingRecorder final : public DrawRecorder {
public:
    // This answer is what lets the drawing code skip placing vertices; without it both runs would
    // take the same path and the comparison would show nothing.
    bool DropsPositions() const override { return true; }
    // The position is left unnamed because it may never have been computed. Each call overwrites
    // the last, so the values of the pass's final vertex remain, while primitives and matrix
    // operations still go to the inherited recorder.
    void Vertex(const float[3], const float normal[3], const float texCoord[2]) override {
        lastNormal = {normal[0], normal[1], normal[2]};
        lastTexCoord = {texCoord[0], texCoord[1]};
        ++calls;
    }
    // Zero until a vertex arrives, which matches what Swim reports for a full pass without
    // vertices.
    std::array<float, 3> lastNormal{};
    std::array<float, 2> lastTexCoord{};
    int calls = 0;
};

// What one Draw left behind.
struct After {
    std::array<float, 16> partMatrix;
    std::array<float, 3> pos;
    std::array<float, 3> lastNormal;
    std::array<float, 2> lastTexCoord;
    std::vector<unsigned> modes;
    std::vector<DrawRecorder::Op> ops;
    unsigned long long draws;
};

// Compares n bytes, so it is stricter than == on floats: 0 and -0 differ, and a NaN equals only a
// NaN with the same bits.
bool SameBits(const void* a, const void* b, std::size_t n) {
    return std::memcmp(a, b, n) == 0;
}

// Swims one new fish for the given number of passes and notes the state after each. The same fish
// is kept throughout, so a difference left by one pass carries into the later ones.
std::vector<After> Swim(int kind, int level, bool dropping, int passes) {
    const FishKindOps* ops = FishKindTable(kind);
    // Both resets precede the constructor, which may draw numbers itself; without them the second
    // run would start from what the first left behind.
    platform::RandReset();
    ResetSharedFishCounters();
    std::unique_ptr<CFishBase> fish = ops->create();
    ops->setSwimBox(*fish, -50, 50, 3, kind == kPredatorFishKind ? -30.5f : -22, -75, -80);
    fish->m_pos = {10, 0, 50};
    fish->m_sizeLevel = level;
    std::vector<After> out;
    for (int d = 0; d < passes; ++d) {
        // New recorders for every pass keep its modes and operations apart from those of earlier
        // passes.
        DrawRecorder full;
        DroppingRecorder drop;
        DrawRecorder& rec = dropping ? static_cast<DrawRecorder&>(drop) : full;
        {
            ScopedDrawSink scope(rec);
            ops->draw(*fish, 200, 150);
        }
        // The draw count runs on from the reset rather than per pass, so one extra draw shows from
        // then on. The two empty fields are filled below.
        After a{fish->m_partMatrix, fish->m_pos, {}, {}, rec.Modes(), rec.ops, platform::RandDrawCount()};
        if (dropping) {
            a.lastNormal = drop.lastNormal;
            a.lastTexCoord = drop.lastTexCoord;
        } else if (!full.vertices.empty()) {
            a.lastNormal = full.vertices.back().normal;
            a.lastTexCoord = full.vertices.back().texCoord;
        }
        out.push_back(a);
    }
    return out;
}

}  // namespace

TEST(DroppedPositions, EveryKindLeavesWhatAFullPassLeaves) {
    int kinds = 0;
    for (int kind = 0; kind < kCreatureKindCount; ++kind) {
        const FishKindOps* ops = FishKindTable(kind);
        if (!ops || !ops->draw) continue;
        ++kinds;
        for (int level : {1, 4, 6}) {
            const std::vector<After> full = Swim(kind, level, false, 40);
            const std::vector<After> dropped = Swim(kind, level, true, 40);
            // Fatal on a mismatch, because the loop indexes both vectors by the length of the
            // first.
            ASSERT_EQ(full.size(), dropped.size());
            for (std::size_t d = 0; d < full.size(); ++d) {
                const After& f = full[d];
                const After& p = dropped[d];
                SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << level << " draw " << d);
                EXPECT_TRUE(SameBits(f.partMatrix.data(), p.partMatrix.data(), sizeof f.partMatrix));
                EXPECT_TRUE(SameBits(f.pos.data(), p.pos.data(), sizeof f.pos));
                EXPECT_TRUE(SameBits(f.lastNormal.data(), p.lastNormal.data(), sizeof f.lastNormal));
                EXPECT_TRUE(SameBits(f.lastTexCoord.data(), p.lastTexCoord.data(), sizeof f.lastTexCoord));
                EXPECT_EQ(f.modes, p.modes);
                ASSERT_EQ(f.ops.size(), p.ops.size());
                for (std::size_t i = 0; i < f.ops.size(); ++i) {
                    EXPECT_EQ(f.ops[i].kind, p.ops[i].kind);
                    EXPECT_TRUE(SameBits(f.ops[i].args.data(), p.ops[i].args.data(), sizeof f.ops[i].args));
                }
                EXPECT_EQ(f.draws, p.draws);
                // Stops at the first pass that differs, since later passes would start from fish
                // that had already diverged.
                if (testing::Test::HasFailure()) return;
            }
        }
    }
    // Makes sure the skip above passed over no kind: each one below the count has to have a draw
    // function.
    EXPECT_EQ(kinds, kCreatureKindCount);
}
