#pragma once
// The plants, rocks and decorations of the tank. The rows of the plant kinds' table (PlantKinds.h)
// make, place and compile them at start-up; each is drawn at the origin of the current modelview
// matrix with the texture the caller has bound. Some constructors draw their own parameters from the
// shared random generator, so the order of the rows fixes every later random value.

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
#include "models/scenery/PlantKinds.h"
#include "models/scenery/SceneryBase.h"
#include "models/scenery/TableMesh.h"
