#pragma once
// The plants, rocks and decorations of the tank. Every object is a member of the view, placed and
// compiled at start-up and drawn at the origin of the current modelview matrix with the texture
// the caller has bound. Some constructors draw their own parameters from the shared random
// generator, so the order in which the view constructs them fixes every later random value.
//
// Classes whose meshes are not authored yet draw nothing; their constructors already take their
// random numbers, so the sequence every later user sees is already the final one.

#include "models/scenery/BladePlant.h"
#include "models/scenery/CrossPlant.h"
#include "models/scenery/Plant00.h"
#include "models/scenery/Plant01.h"
#include "models/scenery/Plant02.h"
#include "models/scenery/Plant03.h"
#include "models/scenery/Plant05.h"
#include "models/scenery/Plant07.h"
#include "models/scenery/Plant11.h"
#include "models/scenery/Plant13.h"
#include "models/scenery/Plant16.h"
#include "models/scenery/SceneryBase.h"
#include "models/scenery/TableMesh.h"

// A scenery class that takes N random numbers when it is constructed.
template <int N>
class CRandomSeeded {
public:
    CRandomSeeded();
    static constexpr int kDraws = N;
    int m_draws[N];
};

class CLeafRingPlant : public CRandomSeeded<8> {
public:
    SceneryScale m_scale;
    // Loads "KikuM0.mp_0.bmp" from the working directory; an unreadable file leaves the texture
    // without an image.
    bool InitGL();
    unsigned m_texture = 0;
};
