#pragma once
// CFishClass<Fish>: the fish engine. A drawn fish class derives from it and gives its data; the
// engine runs the pass. See models/fish/README.md for the recipe of a new class.
//
// The class provides (in its .cpp, from namespace-scope constant data):
//   static const std::vector<mesh::MeshTable>& MeshTables();   its meshes, built once
//   static std::span<const FishFill> Fills();                 the pass's fills, in order
//   static std::span<const FishPart> Parts(int variant);      the parts drawn, in order
//   static std::span<const mesh::SkinRegion> SkinLayout();    where the meshes read their skin
// and hides any hook below with its own of the same name where its rules differ:
//   kSways        the pass sways (Sway after the fills)
//   kPartsTestVisible  a hidden fish's parts still send their Begin/End pairs, empty
//   BeginPass()   after the push (a colour call)
//   OrientMesh()  after the mesh frame is turned upright
//   Steer()       between the pitch and the meshes: Wander
//   Move()        after the meshes: SwimStep
//   FillOwn(wave, table, n)   a fill of its own (an OwnFill entry)
//   ClassStep(id) a rule of its own between two parts (an OwnStep entry of its part list)
// plus the behaviour hooks of CFishBehaviour (sim/FishBehaviour.h).
#include <span>
#include <vector>

#include "models/fish/FishAngles.h"
#include "models/fish/FishParts.h"
#include "sim/DrawSink.h"
#include "sim/FishBehaviour.h"

// Declares, inside a fish class, the four accessors of its data listed above.
#define FISH_CLASS_DATA_ACCESSORS()                          \
    static const std::vector<mesh::MeshTable>& MeshTables(); \
    static std::span<const FishFill> Fills();                \
    static std::span<const FishPart> Parts(int variant);     \
    static std::span<const mesh::SkinRegion> SkinLayout()

template <class Fish>
class CFishClass : public CFishBehaviour<Fish> {
public:
    using Tables = FishTables;
    explicit CFishClass(const FishClassData& data) : CFishBehaviour<Fish>(data) {}
    CFishClass(const FishClassData&&) = delete;

    // --- Hooks, common forms ---
    static constexpr bool kSways = true;
    // Each part tests the visible flag itself: a hidden fish still sends every Begin/End pair, empty.
    static constexpr bool kPartsTestVisible = false;
    void BeginPass() {}
    void OrientMesh() {}
    void Steer() { this->Self().Wander(); }
    void Move() { this->Self().SwimStep(); }
    void FillOwn(int /*wave*/, float* /*table*/, int /*n*/) {}
    void ClassStep(int /*id*/) {}

    // --- The pass ---
    // One pass: fills, sway, push, the mesh frame upright, pitch, steer, meshes, move, box, pop. The
    // game's variant picks the class's part list.
    void Draw(int variant = 0) {
        Fish& f = this->Self();
        this->m_variant = variant;
        Tables t;
        f.FillTables(t);
        if (Fish::kSways) f.Sway();
        DrawSink& sink = CurrentDrawSink();
        sink.PushMatrix();
        f.BeginPass();
        sink.Rotate(-90, 1, 0, 0);
        f.OrientMesh();
        f.EasePitch();
        f.TiltByPitch();
        f.Steer();
        f.DrawParts(t);
        f.Move();
        f.UpdateBox();
        sink.PopMatrix();
    }

    void FillTables(Tables& t) {
        t = Tables{};
        for (const FishFill& fill : Fish::Fills())
            if (fill.skipVariant < 0 || fill.skipVariant != this->m_variant)
                RunFill(fill, t[fill.table], fill.rows);
    }

    // The class's WaveN operation: the first fill of that number, into any table.
    void Wave(int number, float* table, int n) {
        for (const FishFill& fill : Fish::Fills())
            if (fill.wave == number && fill.kind != FishFill::kTurn) return RunFill(fill, table, n);
    }
    void Wave1(float* t, int n) { Wave(1, t, n); }
    void Wave2(float* t, int n) { Wave(2, t, n); }
    void Wave3(float* t, int n) { Wave(3, t, n); }
    void Wave4(float* t, int n) { Wave(4, t, n); }
    void Wave5(float* t, int n) { Wave(5, t, n); }
    void Wave6(float* t, int n) { Wave(6, t, n); }
    void Wave7(float* t, int n) { Wave(7, t, n); }
    void Wave8(float* t, int n) { Wave(8, t, n); }
    void Wave9(float* t, int n) { Wave(9, t, n); }
    void Wave10(float* t, int n) { Wave(10, t, n); }
    void Wave11(float* t, int n) { Wave(11, t, n); }
    void Wave12(float* t, int n) { Wave(12, t, n); }
    void Wave13(float* t, int n) { Wave(13, t, n); }
    void Wave14(float* t, int n) { Wave(14, t, n); }

    // The parts of the current variant, while the fish is visible.
    void DrawParts(const Tables& t) { DrawPartsOf(t, true); }
    // The part list's k-th entry (1-based, as the class's DrawPartN).
    void DrawPart(int k, const Tables& t) {
        const std::span<const FishPart> parts = Fish::Parts(this->m_variant);
        if (k >= 1 && k <= static_cast<int>(parts.size()))
            EmitEntry(parts[static_cast<std::size_t>(k - 1)], t, true);
    }

    // The meshes in the resting pose: no bend, no waves, the jaw ramps as the flap toggle says; no
    // counter moves and nothing is drawn from the generator. The model sheet's and the tests' view.
    void DrawRestPose() {
        Tables t;
        for (const FishFill& fill : Fish::Fills())
            if (fill.kind == FishFill::kRamp)
                this->FillRamp(t[fill.table], fill.rows, SlopeOf(fill), fill.ramp);
        DrawPartsOf(t, false);
    }

private:
    void DrawPartsOf(const Tables& t, bool classSteps) {
        if (!this->m_visible && !Fish::kPartsTestVisible) return;
        for (const FishPart& part : Fish::Parts(this->m_variant)) EmitEntry(part, t, classSteps);
    }
    void EmitEntry(const FishPart& part, const Tables& t, bool classSteps) {
        if (part.step.op == FishMatrixStep::kClassStep) {
            if (classSteps) this->Self().ClassStep(part.step.id);
            return;
        }
        EmitFishPart(*this, part, t, Fish::MeshTables());
    }
    float SlopeOf(const FishFill& fill) const {
        return fill.ramp.slope != 0 ? fill.ramp.slope
                                    : this->m_waves[static_cast<std::size_t>(fill.block)].amplitude;
    }

    void RunFill(const FishFill& fill, float* table, int n) {
        Fish& f = this->Self();
        switch (fill.kind) {
            case FishFill::kSine:
                f.FillSine(this->m_waves[static_cast<std::size_t>(fill.block)], table, n, fill.sine);
                break;
            case FishFill::kRamp:
                f.FillRamp(table, n, SlopeOf(fill), fill.ramp);
                break;
            case FishFill::kTurn:
                f.TurnSegments(table, n, static_cast<float>(this->m_heading));
                break;
            case FishFill::kOwn:
                f.FillOwn(fill.wave, table, n);
                break;
        }
        if (fill.counts)
            f.StepFlapCounter(fill.shared ? fill.shared->value
                                          : this->m_waves[static_cast<std::size_t>(fill.counterBlock)].calls,
                              fill.counter);
    }
};
