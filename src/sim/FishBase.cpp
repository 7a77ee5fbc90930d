/*
 * Turns, bends, paces and moves a fish by small steps, one call at a time. The yaw eases toward a
 * heading, and the turning methods make the body segments trail it and then settle, while the wave
 * and ramp methods fill tables of bend values. Timing comes from counters of calls, not from a
 * clock. HeldAtSideWall refreshes the direction flags that StepAlongYaw and UpdateBoxWith read, so
 * the flags must be current before either runs. Random draws come from a shared sequence, so their
 * number and order are part of the behaviour, even where the result is discarded.
 */
#include "sim/FishBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "geometry/MatrixUtils.h"

// ---------------------------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------------------------

namespace {

// Yaw or heading that swims toward -x (where cos >= 0); every interval includes its ends.
bool FacesNegX(float a) {
    // The four ranges describe one half circle for angles of either sign: 300 and -300 both pass.
    // Beyond a full turn the answer is false, which is why HeldAtSideWall brings the yaw back
    // first.
    return (a >= 0 && a <= 90) || (a >= 270 && a <= 360) || (a >= -90 && a <= 0) || (a >= -360 && a <= -270);
}

// Yaw or heading that swims toward +z (where sin >= 0).
bool FacesPosZ(float a) {
    // The second range is the first one less a full turn, so 90 and -270 give the same answer.
    return (a >= 0 && a <= 180) || (a >= -360 && a <= -180);
}

// Limits the count before loops index m_segmentYaw with it. A negative count becomes 0, so those
// loops do not run.
int ClampSegments(int n) {
    return std::clamp(n, 0, kMaxFishSegments);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------------

CFishBase::CFishBase(const FishClassData& data) : m_class(&data) {}

namespace {
// Built at first use, so counters that are globals can register during static initialisation,
// whatever the order of their files.
std::vector<FishSharedCounter*>& SharedCounters() {
    static std::vector<FishSharedCounter*> counters;
    return counters;
}
}  // namespace

// The raw address is stored, so a counter must be neither moved nor destroyed while
// ResetSharedFishCounters can still reach it.
FishSharedCounter::FishSharedCounter() {
    SharedCounters().push_back(this);
}

void ResetSharedFishCounters() {
    for (FishSharedCounter* c : SharedCounters()) c->value = 0;
}

void CFishBase::StartPitchTarget() {
    // The remainder stays below 45, within the limit that ChangePitch clamps to.
    m_pitchTarget = static_cast<float>(platform::Rand() % 45);
}

void CFishBase::StartWanderCounter() {
    m_wanderCalls = platform::Rand() % 200;
}

// ---------------------------------------------------------------------------------------------------
// Shared operations
// ---------------------------------------------------------------------------------------------------

void CFishBase::EmitVertex(float x, float y, float z, float nx, float ny, float nz, float s, float t) const {
    // Only the position goes through PlaceVertex; the normal and texture coordinate reach the sink
    // as given.
    float pos[3];
    PlaceVertex(x, y, z, pos);
    const float normal[3] = {nx, ny, nz};
    const float texCoord[2] = {s, t};
    CurrentDrawSink().Vertex(pos, normal, texCoord);
}

namespace {

// Every mesh bend turns about the axis (0, 0, 1), once a vertex: the unit axis needs no normalising.
void RotationAboutZ(float m[16], float angle) {
    RotationAboutUnitAxis(m, angle, 0.0f, 0.0f, 1.0f);
}

// Minus zero compares equal to 0, so the sign bit is tested too. SetBendMatrix sends an axis with
// a minus zero down the general path.
bool IsPositiveZero(float v) {
    return v == 0.0f && !std::signbit(v);
}

}  // namespace

void CFishBase::SetBendMatrix(float angle, float ax, float ay, float az) {
    const float radians = static_cast<float>(angle * 0.017453292519943295);
    if (IsPositiveZero(ax) && IsPositiveZero(ay) && az == 1.0f)
        RotationAboutZ(m_partMatrix.data(), radians);
    else
        RotationMatrix(m_partMatrix.data(), radians, ax, ay, az);
}

// angle counts only for kPitchSteer, and up only for kPitchSteer and kPitchStep. A mode not listed
// still clamps the target.
void CFishBase::ChangePitch(float angle, bool up, int mode) {
    float& t = m_pitchTarget;
    switch (mode) {
        case kPitchSteer:
            // Both limits are tested whatever the direction; a refusal skips the clamp too.
            if (t + angle > 90 || t - angle < -90) return;
            // From 40, steering up by 10 gives 50, which the clamp below cuts to 45. Steering by
            // 60 is refused either way, because 40 + 60 passes 90.
            t = up ? t + angle : t - angle;
            break;
        case kPitchNudge: {
            // A positive target loses all of r, while any other gains only a fifth of it: with r =
            // 10, 30 becomes 20 but -30 becomes -28.
            const int r = platform::Rand() % 15;
            if (t > 0)
                t -= static_cast<float>(r);
            else
                t = static_cast<float>(t + 0.2 * r);
            break;
        }
        case kPitchNegate:
            t = -t;
            break;
        case kPitchStep:
            t = up ? t + 1 : t - 1;
            break;
        default:
            break;
    }
    t = std::clamp(t, -45.0f, 45.0f);
}

// A flip exchanges only the exact values 0 and 180; a heading between them stays as it is. The
// result is both stored and returned.
int CFishBase::TurnHeading(float /*angle*/, bool /*up*/, int mode) {
    int& h = m_heading;
    if (mode == kHeadingFlip) {
        if (h == 0)
            h = 180;
        else if (h == 180)
            h = 0;
    } else if (mode == kHeadingRandom) {
        h = (platform::Rand() % 2 != 0) ? 180 : 0;
    }
    h = std::clamp(h, 0, 180);
    return h;
}

void CFishBase::SpeedStep(float step, float target) {
    float& s = m_speed;
    if (s < target) s += step;
    // Tested afresh: a rising step that passed the target is taken back.
    if (s > target) s -= step;
    s = std::clamp(s, 0.025f, 0.15f);
}

// The level is a whole number and the fraction is cut off: from 3, growing by 0.5 leaves 3, but
// shrinking by 0.5 gives 2.5 and so 2.
void CFishBase::ChangeSize(float step, bool grow) {
    const float level = grow ? m_sizeLevel + step : m_sizeLevel - step;
    // Clamping before the truncation gives the same level and keeps any step in range of an int.
    m_sizeLevel = static_cast<int>(std::clamp(level, 1.0f, 6.0f));
}

// A square of side 2 in the plane z = -1, placed by whatever matrix is in force when it is called.
void CFishBase::DrawPickQuad() const {
    DrawSink& sink = CurrentDrawSink();
    sink.Begin(kFishQuads);
    sink.PlainVertex(-1, -1, -1);
    sink.PlainVertex(1, -1, -1);
    sink.PlainVertex(1, 1, -1);
    sink.PlainVertex(-1, 1, -1);
    sink.End();
}

// ---------------------------------------------------------------------------------------------------
// Swim box and hull
// ---------------------------------------------------------------------------------------------------

void CFishBase::SetSwimBox(float xMin, float xMax, float yTop, float yBottom, float zNear, float zFar) {
    // The margins are added here, so callers pass the plain limits: a yTop of 20 is stored as 30.
    // Setting the box also resets the hull and clears m_held through InitHull.
    m_swimBox = {xMin, xMax, yTop + 10, yBottom + 5, zNear, zFar};
    InitHull();
}

void CFishBase::InitHull() {
    const FishHullSet& hull = m_class->hull;
    m_hull = hull.extent;
    m_held = false;
    // For such a class the boxes, head, tail and side points keep the values they had.
    if (hull.extentOnly) return;
    m_box = hull.box;
    // A class may supply fewer than six fields; the remaining ones are not touched. The clamp
    // keeps the copy inside the six.
    const int fields = std::clamp(hull.outerBoxFields, 0, 6);
    std::copy_n(hull.outerBox.begin(), fields, m_outerBox.begin());
    m_head = hull.head;
    m_tail = hull.tail;
    m_sidePoints = hull.sidePoints;
}

// Both ranges are open, so depths of exactly -90, -75 and -60 are outside.
bool CFishBase::InDepthBand() const {
    const float z = m_pos[2];
    return (z > -75 && z < -60) || (z > -90 && z < -75);
}

// ---------------------------------------------------------------------------------------------------
// Turning the body
// ---------------------------------------------------------------------------------------------------

void CFishBase::RestartTurnOnNewHeading(float h) {
    // Compares the old target with m_heading but stores h, so the turn counts as new on each call
    // for as long as those two differ. Clearing both flags starts the head turn and the settling
    // of the body again.
    if (std::fabs(m_turnTarget - static_cast<float>(m_heading)) > 0.01f) {
        m_turnDone = false;
        m_segmentsDone = false;
        m_turnTarget = h;
    }
}

void CFishBase::StepYawOnThirdCall(float h, float step) {
    const int c = m_turnCalls;
    m_turnCalls = c + 1;
    // c runs 0, 1, 2, so the yaw moves on every third call. The count goes on after the turn is
    // done too.
    if (c > 1) {
        if (!m_turnDone) {
            // min and max stop the yaw at h: from 150 toward 180, a step of 45 ends at 180, not
            // 195.
            m_yaw = m_yaw < h ? std::min(m_yaw + step, h) : std::max(m_yaw - step, h);
            // The cut to int counts a yaw less than one degree from h as arrived.
            if (static_cast<int>(m_yaw - h) == 0) m_turnDone = true;
        }
        m_turnCalls = 0;
    }
}

// Table and stored angles are set alike, so a later settling call starts from the new heading.
// m_turnDone is not set here; StepYawOnThirdCall does that once it finds the yaw at h.
void CFishBase::SnapSegments(float* table, int n, float h) {
    for (int i = 0; i < n; ++i) {
        table[i] = h;
        m_segmentYaw[i] = static_cast<int>(h);
    }
    m_yaw = static_cast<float>(m_heading);
}

// The flag is set only by a call that moved nothing, one call after the last movement. With h =
// 180 and step 45, a segment at 100 goes to 145, then 180, and the third call ends the settling.
void CFishBase::SettleSegments(int n, float h, float step) {
    bool moved = false;
    for (int i = 0; i < n; ++i) {
        int& s = m_segmentYaw[i];
        const int before = s;
        if (static_cast<float>(s) < h) s = static_cast<int>(std::min(static_cast<float>(s) + step, h));
        if (static_cast<float>(s) > h) s = static_cast<int>(std::max(static_cast<float>(s) - step, h));
        moved = moved || s != before;
    }
    if (!moved) m_segmentsDone = true;
}

// Works in two stages: while the yaw is still turning, the segments are offsets from it; after
// that the stored angles close up on the heading by themselves.
void CFishBase::TurnSegments(float* table, int n, float heading) {
    n = ClampSegments(n);
    const float h = heading;
    RestartTurnOnNewHeading(h);
    platform::Rand();  // drawn and discarded on every call; later draws depend on it

    StepYawOnThirdCall(h, 45);

    // With the yaw at 90 on the way to 180, the segments get 90, 45, 0, -45 and so on. When the
    // yaw equals h neither branch writes, so the table must already hold usable angles on entry.
    if (!m_turnDone) {
        // Each segment trails the head by 45 degrees more than the one before it.
        for (int i = 0; i < n; ++i) {
            if (m_yaw < h)
                table[i] = m_yaw - static_cast<float>(45 * i);
            else if (m_yaw > h)
                table[i] = m_yaw + static_cast<float>(45 * i);
            m_segmentYaw[i] = static_cast<int>(table[i]);
        }
        // Turned at a side wall: about at once.
        if (m_wallCode == kWallXMin || m_wallCode == kWallXMax) SnapSegments(table, n, h);
        return;
    }

    // Reached in the same call in which the yaw arrives, so the trailing segments start closing up
    // at once.
    if (!m_segmentsDone) {
        platform::Rand();  // one more discarded draw per settling call
        SettleSegments(n, h, 45);
    }
    // Copied on settled calls too, so the table follows the stored angles whatever the caller left
    // in it.
    for (int i = 0; i < n; ++i) table[i] = static_cast<float>(m_segmentYaw[i]);
}

void CFishBase::TurnSegmentsAdaptive(float* table, int n, float heading) {
    n = ClampSegments(n);
    const float h = heading;
    RestartTurnOnNewHeading(h);
    const bool atSideWall = m_wallCode == kWallXMin || m_wallCode == kWallXMax;
    // Later tests override earlier ones: a heading of 4 takes step 3, then 1. Being attracted
    // raises it to 10, and a side wall replaces that with the heading itself.
    float step = 10;
    if (std::fabs(h) < 10) step = 3;
    if (std::fabs(h) < 5) step = 1;
    if (m_attracted) step = 10;
    if (atSideWall) step = h;

    StepYawOnThirdCall(h, step);

    // When the yaw is at h but not yet marked done, the angle in table[0] is spread over the body
    // instead of the yaw. The test of n comes first, so an empty table is not read.
    if (!m_turnDone) {
        // The body stays straight while the head turns.
        const float first = (n > 0 && m_yaw == h) ? table[0] : m_yaw;
        for (int i = 0; i < n; ++i) {
            table[i] = first;
            m_segmentYaw[i] = static_cast<int>(first);
        }
        if (atSideWall) SnapSegments(table, n, h);
        return;
    }

    if (!m_segmentsDone) {
        SettleSegments(n, h, m_attracted ? 10.0f : 2.0f);
    }
    for (int i = 0; i < n; ++i) table[i] = static_cast<float>(m_segmentYaw[i]);
}

void CFishBase::TurnSegmentsTwoDegree(float* table, int n, float heading) {
    n = ClampSegments(n);
    const float h = heading;
    RestartTurnOnNewHeading(h);
    platform::Rand();  // drawn and discarded on every call

    StepYawOnThirdCall(h, 2);

    if (!m_turnDone) {
        // Segment i lags by i x d, so the tail lags by at most n - 1 degrees.
        float d = 1;
        // The yaw still to go is shared among the n - 1 gaps: with 5 segments and 2 degrees left,
        // d is 0.5, so the lag shrinks as the head arrives. The test of n avoids a division by
        // zero.
        if (n > 1) d = std::min(std::fabs(m_yaw - m_turnTarget) / static_cast<float>(n - 1), 1.0f);
        for (int i = 0; i < n; ++i) {
            if (m_yaw < h)
                table[i] = m_yaw - static_cast<float>(i) * d;
            else if (m_yaw > h)
                table[i] = m_yaw + static_cast<float>(i) * d;
            m_segmentYaw[i] = static_cast<int>(table[i]);
        }
        if (m_wallCode == kWallXMin || m_wallCode == kWallXMax) SnapSegments(table, n, h);
        return;
    }

    if (!m_segmentsDone) {
        // One draw per settling call, so all segments share the same step.
        const float settle = static_cast<float>(1 + 0.01 * (platform::Rand() % 90));
        bool moved = false;
        for (int i = 0; i < n; ++i) {
            int& s = m_segmentYaw[i];
            const int before = s;
            if (static_cast<float>(s) < h) {
                // The fraction is cut at each step, so directions differ: with a step of 1.5, a
                // segment at 10 rises to 11 but falls to 8. The test after each move stops it at
                // h.
                s = static_cast<int>(static_cast<float>(s) + settle);
                if (static_cast<float>(s) > h) s = static_cast<int>(h);
            }
            if (static_cast<float>(s) > h) {
                s = static_cast<int>(static_cast<float>(s) - settle);
                if (static_cast<float>(s) < h) s = static_cast<int>(h);
            }
            moved = moved || s != before;
        }
        if (!moved) m_segmentsDone = true;
    }
    for (int i = 0; i < n; ++i) table[i] = static_cast<float>(m_segmentYaw[i]);
}

// ---------------------------------------------------------------------------------------------------
// Bend-wave forms
// ---------------------------------------------------------------------------------------------------

bool CFishBase::AdvancePhase(FishWave& block, int threshold) {
    // The phase moves once in threshold + 2 calls: with 0 that is every second call, with -1 every
    // call.
    const int c = block.calls;
    block.calls = c + 1;
    bool moved = false;
    if (c > threshold) {
        block.phase += block.phaseStep;
        block.calls = 0;
        moved = true;
    }
    // Starts again from 0 instead of carrying the excess over.
    if (block.phase > kFishPhaseWrap) block.phase = 0;
    return moved;
}

// The phase advances before the table is filled, so this call already shows the new phase.
void CFishBase::FillSine(FishWave& block, float* table, int n, const SineForm& form) const {
    AdvancePhase(block, form.threshold);
    const double level = form.levelScaled ? m_sizeLevel : 1;
    for (int i = 0; i < n; ++i) {
        float factor = block.amplitude;
        // Rising with start 2 and slope 0.5 leaves segments 0 and 1 at zero and gives segment 4 a
        // factor of 1. Falling with n = 4 and the same slope runs from 2 down to 0.5.
        if (form.factor == SineForm::kRising) {
            if (i < form.start) {
                table[i] = 0;
                continue;
            }
            factor = static_cast<float>(i - form.start) * form.slope;
        } else if (form.factor == SineForm::kFalling) {
            factor = static_cast<float>(n - i) * form.slope;
        }
        // After the loop the block holds the factor of the last segment that got one, and a later
        // call with a constant factor starts from it.
        if (form.storeAmplitude) block.amplitude = factor;
        const double wave =
            std::sin(static_cast<double>(static_cast<float>(i) * block.waveNumber + block.phase));
        table[i] = static_cast<float>(factor * wave * form.scale * level);
    }
    // The three touch-ups run in this order because each reads what the earlier ones wrote: a copy
    // of segment 0 is a copy of the zero.
    if (form.zeroFirst && n > 0) table[0] = 0;
    if (form.holdFrom >= 0 && form.holdFrom < n)
        for (int i = std::max(form.holdFirst, 0); i <= form.holdLast && i < n; ++i)
            table[i] = table[form.holdFrom];
    // Mirrors the front of the table onto the back: with foldFrom 5 and foldSum 8, entries 5 to 8
    // copy 3, 2, 1 and 0. Later entries have no partner and stay.
    if (form.foldFrom >= 0)
        for (int i = form.foldFrom; i < n; ++i)
            if (form.foldSum - i >= 0) table[i] = table[form.foldSum - i];
}

void CFishBase::FillRamp(float* table, int n, float slope, const RampForm& form) const {
    // A falling ramp can leave its last unwrittenTail entries as the caller had them. The max
    // keeps a tail longer than the table from making the count negative.
    const int written = form.falling ? std::max(n - form.unwrittenTail, 0) : n;
    const float level = form.levelScaled ? static_cast<float>(m_sizeLevel) : 1.0f;
    for (int i = 0; i < written; ++i) {
        if (m_flap) {
            table[i] = 0;  // jaws closed
        } else if (form.falling) {
            table[i] = level * slope * static_cast<float>(n - i);
        } else if (i < form.start && form.zeroBelowStart) {
            table[i] = 0;
        } else {
            // Without zeroBelowStart the entries before start go negative: start 2, slope 3 and
            // level 1 give -6, -3, 0, 3.
            table[i] = level * slope * static_cast<float>(i - form.start);
        }
    }
    if (form.zeroFirst && n > 0) table[0] = 0;
    if (form.lastFactor != 1.0f && n > 0) table[n - 1] *= form.lastFactor;
}

void CFishBase::StepFlapCounter(int& counter, const FlipRule& rule) {
    int limit = rule.threshold;
    // Drawn afresh on each call, not once per flip, so the limit changes while the counter runs.
    // The test also keeps the remainder from dividing by zero.
    if (rule.randomSpan > 0) limit += platform::Rand() % rule.randomSpan;
    const int c = counter;
    counter = c + 1;
    if (c > limit) {
        counter = 0;
        // A rule that does not flip still restarts its counter.
        if (rule.flips) m_flap = !m_flap;
    }
}

// ---------------------------------------------------------------------------------------------------
// Sway, wander and pace
// ---------------------------------------------------------------------------------------------------

void CFishBase::Sway() {
    // A pitch target of exactly 0 sways downward, like a negative one.
    FishSway& w = m_sway;
    if (m_pitchTarget > 0)
        w.value += w.step;
    else
        w.value -= w.step;
    // Each kick has its own draw, so two draws are used per call, and both kicks can fall in one
    // call and cancel out.
    if (platform::Rand() % 10 == 0) w.value += 2 * w.step;
    if (platform::Rand() % 10 == 1) w.value -= 2 * w.step;
    if (w.value > w.limit) w.value = w.limit;
    if (w.value < -w.limit) w.value = -w.limit;
}

void CFishBase::SetPace(float target, bool flap) {
    m_flap = flap;
    // From a target of 0.07 upward, scaled values grow by half: 0.2 becomes 0.3. Fixed values
    // ignore the factor.
    const float f = target >= 0.07f ? 1.5f : 1.0f;
    if (m_class->paceDraws) platform::Rand();  // drawn and discarded
    // A value of any other kind leaves its field as it was, so an entry can set part of a wave
    // block.
    auto apply = [f](float& field, const PaceValue& v) {
        if (v.kind == PaceValue::kFixed)
            field = v.value;
        else if (v.kind == PaceValue::kScaled)
            field = f * v.value;
    };
    for (const PaceEntry& e : m_class->pace) {
        // Skips an entry before its block number can index outside m_waves.
        if (e.block < 0 || e.block >= kMaxFishWaves) continue;
        FishWave& b = m_waves[e.block];
        apply(b.waveNumber, e.waveNumber);
        apply(b.amplitude, e.amplitude);
        apply(b.phaseStep, e.phaseStep);
    }
}

// ---------------------------------------------------------------------------------------------------
// Moving
// ---------------------------------------------------------------------------------------------------

bool CFishBase::HeldAtSideWall(float pitchTarget) {
    // Past a full turn the yaw is set to a half turn, not wrapped: 361 becomes 180, not 1. That
    // keeps it within the ranges the direction tests cover.
    if (m_yaw > 360) m_yaw = 180;
    if (m_yaw < -360) m_yaw = -180;
    // Done before the test and not only on release, so the flags are current for a held fish as
    // well.
    UpdateDirFlagsWith(pitchTarget);
    // A fish turning about after a side wall holds still until it faces the new way.
    return std::fabs(m_yaw - static_cast<float>(m_heading)) > 15 &&
           (m_wallCode == kWallXMin || m_wallCode == kWallXMax);
}

void CFishBase::StepAlongYaw(float pitchTarget) {
    const float a = m_yaw * kFishDegToRad;
    // Only the sizes are taken here; the signs come from the direction flags, which must match the
    // present yaw. At yaw 0 and speed 0.1 the fish moves 0.1 toward -x and keeps its z.
    const float dx = std::fabs(std::cos(a) * m_speed);
    const float dz = std::fabs(std::sin(a) * m_speed);
    // The previous wall code blocks one more step into the wall just hit.
    if (m_dirFlags[kYawNegX]) {
        if (m_wallCode != kWallXMin) m_pos[0] -= dx;
    } else if (m_wallCode != kWallXMax) {
        m_pos[0] += dx;
    }
    if (m_dirFlags[kYawPosZ]) {
        if (m_wallCode != kWallZNear) m_pos[2] += dz;
    } else if (m_wallCode != kWallZFar) {
        m_pos[2] -= dz;
    }
    // The pitch target, not the current pitch, sets the climb.
    m_pos[1] += std::sin(pitchTarget * kFishDegToRad) * m_speed;
}

// Yaw and heading set exactly one flag of each pair. A pitch or pitch target of 0 sets neither,
// and UpdateBoxWith treats a clear kPitchUp as nose down.
void CFishBase::UpdateDirFlagsWith(float pitchTarget) {
    m_dirFlags.fill(false);
    const float heading = static_cast<float>(m_heading);
    m_dirFlags[FacesNegX(m_yaw) ? kYawNegX : kYawPosX] = true;
    if (m_pitch > 0) m_dirFlags[kPitchUp] = true;
    if (m_pitch < 0) m_dirFlags[kPitchDown] = true;
    m_dirFlags[FacesPosZ(m_yaw) ? kYawPosZ : kYawNegZ] = true;
    m_dirFlags[FacesNegX(heading) ? kHeadNegX : kHeadPosX] = true;
    if (pitchTarget > 0) m_dirFlags[kTargetUp] = true;
    if (pitchTarget < 0) m_dirFlags[kTargetDown] = true;
    m_dirFlags[FacesPosZ(heading) ? kHeadPosZ : kHeadNegZ] = true;
}

void CFishBase::UpdateBoxWith(float pitchTarget) {
    const float s = static_cast<float>(m_sizeLevel);
    const float length = s * m_hull[0];
    const float width = s * m_hull[1];
    const float height = s * m_hull[2];
    const double p = DegToRad(pitchTarget);
    const double h = DegToRad(m_heading);
    const float half = length * 0.5f;

    // Half extents of the tilted body: r, g and d come from its length along x, y and z, m and o
    // from its height and width. A level fish of length 6 at heading 0 has r = 3, and g and d are
    // 0.
    const float r = static_cast<float>(half * std::fabs(std::cos(h) * std::cos(p)));
    const float g = static_cast<float>(half * std::fabs(std::sin(p)));
    const float d = static_cast<float>(half * std::fabs(std::sin(h)));
    const float m = static_cast<float>(0.5 * height * std::fabs(std::cos(p)));
    const float o = static_cast<float>(0.5 * width * std::fabs(std::cos(h)));

    const float x = m_pos[0], y = m_pos[1], z = m_pos[2];
    const bool negX = m_dirFlags[kYawNegX];
    const bool up = m_dirFlags[kPitchUp];
    const bool negZ = m_dirFlags[kYawNegZ];
    // Head and tail are mirror points about the position. The signs follow yaw and pitch through
    // the flags, while the distances follow the heading and the pitch target.
    m_head = {negX ? x - r : x + r, up ? y + g : y - g, negZ ? z - d : z + d};
    m_tail = {negX ? x + r : x - r, up ? y - g : y + g, negZ ? z + d : z - d};

    // Takes the larger of the two parts, not their sum. For a level fish g is 0, so half the
    // height keeps the box from going flat.
    const float yExtent = g > m ? g : m;
    const float zExtent = d > o ? d : o;
    m_box = {x + r, x - r, y + yExtent, y - yExtent, z + zExtent, z - zExtent};
    // The margin is half the length at each x side, but a quarter of the height or width on the
    // other axes: length 6 adds 3, height 2 adds 0.5.
    m_outerBox = {m_box[kBoxXMax] + half,           m_box[kBoxXMin] - half,
                  m_box[kBoxYMax] + 0.25f * height, m_box[kBoxYMin] - 0.25f * height,
                  m_box[kBoxZMax] + 0.25f * width,  m_box[kBoxZMin] - 0.25f * width};
}

// ---------------------------------------------------------------------------------------------------
// Pieces of Draw
// ---------------------------------------------------------------------------------------------------

void CFishBase::EasePitch() {
    // Moves one degree a call. A pitch less than a degree below its target stays: from 0 toward
    // 0.4 the first line gives 1 and the second takes it back.
    if (m_pitch < m_pitchTarget) m_pitch += 1;
    if (m_pitch > m_pitchTarget) m_pitch -= 1;
}

// The axis follows the yaw and has unit length: (0, -1, 0) at yaw 0, (1, 0, 0) at yaw 90. The turn
// stays in the sink's matrix, so any push and pop around it is up to the caller.
void CFishBase::TiltByPitch() const {
    const float a = m_yaw * kFishDegToRad;
    CurrentDrawSink().Rotate(-m_pitch, std::sin(a), -std::cos(a), 0);
}
