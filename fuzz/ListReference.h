#pragma once
// The two list targets' plain reading of a saved list, worked out row by row from the section's keys
// (each read as the section reader gives it, which settings_read holds to the plain dialect), for the
// list readers and saves to be held to:
// - a row is the list's prefix and a number as the list writes it; its key's first copy holds;
// - the count is the count key's first copy where it is a number not below zero, else the rows 0, 1,
//   2, ... up to the first the section does not hold;
// - an entry is a row below the count and below the reader's limit whose value is not empty;
// - the rows past the limit below the count that name something are counted, not read;
// - with a count taken from the rows, every row the section holds from the first missing one or from
//   the limit on (whichever comes first) is held: no save writes over it, the list's rows take the
//   numbers that hold none, and the count written names it; below that count, the rows that are
//   neither held nor the list's read as no entry.
#include <algorithm>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFile.h"
#include "formats/Slideshow.h"
#include "platform/IniFile.h"

namespace fuzz {

struct PlainList {
    platform::IniSectionValues section;  // every key of the section
    std::vector<int> rows;               // the rows the section holds, each once, in order
    bool countFromRows = false;
    long long count = 0;
    std::vector<std::string> entries;  // in row order
    std::vector<int> past;             // rows past the limit below the count that name something
    int beyond = 0;                    // rows at or past the count
    std::vector<int> held;             // with a count taken from the rows
};

// A count as the lists write one: blanks, a sign, at least one digit, and not below zero ("-0" is
// zero).
inline bool PlainIsCount(const std::optional<std::string>& value) {
    if (!value) return false;
    const std::string& v = *value;
    std::size_t i = 0;
    while (i < v.size() && (v[i] == ' ' || (v[i] >= '\t' && v[i] <= '\r'))) ++i;
    const bool negative = i < v.size() && v[i] == '-';
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
    if (i >= v.size() || v[i] < '0' || v[i] > '9') return false;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        if (negative && v[i] != '0') return false;
    return true;
}

// `dropNul`: an entry whose path holds a NUL byte is no entry (the music list leaves it out).
inline PlainList ReadPlainList(const std::string& path, const char* sectionName, const char* countKey,
                               const char* prefix, int limit, bool dropNul) {
    PlainList list;
    list.section = platform::IniReadSection(sectionName, path, [&](std::string_view key) {
        const int row = ListRowIndex(key, prefix, INT_MAX);
        if (row >= 0) list.rows.push_back(row);
        return true;
    });
    std::sort(list.rows.begin(), list.rows.end());
    list.rows.erase(std::unique(list.rows.begin(), list.rows.end()), list.rows.end());
    const auto value = [&](long long row) { return list.section.Get(prefix + std::to_string(row), ""); };

    const std::optional<std::string> count = list.section.Find(countKey);
    long long firstMissing = 0;
    while (firstMissing < static_cast<long long>(list.rows.size()) && list.rows[firstMissing] == firstMissing)
        ++firstMissing;
    list.countFromRows = !PlainIsCount(count);
    list.count = list.countFromRows ? firstMissing : LeadingInt(*count);
    for (long long row = 0; row < std::min<long long>(list.count, limit); ++row) {
        const std::string v = value(row);
        if (!v.empty() && !(dropNul && v.find('\0') != std::string::npos)) list.entries.push_back(v);
    }
    for (int row : list.rows) {
        if (row >= limit && row < list.count && !value(row).empty()) list.past.push_back(row);
        if (row >= list.count) ++list.beyond;
        if (list.countFromRows && row >= std::min<long long>(firstMissing, limit)) list.held.push_back(row);
    }
    return list;
}

// The numbers of a list's `n` rows as a save writes them: the first numbers that hold no row held.
inline std::vector<long long> PlainRowNumbers(const std::vector<int>& held, std::size_t n) {
    const std::set<long long> taken(held.begin(), held.end());
    std::vector<long long> numbers;
    for (long long row = 0; numbers.size() < n; ++row)
        if (!taken.count(row)) numbers.push_back(row);
    return numbers;
}

// The count a save of `n` rows writes.
inline long long PlainSavedCount(const PlainList& read, std::size_t n) {
    if (read.held.empty()) return static_cast<long long>(n + read.past.size());
    const std::vector<long long> numbers = PlainRowNumbers(read.held, n);
    return std::max(numbers.empty() ? 0 : numbers.back() + 1, static_cast<long long>(read.held.back()) + 1);
}

// Holds what a list reader gave (MusicListSettings, PictureListSettings) to the plain reading.
template <class ListSettings>
void CheckPlainRead(const ListSettings& read, const PlainList& plain) {
    FUZZ_CHECK(read.paths == plain.entries);
    FUZZ_CHECK(read.countUnusable == plain.countFromRows);
    FUZZ_CHECK(read.count == plain.count);
    FUZZ_CHECK(static_cast<std::size_t>(read.leftOut) == plain.past.size());
    FUZZ_CHECK(read.pastCount == plain.beyond);
    FUZZ_CHECK(read.held.Empty() == plain.held.empty());
    if (!plain.held.empty()) FUZZ_CHECK(read.held.Last() == plain.held.back());
}

// Holds a save of `paths` over the list read as `before` to the rules, `after` being the file read
// back: the count the rules give, the list's rows at the numbers that hold no row held, the rows past
// those read after them (closed up) while none is held, else every other row below the count empty,
// and every row held or past the count as it was.
inline void CheckPlainSave(const PlainList& before, const PlainList& after, const std::vector<std::string>& paths,
                           const char* countKey, const char* prefix) {
    const long long count = PlainSavedCount(before, paths.size());
    FUZZ_CHECK(LeadingInt(after.section.Get(countKey, "")) == std::min<long long>(count, INT_MAX));
    FUZZ_CHECK(!after.countFromRows);
    const std::vector<long long> numbers = PlainRowNumbers(before.held, paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        FUZZ_CHECK(after.section.Find(prefix + std::to_string(numbers[i])) ==
                   ReadBack(paths[i]));
    if (before.held.empty()) {
        for (std::size_t k = 0; k < std::min<std::size_t>(before.past.size(), 64); ++k)
            FUZZ_CHECK(after.section.Find(prefix + std::to_string(paths.size() + k)) ==
                       before.section.Find(prefix + std::to_string(before.past[k])));
    }
    if (!before.held.empty()) {
        const std::set<long long> listed(numbers.begin(), numbers.end());
        const std::set<int> held(before.held.begin(), before.held.end());
        int looked = 0;
        for (auto row = after.rows.begin(); row != after.rows.end() && *row < count && looked < 64; ++row)
            if (!listed.count(*row) && !held.count(*row)) {
                ++looked;
                FUZZ_CHECK(after.section.Get(prefix + std::to_string(*row), "") == "");
            }
    }
    for (std::size_t k = 0; k < std::min<std::size_t>(before.held.size(), 64); ++k) {
        const std::string key = prefix + std::to_string(before.held[k]);
        FUZZ_CHECK(after.section.Find(key) == before.section.Find(key));
    }
    int looked = 0;
    for (auto row = std::lower_bound(before.rows.begin(), before.rows.end(), count);
         row != before.rows.end() && looked < 64; ++row, ++looked) {
        const std::string key = prefix + std::to_string(*row);
        FUZZ_CHECK(after.section.Find(key) == before.section.Find(key));
    }
}

}  // namespace fuzz
