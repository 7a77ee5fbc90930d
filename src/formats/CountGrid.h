#pragma once
// The count grid behind the fish and the plant settings dialogs, without any widget: one count per
// kind in a grid of 100 x 90 pixel cells, a selected cell, the operations of the buttons, keys and
// wheel, and the settings-file section the counts live in. The two dialogs differ only in the
// parameters below.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "settings/FishKindCount.h"
#include "settings/PlantKindCount.h"

struct AquariumSettings;

// The most cells a grid has: one per kind of the larger of the two dialogs.
inline constexpr int kGridMaxKinds = std::max(kCreatureKindCount, kPlantKindCount);
inline constexpr int kGridColumns = 5;
inline constexpr int kGridCellWidth = 100;
inline constexpr int kGridCellHeight = 90;
inline constexpr int kGridLeft = 2;
inline constexpr int kGridTop = 32;
inline constexpr int kGridTotalLimit = 50;

// The rows of cells a grid of `kinds` cells takes.
constexpr int GridRows(int kinds) {
    return (kinds + kGridColumns - 1) / kGridColumns;
}

struct CountGridParams {
    const char* caption;    // window title
    int kinds;              // cells, kinds 0..kinds-1
    int bitmapId;           // the background picture of the grid
    const char* section;    // section of the settings file
    const char* keyPrefix;  // key = prefix followed by the kind number
    // Add: +1 while the total is below kGridTotalLimit (kind at most kGridTotalLimit), or (when set)
    // only 0 becomes 1.
    bool addMakesPresent;
    // The largest count one kind can hold in the tank; counts read from the file are cut to it.
    int kindLimit;
    // How far the web link's top lies above the buttons' top, in dialog units. The buttons lie under
    // the larger grid's last row, so both dialogs keep one size.
    int linkAboveButtons;
    // The hand-over of the counts to the settings (which tell the tank between frames), and the
    // counts the settings hold now.
    void (*apply)(AquariumSettings& settings, const std::int32_t* counts);
    const std::int32_t* (*tankCounts)(const AquariumSettings& settings);
};

// "Quelvane - Fish Settings": every creature kind, at most 50 creatures in all.
extern const CountGridParams kFishGrid;
// "Quelvane - Plants Settings": every plant kind, each present or absent.
extern const CountGridParams kPlantGrid;

struct GridCell {
    int left, top, right, bottom;  // client pixels, right and bottom exclusive
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

enum class GridKey { kA, kD, kR, kC, kLeft, kRight, kUp, kDown, kOther };

// The leading decimal number of a settings value ("12abc" is 12, "abc" and "" are 0, blanks first
// are skipped, a sign is taken), saturated to the range of an int instead of overflowing.
int LeadingNumber(const std::string& text);

class CCountGrid {
public:
    explicit CCountGrid(const CountGridParams& params);

    const CountGridParams& Params() const { return m_params; }
    int Kinds() const { return m_params.kinds; }

    static GridCell Cell(int kind);
    // The kind whose cell holds the point, or -1.
    int KindAt(int x, int y) const;

    int Selected() const { return m_selected; }
    int Count(int kind) const { return kind >= 0 && kind < Kinds() ? m_counts[kind] : 0; }
    const std::int32_t* Counts() const { return m_counts.data(); }
    int Total() const;

    // A left press: selects the cell under the point, or nothing when no cell holds it.
    void Select(int x, int y);
    void SelectKind(int kind);
    // Each returns whether a count or the selection changed.
    bool Add();
    bool Delete();
    bool Random();  // every kind 0 or 1 from the program's generator, selection emptied
    bool Clear();   // every kind 0, selection kept
    // A key of the grid's table acts and is consumed (true); an arrow that cannot move is consumed
    // too. Any other key is not consumed.
    bool Key(GridKey key);

    // The section of the settings file at path. A file without any key of the section starts from
    // the counts `settings` hold. Every count is cut to 0..kindLimit, and the fish to 50 in all
    // (kinds in order keep theirs while the total allows).
    void Load(const std::string& path, const AquariumSettings& settings);
    // Every key written in kind order as "%d". False when the file could not be written (said once
    // by the settings' saving).
    bool Save(const std::string& path) const;
    // The counts handed to `settings`, whatever the file took.
    void ApplyTo(AquariumSettings& settings) const;

    // Key name of a kind: prefix and number.
    std::string KeyName(int kind) const;

private:
    void SetCounts(const std::int32_t* counts);

    const CountGridParams& m_params;
    int m_selected = -1;
    std::array<std::int32_t, kGridMaxKinds> m_counts{};
};
