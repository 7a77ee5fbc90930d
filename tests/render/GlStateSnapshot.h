#pragma once
// The fixed-function GL state the frame's passes set, read back from the current context: what a
// pass found and what it left can be compared, so that each pass is seen to leave the state as it
// found it, and both can be held against the frame's own state (render/FrameState.h).
#include <map>
#include <string>
#include <vector>

#include "render/FrameState.h"

struct GlStateSnapshot {
    // Every value read, by name, in a fixed order.
    std::vector<std::pair<std::string, std::vector<double>>> values;

    // The state of the context current now.
    static GlStateSnapshot Take();
    // The names whose values differ from `other`'s, each with both values ("" when none differ).
    std::string DifferencesFrom(const GlStateSnapshot& other) const;
};

// One entry of the frame's state as the current context holds it (the active unit is kept).
std::vector<double> ReadGlQuery(const GlQuery& query);
// The entries whose value the current context does not hold, by name, each with both values.
std::map<std::string, std::string> FrameStateDifferences(const std::vector<FrameStateEntry>& entries);
