#pragma once
// The per-kind table: from a creature kind (0..99) to the operations of the fish class its array
// holds. The view calls every class through it; an entry is null while its class is not built (and
// for the kinds that name no array at all).
//
// Adding a built class is one line in models/fish/FishKinds.cpp:  Fill<CFish03>(table, "CFish03");
//
// A class without a Draw is state-only: its entry has no draw operation. The view still builds its
// objects, so their constructors take their random numbers where the finished class will, but keeps
// them out of the tank.
#include <memory>
#include <span>
#include <type_traits>

#include "settings/FishKindCount.h"
#include "models/mesh/MeshBuilder.h"
#include "sim/FishBase.h"

inline constexpr int kFishKindSlots = 100;
// The floor of the predator's swim box (its kind is kPredatorFishKind): it spawns and rests below
// the other fish.
inline constexpr float kPredatorFloor = -30.5f;

struct FishKindOps {
    // A new fish with its start values (and its constructor's random draws).
    std::unique_ptr<CFishBase> (*create)();
    void (*setSwimBox)(CFishBase& fish, float xMin, float xMax, float yTop, float yBottom, float zNear,
                       float zFar);
    // One pass: draws the fish at the current origin and moves it. The cursor reaches only the classes
    // whose Draw takes it; the others get their variant 0 or no argument. Null for a state-only class.
    void (*draw)(CFishBase& fish, int cursorX, int cursorY);
    void (*setAttracted)(CFishBase& fish, bool on);
    void (*changePitch)(CFishBase& fish, float angle, bool up, int mode);
    int (*turnHeading)(CFishBase& fish, float angle, bool up, int mode);
    void (*speedStep)(CFishBase& fish, float step, float target);
    bool (*inDepthBand)(CFishBase& fish);
    void (*changeSize)(CFishBase& fish, float step, bool grow);
    void (*drawPickQuad)(CFishBase& fish);
    // For the model sheet and the tests: the meshes in their resting pose, and where they read their
    // skin; null for a class that draws nothing.
    void (*drawRestPose)(CFishBase& fish);
    std::span<const mesh::SkinRegion> (*skinLayout)();
    // Builds the class's mesh tables now (they are kept): any thread may call it, so start-up can
    // build them beside other work; null for a class without tables.
    void (*buildTables)();
};

// Whether class T has a Draw the turn pass can call (with the cursor, a variant or no argument).
template <class T>
constexpr bool FishClassDraws() {
    if constexpr (requires(T & t, int a) { t.Draw(a, a); }) return true;
    if constexpr (requires(T & t, int a) { t.Draw(a); }) return true;
    if constexpr (requires(T & t) { t.Draw(); }) return true;
    return false;
}

// The operations of class T, each calling T's own operation of that name (the class's own when it
// hides the base's).
template <class T>
constexpr FishKindOps MakeFishOps() {
    static_assert(std::is_base_of_v<CFishBase, T>);
    FishKindOps ops{};
    ops.create = []() -> std::unique_ptr<CFishBase> { return std::make_unique<T>(); };
    ops.setSwimBox = [](CFishBase& f, float xMin, float xMax, float yTop, float yBottom, float zNear,
                        float zFar) {
        static_cast<T&>(f).SetSwimBox(xMin, xMax, yTop, yBottom, zNear, zFar);
    };
    // A class without a Draw (the kinds above 24, and a class whose Draw is still to come) draws
    // nothing: its entry has no draw.
    if constexpr (FishClassDraws<T>()) {
        ops.draw = [](CFishBase& f, int cursorX, int cursorY) {
            T& fish = static_cast<T&>(f);
            if constexpr (requires(T & t, int a) { t.Draw(a, a); })
                fish.Draw(cursorX, cursorY);
            else if constexpr (requires(T & t, int a) { t.Draw(a); })
                fish.Draw(0);
            else
                fish.Draw();
        };
    }
    ops.setAttracted = [](CFishBase& f, bool on) { static_cast<T&>(f).SetAttracted(on); };
    ops.changePitch = [](CFishBase& f, float angle, bool up, int mode) {
        static_cast<T&>(f).ChangePitch(angle, up, mode);
    };
    ops.turnHeading = [](CFishBase& f, float angle, bool up, int mode) -> int {
        T& fish = static_cast<T&>(f);
        if constexpr (std::is_void_v<decltype(fish.TurnHeading(angle, up, mode))>) {
            fish.TurnHeading(angle, up, mode);
            return fish.m_heading;
        } else {
            return fish.TurnHeading(angle, up, mode);
        }
    };
    ops.speedStep = [](CFishBase& f, float step, float target) {
        static_cast<T&>(f).SpeedStep(step, target);
    };
    ops.inDepthBand = [](CFishBase& f) -> bool { return static_cast<T&>(f).InDepthBand(); };
    ops.changeSize = [](CFishBase& f, float step, bool grow) { static_cast<T&>(f).ChangeSize(step, grow); };
    ops.drawPickQuad = [](CFishBase& f) { static_cast<T&>(f).DrawPickQuad(); };
    if constexpr (requires(T & t) { t.DrawRestPose(); })
        ops.drawRestPose = [](CFishBase& f) { static_cast<T&>(f).DrawRestPose(); };
    if constexpr (requires { T::SkinLayout(); }) ops.skinLayout = [] { return T::SkinLayout(); };
    if constexpr (requires { T::MeshTables(); }) ops.buildTables = [] { (void)T::MeshTables(); };
    return ops;
}

// One table of operations per class, shared by all its kinds.
template <class T>
inline constexpr FishKindOps kFishOps = MakeFishOps<T>();

// The operations of the class that kind's array holds; null when the kind is out of range, names no
// array, or its class is not built yet.
const FishKindOps* FishKindTable(int kind);

// The kind's class is built but draws nothing yet: its fish are made and kept out of the tank.
inline bool FishKindIsStateOnly(int kind) {
    const FishKindOps* ops = FishKindTable(kind);
    return ops && !ops->draw;
}

// The name of the class whose objects the kind's array holds ("CFish03" for kinds 3, 65 and 66);
// null for the kinds that name no array (26, 35, 36, 38, 78..85, 88, 89) and out of range.
const char* FishKindClassName(int kind);
inline bool FishKindHasArray(int kind) {
    return FishKindClassName(kind) != nullptr;
}

// Tests: fills every kind of a class with other operations (a stand-in class) and restores the
// previous entries when it goes out of scope.
class ScopedFishClassOps {
public:
    ScopedFishClassOps(const char* className, const FishKindOps& ops);
    ~ScopedFishClassOps();
    ScopedFishClassOps(const ScopedFishClassOps&) = delete;
    ScopedFishClassOps& operator=(const ScopedFishClassOps&) = delete;

    // Kinds filled (0 for an unknown class name).
    int KindCount() const { return m_count; }

private:
    const FishKindOps* m_previous[kFishKindSlots];
    int m_count = 0;
};
