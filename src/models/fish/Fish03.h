#pragma once
// CFish03: the fish of creature kind 3, a short, deep and thin fish with a tall dorsal fin, a deep anal
// fin, long thread-like pelvic fins below and a fan tail. Its mouth opens and closes on a rhythm of its
// own; its eyes tremble with the sway.
//
// It swims, turns, wanders and keeps in its box as every fish does. The game also keeps one hidden
// fish of this class behind the camera while kind 0 is empty; that one never gets a swim box.
#include <span>
#include <vector>

#include "models/mesh/MeshBuilder.h"
#include "sim/FishBase.h"

class CFish03 : public CFishBase {
public:
    static constexpr int kSegments = 16;

    // Bend-wave blocks.
    enum Wave : int { kBodyWave, kUpperJaw, kLowerJaw, kDorsal, kPectoral, kPelvic, kAnal, kTailFin };

    // The bend tables of one pass.
    struct Tables {
        float lowerJaw[5] = {};
        float upperJaw[6] = {};
        float segments[16] = {};
        float body[16] = {};
        float dorsal[10] = {};
        float pectoral[7] = {};
        float pelvic[8] = {};
        float anal[8] = {};
        float tailFin[15] = {};
    };

    CFish03();
    ~CFish03() override = default;

    // --- What the game calls ---
    // As every fish's, and it also clears the wall code, so a fish that held still at a side wall
    // swims on.
    void SetSwimBox(float xMin, float xMax, float yTop, float yBottom, float zNear, float zFar);
    // One pass; the game always passes variant 0.
    void Draw(int variant);

    // --- Steps of a pass ---
    void FillTables(Tables& t);

    // Bend-wave fills.
    void Wave1(float* table, int n);  // lower jaw: falling ramp
    void Wave2(float* table, int n);  // upper jaw: falling ramp, then its counter flips the mouth
    void Wave3(float* table, int n);  // body: the tail form
    void Wave4(float* table, int n);  // dorsal: rising sine
    void Wave5(float* table, int n);  // pectoral: sine
    void Wave6(float* table, int n);  // pelvic: rising sine
    void Wave7(float* table, int n);  // anal: rising sine
    void Wave8(float* table, int n);  // tail fin: sine x 0.1

    // The twelve meshes, in drawing order.
    void DrawParts(const Tables& t);
    // The meshes in the resting pose (no bend, no waves, mouth as the flap toggle says), without any
    // matrix change and without moving: the model sheet's and the tests' view of the model.
    void DrawRestPose();

    // The vertex tables, one per distinct mesh (the mirrors of parts 5, 7 and 11 reuse their tables):
    // body, lower jaw, upper jaw, dorsal fin, pectoral fin, pelvic fin, anal fin, tail fin, head pair.
    static const std::vector<mesh::MeshTable>& MeshTables();
    // Where the meshes read their paint in the skin "fish3".
    static std::span<const mesh::SkinRegion> SkinLayout();

private:
    void DrawPart1(const Tables& t);
    void DrawPart2(const Tables& t);
    void DrawPart3(const Tables& t);
    void DrawPart4(const Tables& t);
    void DrawPart5(const Tables& t);
    void DrawPart6(const Tables& t);
    void DrawPart7(const Tables& t);
    void DrawPart8(const Tables& t);
    void DrawPart9(const Tables& t);
    void DrawPart10(const Tables& t);
    void DrawPart11(const Tables& t);
    void DrawPart12(const Tables& t);
};
