#pragma once
// The plants, rocks and decorations of the tank. Every object is a member of the view, placed and
// compiled at start-up and drawn at the origin of the current modelview matrix with the texture
// the caller has bound. Some constructors draw their own parameters from the shared random
// generator, so the order in which the view constructs them fixes every later random value.

#include "models/scenery/BladePlant.h"
#include "models/scenery/CrossPlant.h"
#include "models/scenery/LeafRingPlant.h"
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
