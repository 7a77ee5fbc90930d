#pragma once
// The screen every window and rendering test runs on. The test program starts a private virtual
// server of this size when the display it was given has another (or there is none), so pixel
// positions worked out for it hold however the tests are started.
namespace testscreen {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 800;
inline constexpr int kDepth = 24;

}  // namespace testscreen
