#pragma once
// Where the camera and the light stand and what they see, and how far a zoom step moves the camera.
// Plain values: the view hands them to glFrustum and gluLookAt, and the tests check them without GL.

#include <array>
#include <cstdint>

// Light 0, set up once at start-up: a positional light above the tank. The lit passes use its
// ambient and diffuse again to restore full light after the dim pass, which lights with the dim
// pair (only where the driver has no shadow ambient); the front material takes the lit colours.
using LightColour = std::array<float, 4>;
inline constexpr LightColour kLightAmbient{0.6f, 0.6f, 1.0f, 1.0f};
inline constexpr LightColour kLightDiffuse{0.8f, 0.8f, 0.8f, 1.0f};
inline constexpr LightColour kLightSpecular{0.2f, 0.2f, 0.2f, 1.0f};
inline constexpr std::array<float, 4> kLightPosition{0.0f, 100.0f, 0.0f, 1.0f};
inline constexpr LightColour kDimAmbient{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr LightColour kDimDiffuse{0.35f, 0.35f, 0.35f, 1.0f};

// The six glFrustum arguments.
struct Frustum {
    double left, right, bottom, top, zNear, zFar;
};

// The four gluPerspective arguments (field of view in degrees, along y).
struct Perspective {
    double fovY, aspect, zNear, zFar;
};

// The nine gluLookAt arguments.
struct LookAt {
    double eyeX, eyeY, eyeZ;
    double targetX, targetY, targetZ;
    double upX, upY, upZ;
};

// The frustum of the camera and of the light for a width x height window: near plane 1, far plane
// 1000, a half extent of 0.4 at the near plane on the shorter side (a square window counts as
// taller). Sizes below 1 count as 1.
Frustum ViewFrustum(int width, int height);

// The projection the size handler leaves for a cx x cy window: 45 degrees, aspect cx / cy, near
// 0.1, far 400 (each frame then sets its own frustum). A height of 0 counts as 1.
Perspective ResizePerspective(int cx, int cy);

// The camera: from (0, 0, zoom) toward (0, 0, -500), y up.
LookAt CameraLook(float zoom);

// The light of the shadow map: from (0, 63, 117) toward the origin, y up.
LookAt LightLook();

// The camera's zoom: it starts at -5; zooming in moves it toward -20, out toward 0, by 0.1 a step.
inline constexpr float kZoomStart = -5.0f;
inline constexpr float kZoomInLimit = -20.0f;
inline constexpr float kZoomOutLimit = 0.0f;
inline constexpr float kZoomStep = 0.1f;
enum class ZoomDirection { kIn, kOut };
// One step. The limit is tested before the step, so the zoom can end one step beyond it.
float NextZoom(float zoom, ZoomDirection direction);

// How far the camera sees to each side of its axis and above and below it on the plane z = planeZ,
// from the farthest it zooms out to, in a width x height window: what a wall there must reach to
// fill the window's edges.
struct ViewReach {
    double x, y;
};
ViewReach ViewReachAt(int width, int height, double planeZ);

// The matrices glFrustum and gluLookAt multiply in, column order (element (r, c) at 4c + r).
void FrustumMatrix(const Frustum& f, double m[16]);
void LookAtMatrix(const LookAt& look, double m[16]);
// The matrix gluPerspective multiplies in, column order.
void PerspectiveMatrix(const Perspective& p, double m[16]);

// The shadow lookup matrix from the light's projection P and view V (both column order): B x P x V
// with B mapping -1..1 to 0..1, stored row by row (float 4i + j is row i, column j), so its rows are
// the eye planes of S, T, R and Q.
void ShadowLookupMatrix(const float projection[16], const float view[16], float rows[16]);

// Where the turn pass puts the bubble column: the bubbles' base point, set once when the tank is
// furnished, moved down and back behind the floor so the column rises from below it.
std::array<float, 3> BubbleColumnBase(float originX, float originY, float originZ);

// The changing backdrop: its phase moves on a tenth each scene pass while unlocked and starts over
// at 0 once it reaches 10000; the lower and upper corners take colours that drift slowly and
// independently from it (negative components are black).
float NextBackdropPhase(float phase);
struct BackdropColours {
    std::array<float, 3> lower, upper;
};
BackdropColours CyclingBackdropColours(float phase);

// The help overlay: shown at start and after F1, it hides itself after this many frames.
inline constexpr int kHelpFrames = 100;
// One frame of the help's count: a shown frame counts, and the frame after the last one hides the
// help and clears the count. Hiding it early keeps the count, so showing it again runs out the
// rest. Returns whether this frame draws the help.
bool CountHelpFrame(std::uint8_t& shown, int& frameCount);

// The help's five lines: where each text's origin lies in the world, in front of the camera's
// start, and the text; the last line is the web page's address, as given.
struct HelpLine {
    float x, y, z;
    const char* text;
};
inline constexpr int kHelpLineCount = 5;
std::array<HelpLine, kHelpLineCount> HelpLines(const char* webPage);
// The letters' depth behind their front face, in ems (one em is one scene unit).
inline constexpr float kHelpLetterDepth = 0.2f;
