#pragma once
// The plant kinds, one row each: how the tank makes and places the kind's objects, the pictures it
// binds, the pass that draws it and how, and how the model sheet and the plant dialog show it. Every
// place that walks the plant kinds walks this table (the scene set-up, the plant layer, the scene
// pass, the picture preload, the model sheet, the dialog's art): adding a kind is its class and one
// row in PlantKinds.cpp (see README.md).
//
// The rows stand in the order the tank makes the objects. Their constructors and placements draw
// from the shared random generator, so that order fixes every later random value; it is not the
// kinds' order, in which the passes draw them. Some rows serve no kind: scenery made and placed for
// its draws, never drawn. Some kinds draw objects another kind made (kind 6 draws kind 3's).
#include <array>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/PlantKindCount.h"
#include "models/scenery/SceneryBase.h"

struct Point3 {
    float x = 0, y = 0, z = 0;
};

// Which pass draws a kind.
enum class PlantPass {
    kNone,        // made and placed for its random draws, never drawn
    kPlantLayer,  // the plant layer in front of the scene
    kFloor,       // the scene pass, with the floor: shadowed, and only while the floor is shown
};

// A built-in picture a kind binds: a plant picture ("cao" n) or a creature's skin ("fish" n).
struct PlantPicture {
    enum Source { kPlant, kSkin };
    Source source = kPlant;
    int index = 0;
};

// What placing and compiling are given: the tank's bounds, and the names of the row's pictures (not
// uploaded for this: a list compiled with a picture bound only names it).
struct PlantSite {
    float xMin = 0, xMax = 0, yMin = 0, zMin = 0;
    std::array<unsigned, 3> textures{};
};

// The big plant's live tuning, which the tuning keys change while the program runs: degrees about x,
// y and z, and an offset added to its translation.
struct PlantTuning {
    float angleX = 0, angleY = 0, angleZ = 0;
    float offsetX = 0, offsetY = 0, offsetZ = 0;
};

// What a kind's drawing is given.
struct PlantDrawing {
    int count = 0;                       // the kind's count in the settings, as it stands
    std::array<unsigned, 3> textures{};  // the names of its pictures, uploaded when count > 0
    float yMin = 0, zMin = 0;            // the tank's floor and back, which positions count from
    int theme = 0;                       // the background theme
    unsigned untextured = 0;             // what a kind without a picture binds
    PlantTuning tuning;                  // the big plant's (kind 11's)
};

// The objects one row makes (one, or a group placed from a table), their positions, and the lists
// the set-up compiles from them, if any.
class CPlantObjects {
public:
    virtual ~CPlantObjects() = default;
    std::vector<Point3> m_pos;
    std::vector<unsigned> m_lists;
};

template <class T>
class TPlantObjects final : public CPlantObjects {
public:
    // Made in order: their constructors may draw.
    explicit TPlantObjects(int count) : m_objects(static_cast<std::size_t>(count)) {
        m_pos.resize(static_cast<std::size_t>(count));
    }
    std::vector<T> m_objects;
};

inline constexpr int kNoPlantKind = -1;

struct PlantKindOps {
    int kind = kNoPlantKind;  // kNoPlantKind: scenery no kind draws
    const char* className = "";
    PlantPass pass = PlantPass::kNone;
    // The pictures the kind binds, and how many of them.
    std::array<PlantPicture, 3> pictures{};
    int pictureCount = 0;
    // True: the pass binds the first picture before draw; false: draw binds what it needs itself.
    bool bindFirstPicture = true;
    // The kind whose objects draw uses (the kind itself unless it shares another's); its row makes them.
    int objectsOf = kNoPlantKind;
    // Makes the objects (null for a kind that draws another's).
    std::unique_ptr<CPlantObjects> (*make)() = nullptr;
    // The scene set-up, in row order: sizes and positions, before the creatures are made.
    void (*place)(CPlantObjects&, const PlantSite&) = nullptr;
    // The set-up's lists, in row order, after the creatures are made.
    void (*buildLists)(CPlantObjects&, const PlantSite&) = nullptr;
    // Before the first pass that shows the kind: compiles what the set-up left for later.
    void (*prepare)(CPlantObjects&) = nullptr;
    // The kind's copies at the current matrix, as its pass draws them (the picture already bound).
    void (*draw)(CPlantObjects&, const PlantDrawing&) = nullptr;

    // The model sheet and the plant dialog's picture: how the tank draws the kind, which picture shows
    // on the model (an index into pictures; -1: untextured), the object's own set-up for the sheet,
    // the kind at rest in the sheet's frame (z up) and one frame as its pass draws it (y up), both at
    // the origin. Null drawRestPose: the kind draws nothing and is left off.
    const char* caption = "";
    int sheetPicture = 0;
    void (*sheetSetUp)(CPlantObjects&) = nullptr;
    void (*drawRestPose)(CPlantObjects&) = nullptr;
    void (*drawSheetFrame)(CPlantObjects&) = nullptr;
};

// The rows, in the order the tank makes their objects.
std::span<const PlantKindOps> PlantRows();
// The row of a plant kind (0 .. kPlantKindCount - 1); null for any other number.
const PlantKindOps* PlantKindTable(int kind);
// The row that makes the objects a row draws.
const PlantKindOps& PlantObjectsRow(const PlantKindOps& row);

// Every row's objects, made in row order when the stock is made.
class CTankPlants {
public:
    CTankPlants();
    CTankPlants(const CTankPlants&) = delete;
    CTankPlants& operator=(const CTankPlants&) = delete;

    // The set-up's two steps, in row order; `site` gives each row the names of its pictures.
    template <class Site>
    void Place(Site&& site) {
        ForRows([&](const PlantKindOps& row, CPlantObjects& o) {
            if (row.place) row.place(o, site(row));
        });
    }
    template <class Site>
    void BuildLists(Site&& site) {
        ForRows([&](const PlantKindOps& row, CPlantObjects& o) {
            if (row.buildLists) row.buildLists(o, site(row));
        });
    }

    // The objects a row draws.
    CPlantObjects& ObjectsOf(const PlantKindOps& row);
    // The first made objects of class T (tests and tools reach a kind's object through it).
    template <class T>
    TPlantObjects<T>& Of() {
        for (auto& o : m_objects)
            if (auto* typed = dynamic_cast<TPlantObjects<T>*>(o.get())) return *typed;
        throw std::logic_error("no plant row makes this class");
    }
    template <class T>
    T& Object(int i = 0) {
        return Of<T>().m_objects.at(static_cast<std::size_t>(i));
    }
    template <class T>
    Point3& Position(int i = 0) {
        return Of<T>().m_pos.at(static_cast<std::size_t>(i));
    }

private:
    template <class Step>
    void ForRows(Step&& step) {
        const std::span<const PlantKindOps> rows = PlantRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (m_objects[i]) step(rows[i], *m_objects[i]);
    }
    // By row; null for a row that makes nothing.
    std::vector<std::unique_ptr<CPlantObjects>> m_objects;
};
