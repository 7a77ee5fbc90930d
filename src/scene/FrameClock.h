#pragma once
// The frame clock: the window ticks it every kFrameTickMs, and each tick draws one frame, in which
// the tank takes one step per scene pass. The game's whole pace follows from this period.
inline constexpr int kFrameTickMs = 40;
