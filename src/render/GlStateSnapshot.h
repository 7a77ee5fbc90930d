#pragma once
// The fixed-function GL state the frame's passes set, read back from the current context: what a
// pass found and what it left can be compared, so that each pass is seen to leave the state as it
// found it. Reading it back stalls the pipeline: for tests and checks, never for a frame.
#include <string>
#include <vector>

struct GlStateSnapshot {
    // Every value read, by name, in a fixed order.
    std::vector<std::pair<std::string, std::vector<double>>> values;

    // The state of the context current now.
    static GlStateSnapshot Take();
    // The names whose values differ from `other`'s, each with both values ("" when none differ).
    std::string DifferencesFrom(const GlStateSnapshot& other) const;
};
