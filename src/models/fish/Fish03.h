#pragma once
// CFish03: the fish of creature kind 3, a short, deep and thin fish with a tall dorsal fin, a deep anal
// fin, long thread-like pelvic fins below and a fan tail. Its mouth opens and closes on a rhythm of its
// own; its eyes tremble with the sway.
//
// It swims, turns, wanders and keeps in its box as every fish does. The game also keeps one hidden
// fish of this class behind the camera while kind 0 is empty; that one never gets a swim box.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish03 : public CFishClass<CFish03> {
public:
    static constexpr int kSegments = 16;

    // Bend-wave blocks.
    enum Wave : int { kBodyWave, kUpperJaw, kLowerJaw, kDorsal, kPectoral, kPelvic, kAnal, kTailFin };
    // The bend tables of a pass.
    enum Table : int {
        kLowerJawT,
        kUpperJawT,
        kSegmentsT,
        kBodyT,
        kDorsalT,
        kPectoralT,
        kPelvicT,
        kAnalT,
        kTailFinT
    };

    CFish03();

    // As every fish's, and it also clears the wall code, so a fish that held still at a side wall
    // swims on.
    void SetSwimBox(float xMin, float xMax, float yTop, float yBottom, float zNear, float zFar);
    // Every fish of this kind leaves the current colour white behind it.
    void BeginPass() { CurrentDrawSink().Color(1, 1, 1); }

    // The class's data: body, lower jaw, upper jaw, dorsal fin, pectoral fin, pelvic fin, anal fin, tail
    // fin, head pair (the mirrors reuse their tables); its fills and parts; its skin "fish3".
    FISH_CLASS_DATA_ACCESSORS();
};
