#pragma once
// Hull sets that several fish classes share: one entry each, so the classes agree by construction.
#include "sim/FishBase.h"

// The slender hull of the predator, of kind 6 and of the classes of the kinds above 24. Only the first
// field of the outer box is written.
inline constexpr FishHullSet kSlenderFishHull{
    .extent = {1.0f, 0.36675f, 0.331898f},
    .box = {0.5f, -0.5f, 0.165949f, -0.165949f, 0.183375f, -0.183375f},
    .outerBox = {-0.183375f, 0, 0, 0, 0, 0},
    .outerBoxFields = 1,
    .head = {0.5f, -0.0002503f, -0.0913785f},
    .tail = {-0.5f, 0, -0.0032454f},
    .sidePoints = {{{-0.229587f, 0.165949f, -0.0275428f}, {-0.229587f, -0.165949f, -0.0275428f}}},
};

// The trim hull of kinds 23 and 17 (kind 17 also keeps two side points). Only the first field of the
// outer box is written.
inline constexpr FishHullSet kTrimFishHull{
    .extent = {1.0f, 0.34605f, 0.2778f},
    .box = {0.5f, -0.5f, 0.1389f, -0.1389f, 0.173025f, -0.173025f},
    .outerBox = {-0.173025f, 0, 0, 0, 0, 0},
    .outerBoxFields = 1,
    .head = {0.5f, -0.00025f, -0.0117898f},
    .tail = {-0.5f, 0, -0.0176491f},
};

// Kind 17's: the trim hull with its two side points.
inline constexpr FishHullSet kTrimFishHullWithSides = [] {
    FishHullSet h = kTrimFishHull;
    h.sidePoints = {{{-0.0763215f, 0.1389f, -0.0055011f}, {-0.0763215f, -0.1389f, -0.0055011f}}};
    return h;
}();

// Kind 19's: the trim hull with no outer box, as start values only (the first pass replaces
// them before anything reads them).
inline constexpr FishHullSet kTrimFishHullStartOnly = [] {
    FishHullSet h = kTrimFishHull;
    h.outerBox = {};
    h.outerBoxFields = 0;
    return h;
}();

// Kinds 12 and 10's: the trim hull with its two side points, the boxes and points as start values only.
inline constexpr FishHullSet kTrimFishHullWithSidesStartOnly = [] {
    FishHullSet h = kTrimFishHullStartOnly;
    h.sidePoints = kTrimFishHullWithSides.sidePoints;
    return h;
}();

// The short-bodied hull of kinds 7, 8 and 9: no outer box and no side points.
inline constexpr FishHullSet kShortFishHull{
    .extent = {1, 0.36675f, 0.331898f},
    .box = {0.5f, -0.5f, 0.165949f, -0.165949f, 0.183375f, -0.183375f},
    .outerBoxFields = 0,
    .head = {0.5f, -0.0002503f, -0.0913785f},
    .tail = {-0.5f, 0, -0.0032454f},
};
