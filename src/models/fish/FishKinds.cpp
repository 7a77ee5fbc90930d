/*
 * Maps creature kinds to the operations of the fish class behind them. A constant list pairs class
 * names with kinds, and a table of 100 slots, built on first use, holds a pointer to the
 * operations for each kind listed there. Kind lookups read that table, while name lookups read
 * only the constant list and so never cause it to be built. The scoped override writes into the
 * same shared table, so its effect is seen by every later kind lookup until its destructor puts
 * the old pointers back.
 */
#include "models/fish/FishKinds.h"

#include "models/fish/Fish00.h"
#include "models/fish/Fish01.h"
#include "models/fish/Fish02.h"
#include "models/fish/Fish03.h"
#include "models/fish/Fish04.h"
#include "models/fish/Fish05.h"
#include "models/fish/DrawlessFishClasses.h"
#include "models/fish/Fish06.h"
#include "models/fish/Fish07.h"
#include "models/fish/Fish08.h"
#include "models/fish/Fish09.h"
#include "models/fish/Fish10.h"
#include "models/fish/Fish11.h"
#include "models/fish/Fish12.h"
#include "models/fish/Fish13.h"
#include "models/fish/Fish14.h"
#include "models/fish/Fish16.h"
#include "models/fish/Fish17.h"
#include "models/fish/Fish19.h"
#include "models/fish/Fish20.h"
#include "models/fish/Fish21.h"
#include "models/fish/Fish22.h"
#include "models/fish/Fish23.h"
#include "models/fish/Fish24.h"
#include "models/fish/Fish18.h"
#include "models/fish/Fish15.h"
#include "models/fish/UnfilledKindFish.h"

#include <array>
#include <cstring>

