#pragma once
// The fractions of pi the fish classes' waves and paces use, each value stated here once. Most are
// pi as the single-precision constant divided in single precision; some classes keep values written
// to fewer places, which differ from those in the last digits and stay as they are.

inline constexpr float kFishPi = 3.1415925f;

inline constexpr float kPiOver2 = kFishPi / 2;
inline constexpr float kPiOver4 = kFishPi / 4;
inline constexpr float kPiOver5 = kFishPi / 5;
inline constexpr float kPiOver6 = kFishPi / 6;
inline constexpr float kPiOver8 = kFishPi / 8;
inline constexpr float kPiOver10 = kFishPi / 10;
inline constexpr float kPiOver12 = kFishPi / 12;
inline constexpr float kPiOver14 = kFishPi / 14;
inline constexpr float kPiOver16 = kFishPi / 16;
inline constexpr float kPiOver20 = kFishPi / 20;
inline constexpr float kPiOver24 = kFishPi / 24;
inline constexpr float kPiOver32 = kFishPi / 32;

// Written to four to seven decimal places.
inline constexpr float kPiOver2To4Places = 1.5708f;
inline constexpr float kPiOver4To6Places = 0.785398f;
inline constexpr float kPiOver5To6Places = 0.628318f;
inline constexpr float kPiOver6To6Places = 0.523599f;
inline constexpr float kPiOver6To7Places = 0.5235987f;
inline constexpr float kPiOver8To6Places = 0.392699f;
inline constexpr float kPiOver10To6Places = 0.314159f;
inline constexpr float kPiOver10To7Places = 0.3141592f;
inline constexpr float kPiOver12To6Places = 0.261799f;
inline constexpr float kPiOver12To7Places = 0.2617994f;
inline constexpr float kPiOver16To5Places = 0.19635f;
inline constexpr float kPiOver16To7Places = 0.1963495f;
inline constexpr float kPiOver20To5Places = 0.15708f;
inline constexpr float kPiOver24To4Places = 0.1309f;
inline constexpr float kPiOver32To7Places = 0.0981748f;
