/*
 * Keeps one count per kind for the fish and plant dialogs, lets clicks, buttons and keys edit the
 * counts, and moves them between the settings file and the running settings. What differs between
 * the dialogs sits in two parameter tables, which the class holds by reference, so a table must
 * outlive its grid. Load fills the counts through SetCounts, which cuts them to the limits;
 * editing then acts on the selected kind. Save and ApplyTo pass the result on independently of
 * each other. The selection is -1 or a valid kind, and Add and Delete rely on that when they index
 * the counts.
 */
#include "formats/CountGrid.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Random.h"
#include "settings/Settings.h"

namespace {

const std::int32_t* TankFishCounts(const AquariumSettings& settings) {
    return settings.fishCount;
}
const std::int32_t* TankPlantCounts(const AquariumSettings& settings) {
    return settings.plantCount;
}

}  // namespace

// Filled by position, so the order must follow the fields of CountGridParams.
const CountGridParams kFishGrid{"Quelvane - Fish Settings",
                                kCreatureKindCount,
                                129,
                                "Fish Number",
                                "Fish",
                                false,
                                kMaxKindCount,
                                13,
                                ApplyFishCounts,
                                TankFishCounts};

// The scene holds one object for most plant kinds, so a kind is present or absent.
const CountGridParams kPlantGrid{"Quelvane - Plants Settings",
                                 kPlantKindCount,
                                 269,
                                 "Plants Number",
                                 "Plants",
                                 true,
                                 1,
                                 18,
                                 ApplyPlantCounts,
                                 TankPlantCounts};

int LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // One sign at most is taken: "--5" stops at the second sign and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping after each digit keeps the next multiplication inside a long long however long
        // the text is. The cap is one above INT_MAX so that "-2147483648" still comes out as
        // INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

CCountGrid::CCountGrid(const CountGridParams& params) : m_params(params) {}

// Kinds fill the grid row by row. Kind 7 is column 2 of row 1, so its cell runs from 202, 122 to
// 302, 212.
GridCell CCountGrid::Cell(int kind) {
    const int left = kGridLeft + kGridCellWidth * (kind % kGridColumns);
    const int top = kGridTop + kGridCellHeight * (kind / kGridColumns);
    return {left, top, left + kGridCellWidth, top + kGridCellHeight};
}

int CCountGrid::KindAt(int x, int y) const {
    for (int k = 0; k < Kinds(); ++k)
        if (Cell(k).Contains(x, y)) return k;
    return -1;
}

// The array is sized for the larger dialog, so only this grid's own kinds are summed.
int CCountGrid::Total() const {
    return std::accumulate(m_counts.begin(), m_counts.begin() + Kinds(), 0);
}

void CCountGrid::Select(int x, int y) {
    m_selected = KindAt(x, y);
}

void CCountGrid::SelectKind(int kind) {
    m_selected = kind >= 0 && kind < Kinds() ? kind : -1;
}

bool CCountGrid::Add() {
    if (m_selected < 0) return false;
    std::int32_t& n = m_counts[m_selected];
    if (m_params.addMakesPresent) {
        if (n != 0) return false;
        n = 1;
        return true;
    }
    // The limit is on all kinds together, so a kind with few creatures is refused too once the
    // total is 50.
    if (Total() >= kGridTotalLimit) return false;
    const std::int32_t before = n;
    n = std::min(n + 1, kGridTotalLimit);
    return n != before;
}

bool CCountGrid::Delete() {
    if (m_selected < 0) return false;
    std::int32_t& n = m_counts[m_selected];
    const std::int32_t before = n;
    n = std::max(n - 1, 0);
    return n != before;
}

bool CCountGrid::Random() {
    for (int k = 0; k < Kinds(); ++k) m_counts[k] = platform::Rand() % 2;
    m_selected = -1;
    // The old counts are not compared, so a draw that repeats them still reports a change.
    return true;
}

bool CCountGrid::Clear() {
    // No count goes below 0, so a total of 0 means that every kind is 0 already.
    const bool changed = Total() != 0;
    std::fill(m_counts.begin(), m_counts.end(), 0);
    return changed;
}

bool CCountGrid::Key(GridKey key) {
    const int last = Kinds() - 1;
    // With nothing selected this is -1, which fails the lower bound of each arrow below.
    const int s = m_selected;
    switch (key) {
        case GridKey::kA:
            Add();
            return true;
        case GridKey::kD:
            Delete();
            return true;
        case GridKey::kR:
            Random();
            return true;
        case GridKey::kC:
            Clear();
            return true;
        // Rows do not wrap, and an arrow that would leave the grid stays put.
        case GridKey::kLeft:
            // Moves by kind number: from kind 5, the first cell of the second row, it goes to kind
            // 4.
            if (s >= 1 && s <= last) m_selected = s - 1;
            return true;
        case GridKey::kRight:
            if (s >= 0 && s <= last - 1) m_selected = s + 1;
            return true;
        case GridKey::kUp:
            if (s >= kGridColumns && s <= last) m_selected = s - kGridColumns;
            return true;
        case GridKey::kDown:
            // With 12 kinds the last is 11: kind 6 moves down to 11, while kind 7 stays because 12
            // does not exist.
            if (s >= 0 && s <= last - kGridColumns) m_selected = s + kGridColumns;
            return true;
        case GridKey::kOther:
            break;
    }
    return false;
}

std::string CCountGrid::KeyName(int kind) const {
    return m_params.keyPrefix + std::to_string(kind);
}

// Needs at least Kinds() values. Where the kind limit allows them, fish counts of 30, 15 and 10
// become 30, 15 and 5, and later kinds get 0.
void CCountGrid::SetCounts(const std::int32_t* counts) {
    int room = kGridTotalLimit;
    for (int k = 0; k < Kinds(); ++k) {
        int n = std::clamp<int>(counts[k], 0, m_params.kindLimit);
        if (!m_params.addMakesPresent) {
            n = std::min(n, room);
            room -= n;
        }
        m_counts[k] = n;
    }
}

void CCountGrid::Load(const std::string& path, const AquariumSettings& settings) {
    std::array<std::int32_t, kGridMaxKinds> read{};
    bool any = false;
    // A key that is there but empty reads 0, as a missing one does; only a section with none of its
    // keys counts as never saved. The file is read once, however long it is.
    const platform::IniSectionValues section = ReadSettingsSection(m_params.section, path);
    for (int k = 0; k < Kinds(); ++k) {
        const std::optional<std::string> value = section.Find(KeyName(k));
        if (!value) continue;
        any = true;
        read[k] = LeadingNumber(*value);
    }
    // The settings' own counts pass through the same cuts as those from the file.
    SetCounts(any ? read.data() : m_params.tankCounts(settings));
}

bool CCountGrid::Save(const std::string& path) const {
    // All kinds in one atomic rewrite: a crash never leaves some counts old and some new.
    std::vector<std::string> keys, values;
    std::vector<platform::IniEntry> entries;
    for (int k = 0; k < Kinds(); ++k) {
        keys.push_back(KeyName(k));
        values.push_back(std::to_string(m_counts[k]));
    }
    // Built only once both vectors have stopped growing: if an entry merely refers to its strings,
    // a later push_back could move them away.
    for (int k = 0; k < Kinds(); ++k) entries.push_back({keys[k], values[k]});
    return SaveSettingsSection(m_params.section, entries, path);
}

void CCountGrid::ApplyTo(AquariumSettings& settings) const {
    m_params.apply(settings, m_counts.data());
}