namespace {

// Which class each kind's array holds. Two kinds of one class have two arrays; the kinds missing here
// have none. Only the kinds below kCreatureKindCount are ever filled.
struct ClassKinds {
    const char* className;
    // Seven entries fit the longest row, CFish02's six kinds plus the -1. Shorter rows are padded
    // with zeros after the -1, so {5, -1} is stored as 5, -1, 0, 0, 0, 0, 0, and a loop that ran
    // past the -1 would take kind 0 for one of the row's own.
    int kinds[7];  // ends at the first -1
};

// No kind stands in two rows, so the order in which classes are filled cannot change the table.
// Each kind must stay below kFishKindSlots, because FillClass indexes with it unchecked.
constexpr ClassKinds kClassKinds[] = {
    {"CFish00", {0, -1}},
    {"CFish01", {1, 50, 52, 53, -1}},
    {"CFish02", {2, 60, 61, 62, 63, 64, -1}},
    {"CFish03", {3, 65, 66, -1}},
    {"CFish04", {4, 67, 68, -1}},
    {"CFish05", {5, -1}},
    {"CFish06", {6, 43, 59, -1}},
    {"CFish07", {7, 44, 54, 55, -1}},
    {"CFish08", {8, 40, -1}},
    {"CFish09", {9, 41, -1}},
    {"CFish10", {10, 95, 96, -1}},
    {"CFish11", {11, -1}},
    {"CFish12", {12, 98, -1}},
    {"CFish13", {13, 92, 93, -1}},
    {"CFish14", {14, -1}},
    {"CFish15", {15, 90, 91, -1}},
    {"CFish16", {16, 94, -1}},
    {"CFish17", {17, -1}},
    {"CFish18", {18, -1}},
    {"CFish19", {19, 97, -1}},
    {"CFish20", {20, 75, 76, 77, -1}},
    {"CFish21", {21, -1}},
    {"CFish22", {22, -1}},
    {"CFish23", {23, 71, 72, 73, 74, -1}},
    {"CFish24", {24, -1}},
    {"CFish25", {25, -1}},
    {"CFish27", {27, 51, -1}},
    {"CFish28", {28, -1}},
    {"CFish29", {29, -1}},
    {"CFish30", {30, -1}},
    {"CFish31", {31, 45, -1}},
    {"CFish32", {32, 47, 58, -1}},
    {"CFish33", {33, 48, 69, 70, -1}},
    {"CFish34", {34, 49, -1}},
    {"CFish37", {37, 42, 56, 57, -1}},
    {"CFish39", {39, 46, -1}},
    {"CFish86", {86, 99, -1}},
    {"CFish87", {87, -1}},
};

using Table = std::array<const FishKindOps*, kFishKindSlots>;

// Compares names by their text, case included; null and unknown names both give null.
const ClassKinds* FindClass(const char* className) {
    if (!className) return nullptr;
    for (const ClassKinds& c : kClassKinds)
        if (std::strcmp(c.className, className) == 0) return &c;
    return nullptr;
}

// Points every kind of the class at ops; returns how many kinds that was.
int FillClass(Table& table, const char* className, const FishKindOps* ops) {
    // An unknown name leaves the table untouched and counts 0; "CFish03" sets slots 3, 65 and 66
    // and returns 3.
    const ClassKinds* c = FindClass(className);
    if (!c) return 0;
    int count = 0;
    for (int kind : c->kinds) {
        if (kind < 0) break;
        table[kind] = ops;
        ++count;
    }
    return count;
}

template <class T>
void Fill(Table& table, const char* className) {
    // The stored address stays valid for the whole run, since kFishOps<T> is a constant with
    // static storage. The count is dropped, so a name without a row in kClassKinds fills nothing
    // and gives no sign of it.
    FillClass(table, className, &kFishOps<T>);
}

Table& KindTable() {
    // Initialised once, on the first call, even if several threads arrive together. The slots
    // start out null, which is what kinds without a class keep.
    static Table table = [] {
        Table t{};
        // The built fish classes, one line each, e.g.  Fill<CFish03>(t, "CFish03");
        Fill<CFish00>(t, "CFish00");
        Fill<CFish01>(t, "CFish01");
        Fill<CFish02>(t, "CFish02");
        Fill<CFish03>(t, "CFish03");
        Fill<CFish04>(t, "CFish04");
        Fill<CFish05>(t, "CFish05");
        Fill<CFish06>(t, "CFish06");
        Fill<CFish07>(t, "CFish07");
        Fill<CFish08>(t, "CFish08");
        Fill<CFish09>(t, "CFish09");
        Fill<CFish12>(t, "CFish12");
        Fill<CFish13>(t, "CFish13");
        Fill<CFish14>(t, "CFish14");
        Fill<CFish10>(t, "CFish10");
        Fill<CFish11>(t, "CFish11");
        Fill<CFish16>(t, "CFish16");
        Fill<CFish17>(t, "CFish17");
        Fill<CFish19>(t, "CFish19");
        Fill<CFish20>(t, "CFish20");
        Fill<CFish21>(t, "CFish21");
        Fill<CFish22>(t, "CFish22");
        Fill<CFish23>(t, "CFish23");
        Fill<CFish24>(t, "CFish24");
        Fill<CFish18>(t, "CFish18");
        Fill<CFish15>(t, "CFish15");
        Fill<CFish25>(t, "CFish25");
        Fill<CFish27>(t, "CFish27");
        Fill<CFish28>(t, "CFish28");
        Fill<CFish29>(t, "CFish29");
        Fill<CFish30>(t, "CFish30");
        Fill<CFish31>(t, "CFish31");
        Fill<CFish32>(t, "CFish32");
        Fill<CFish33>(t, "CFish33");
        Fill<CFish34>(t, "CFish34");
        Fill<CFish37>(t, "CFish37");
        Fill<CFish39>(t, "CFish39");
        Fill<CFish86>(t, "CFish86");
        Fill<CFish87>(t, "CFish87");
        return t;
    }();
    return table;
}

}  // namespace

const FishKindOps* FishKindTable(int kind) {
    // The array's own indexing checks no bounds, so out-of-range kinds are turned away here.
    if (kind < 0 || kind >= kFishKindSlots) return nullptr;
    return KindTable()[kind];
}

const char* FishKindClassName(int kind) {
    for (const ClassKinds& c : kClassKinds)
        for (int k : c.kinds) {
            // Stopping before the comparison also keeps a kind of -1 from matching the end mark.
            if (k < 0) break;
            if (k == kind) return c.className;
        }
    return nullptr;
}

ScopedFishClassOps::ScopedFishClassOps(const char* className, const FishKindOps& ops) {
    Table& table = KindTable();
    // The whole table is saved before the fill, so the destructor needs no record of which kinds
    // changed. Only the address of ops is stored, so ops must outlive this object.
    for (int k = 0; k < kFishKindSlots; ++k) m_previous[k] = table[k];
    m_count = FillClass(table, className, &ops);
}

ScopedFishClassOps::~ScopedFishClassOps() {
    Table& table = KindTable();
    // Every slot goes back, not just the class's own, so nested overrides must end in the reverse
    // order of their creation.
    for (int k = 0; k < kFishKindSlots; ++k) table[k] = m_previous[k];
}
