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

// The short-bodied hull of kinds 7, 8 and 9: no outer box and no side points.
inline constexpr FishHullSet kShortFishHull{
    .extent = {1, 0.36675f, 0.331898f},
    .box = {0.5f, -0.5f, 0.165949f, -0.165949f, 0.183375f, -0.183375f},
    .outerBoxFields = 0,
    .head = {0.5f, -0.0002503f, -0.0913785f},
    .tail = {-0.5f, 0, -0.0032454f},
};
