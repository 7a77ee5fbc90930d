#include "platform/IniFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <unordered_map>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

// The file is kept as raw bytes; parsing only records where each line's parts are, so that a
// rewrite can splice the new text in and leave every other byte where it was.
struct Line {
    enum Kind { kOther, kSection, kKey };
    size_t begin = 0;  // first byte of the line
    size_t end = 0;    // one past its last byte, before the line break ("\n", "\r\n" or a lone "\r")
    size_t next = 0;   // first byte of the following line
    Kind kind = kOther;
    std::string_view name;  // section or key name, trimmed
    size_t afterEq = 0;     // keys: the byte after '='
    size_t valueBegin = 0;  // keys: first byte of the value, after '=' and the blanks that follow
};

std::string_view TrimLeft(std::string_view s) {
    size_t i = s.find_first_not_of(" \t");
    return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    size_t i = s.find_last_not_of(" \t");
    return i == std::string_view::npos ? std::string_view() : s.substr(0, i + 1);
}

std::string LowerCase(std::string_view s) {
    std::string lower(s);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::vector<Line> ParseLines(std::string_view text) {
    std::vector<Line> lines;
    size_t pos = 0;
    // A UTF-8 byte order mark is kept in the file but must not hide the first header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        // A lone CR ends a line too: an editor that wrote one would otherwise leave it glued to the
        // value, and a later write would split that line differently from how it was read.
        size_t br = text.find_first_of("\r\n", pos);
        if (br == std::string_view::npos) {
            line.end = line.next = text.size();
        } else {
            line.end = br;
            line.next = (text[br] == '\r' && br + 1 < text.size() && text[br + 1] == '\n') ? br + 2 : br + 1;
        }
        std::string_view body = TrimLeft(text.substr(line.begin, line.end - line.begin));
        size_t closing = body.rfind(']');
        if (!body.empty() && body[0] == '[' && closing != std::string_view::npos) {
            line.kind = Line::kSection;
            line.name = Trim(body.substr(1, closing - 1));
        } else if (!body.empty() && body[0] != ';' && body[0] != '#') {
            size_t eq = body.find('=');
            if (eq != std::string_view::npos) {
                line.kind = Line::kKey;
                line.name = Trim(body.substr(0, eq));
                line.afterEq = static_cast<size_t>(body.data() - text.data()) + eq + 1;
                std::string_view value = text.substr(line.afterEq, line.end - line.afterEq);
                size_t skip = value.find_first_not_of(" \t");
                line.valueBegin = line.afterEq + (skip == std::string_view::npos ? value.size() : skip);
            }
        }
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

// Index of the header of the first section named `section`, or lines.size().
size_t FindSection(const std::vector<Line>& lines, std::string_view section, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].kind == Line::kSection && EqualNoCase(lines[i].name, section)) return i;
    }
    return lines.size();
}

// One past the last line of the section whose header is at `header`.
size_t SectionEnd(const std::vector<Line>& lines, size_t header) {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::kSection) ++i;
    return i;
}

// A value is stored between double quotes when its own ends would not survive the trimming of a
// read: blanks at either end, or a quote at both ends. Reading drops one pair of enclosing quotes,
// as the classic profile functions do, so plain values stay readable both ways.
bool NeedsQuotes(std::string_view value) {
    if (value.empty()) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(value.front()) || blank(value.back())) return true;
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

std::string EncodeValue(std::string_view value) {
    if (!NeedsQuotes(value)) return std::string(value);
    std::string quoted;
    quoted.reserve(value.size() + 2);
    return quoted.append(1, '"').append(value).append(1, '"');
}

std::string_view DecodeValue(std::string_view stored) {
    stored = Trim(stored);
    if (stored.size() >= 2 && stored.front() == '"' && stored.back() == '"')
        stored = stored.substr(1, stored.size() - 2);
    return stored;
}

bool HasBadChar(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

enum class Load { kOk, kMissing, kFailed };

// Reads the whole file. Anything but a regular file (a directory, a FIFO that would block, a
// device) counts as unreadable.
Load LoadFile(const std::string& path, std::string& text, mode_t& mode) {
    text.clear();
    if (path.empty()) return Load::kFailed;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Load::kMissing : Load::kFailed;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Load::kFailed;
    }
    mode = st.st_mode & 07777;
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return Load::kFailed;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return Load::kOk;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Replaces the file by a complete new one: a private temporary file beside it, flushed to disk,
// then renamed over it, so a crash leaves either the old or the new file. An existing file keeps
// its permission bits.
bool ReplaceFile(const std::string& path, std::string_view text, bool existed, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        auto tick =
            static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".tmp%x%x%llx", static_cast<unsigned>(getpid()), counter++,
                      tick & 0xFFFFFFu);
        tmp = path + suffix;
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && (!existed || fchmod(fd, mode) == 0) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(tmp.c_str());
    return ok;
}

// Loads the file for a change. Fails when it exists but cannot be read or may not be written.
bool LoadForChange(const std::string& path, std::string& text, bool& existed, mode_t& mode) {
    switch (LoadFile(path, text, mode)) {
        case Load::kMissing:
            existed = false;
            return true;
        case Load::kOk:
            existed = true;
            // Renaming would get past a read-only file; honour it as a refusal instead.
            return access(path.c_str(), W_OK) == 0;
        case Load::kFailed:
            break;
    }
    return false;
}

// The line break the file already uses, so new lines match it.
std::string_view LineBreakOf(std::string_view text) {
    size_t br = text.find_first_of("\r\n");
    if (br == std::string_view::npos || text[br] == '\n') return "\n";
    return (br + 1 < text.size() && text[br + 1] == '\n') ? "\r\n" : "\r";
}

bool EndsWithLineBreak(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// Rewrites the file only when its text changes (the dialogs save unchanged values often).
bool Commit(const std::string& path, const std::string& old, const std::string& text, bool existed,
            mode_t mode) {
    if (existed && text == old) return true;
    return ReplaceFile(path, text, existed, mode);
}

// Removes the given lines (sorted) with their line breaks.
std::string RemoveLines(const std::string& text, const std::vector<Line>& lines,
                        const std::vector<size_t>& drop) {
    std::string out;
    out.reserve(text.size());
    size_t kept = 0;
    for (size_t i : drop) {
        out.append(text, kept, lines[i].begin - kept);
        kept = lines[i].next;
    }
    out.append(text, kept, std::string::npos);
    return out;
}

}  // namespace

std::string IniReadString(std::string_view section, std::string_view key, std::string_view def,
                          const std::string& path) {
    std::string text;
    mode_t mode = 0;
    if (LoadFile(path, text, mode) != Load::kOk) return std::string(def);
    section = Trim(section);
    key = Trim(key);
    std::vector<Line> lines = ParseLines(text);
    size_t header = FindSection(lines, section);
    if (header == lines.size()) return std::string(def);
    size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i) {
        const Line& l = lines[i];
        if (l.kind == Line::kKey && EqualNoCase(l.name, key)) {
            return std::string(
                DecodeValue(std::string_view(text).substr(l.valueBegin, l.end - l.valueBegin)));
        }
    }
    return std::string(def);
}

std::optional<std::string> IniSectionValues::Find(std::string_view key) const {
    const auto it = m_values.find(LowerCase(Trim(key)));
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::string IniSectionValues::Get(std::string_view key, std::string_view def) const {
    std::optional<std::string> value = Find(key);
    return value ? std::move(*value) : std::string(def);
}

IniSectionValues IniReadSection(std::string_view section, const std::string& path) {
    IniSectionValues result;
    std::string text;
    mode_t mode = 0;
    if (LoadFile(path, text, mode) != Load::kOk) return result;
    const std::vector<Line> lines = ParseLines(text);
    const size_t header = FindSection(lines, Trim(section));
    if (header == lines.size()) return result;
    const size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i) {
        const Line& l = lines[i];
        if (l.kind != Line::kKey) continue;
        // The first copy of a key wins, as for a single read.
        result.m_values.try_emplace(LowerCase(l.name), DecodeValue(std::string_view(text).substr(
                                                           l.valueBegin, l.end - l.valueBegin)));
    }
    return result;
}

bool IniWriteString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path) {
    const IniEntry entry{key, value};
    return IniWriteStrings(section, std::span<const IniEntry>(&entry, 1), path);
}

namespace {

bool WriteStrings(std::string_view section, std::span<const IniEntry> entries, IniKeyFilter drop,
                  const std::string& path) {
    section = Trim(section);
    if (HasBadChar(section)) return false;
    // Names that would not parse back as the same section or key are refused too. A key given
    // twice keeps its first place and its last value, as two writes in turn would leave it.
    // Names are looked up by hash: a playlist section may hold many thousands of keys.
    std::vector<IniEntry> items;
    std::unordered_map<std::string, size_t> itemOf;  // lower-case name -> index in items
    for (const IniEntry& e : entries) {
        const std::string_view key = Trim(e.key);
        if (HasBadChar(key) || HasBadChar(e.value)) return false;
        if (key.find('=') != key.npos || (!key.empty() && (key[0] == '[' || key[0] == ';' || key[0] == '#')))
            return false;
        const auto [same, added] = itemOf.try_emplace(LowerCase(key), items.size());
        if (added)
            items.push_back({key, e.value});
        else
            items[same->second].value = e.value;
    }

    std::string old;
    bool existed = false;
    mode_t mode = 0;
    if (!LoadForChange(path, old, existed, mode)) return false;

    const std::vector<Line> lines = ParseLines(old);
    const std::string_view br = LineBreakOf(old);
    auto appendEntry = [](std::string& out, const IniEntry& e, std::string_view lineBreak) {
        out.append(e.key).append("=").append(EncodeValue(e.value)).append(lineBreak);
    };
    std::string text;

    const size_t header = FindSection(lines, section);
    if (header == lines.size()) {
        text = old;
        if (!text.empty() && !EndsWithLineBreak(text)) text += br;
        text.append("[").append(section).append("]").append(br);
        for (const IniEntry& e : items) appendEntry(text, e, br);
        return Commit(path, old, text, existed, mode);
    }

    // Keys the section holds are replaced in place (the first copy of each); the others follow
    // the section's last key, in the order given.
    // Keys the filter names and the entries do not are removed, every copy of them.
    const size_t end = SectionEnd(lines, header);
    constexpr size_t kRemoved = static_cast<size_t>(-1);
    size_t after = header;
    std::vector<std::pair<size_t, size_t>> replaced;  // line, item (or kRemoved), in line order
    std::vector<bool> found(items.size(), false);
    size_t kinds = 0;
    for (size_t i = header + 1; i < end; ++i) {
        const Line& l = lines[i];
        if (l.kind != Line::kKey) continue;
        const auto it = itemOf.find(LowerCase(l.name));
        if (it == itemOf.end() && drop && drop(Trim(l.name))) {
            replaced.emplace_back(i, kRemoved);
            continue;
        }
        if (it != itemOf.end() && !found[it->second]) {
            found[it->second] = true;
            replaced.emplace_back(i, it->second);
            ++kinds;
        }
        after = i;
    }

    text.reserve(old.size() + 64 * items.size());
    size_t kept = 0;
    auto edit = [&](size_t i, size_t j) {
        if (j == kRemoved) {
            text.append(old, kept, lines[i].begin - kept);
            kept = lines[i].next;
            return;
        }
        // A line that already reads as the new value stays as it is, however it is spelt.
        const std::string_view stored =
            std::string_view(old).substr(lines[i].valueBegin, lines[i].end - lines[i].valueBegin);
        if (DecodeValue(stored) == items[j].value) return;
        text.append(old, kept, lines[i].valueBegin - kept).append(EncodeValue(items[j].value));
        kept = lines[i].end;
    };
    size_t next = 0;
    for (; next < replaced.size() && replaced[next].first <= after; ++next)
        edit(replaced[next].first, replaced[next].second);
    if (kinds < items.size()) {
        const Line& a = lines[after];
        std::string_view lineBreak = br;
        if (a.next > a.end) {
            lineBreak = std::string_view(old).substr(a.end, a.next - a.end);
            text.append(old, kept, a.next - kept);
            kept = a.next;
        } else {
            // The last line of the file, without a line break of its own.
            text.append(old, kept, std::string::npos).append(br);
            kept = old.size();
        }
        for (size_t j = 0; j < items.size(); ++j)
            if (!found[j]) appendEntry(text, items[j], lineBreak);
    }
    for (; next < replaced.size(); ++next) edit(replaced[next].first, replaced[next].second);
    text.append(old, kept, std::string::npos);
    return Commit(path, old, text, existed, mode);
}

}  // namespace

bool IniWriteStrings(std::string_view section, std::span<const IniEntry> entries, const std::string& path) {
    return WriteStrings(section, entries, nullptr, path);
}

bool IniWriteStrings(std::string_view section, const IniKeyValues& entries, const std::string& path) {
    return IniWriteStrings(section, entries, nullptr, path);
}

bool IniWriteStrings(std::string_view section, const IniKeyValues& entries, IniKeyFilter drop,
                     const std::string& path) {
    std::vector<IniEntry> views;
    views.reserve(entries.size());
    for (const auto& [k, v] : entries) views.push_back({k, v});
    return WriteStrings(section, views, drop, path);
}

void IniRemoveStaleTemporaries(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        if (std::string_view(e->d_name).substr(0, prefix.size()) != prefix) continue;
        struct stat st {};
        // Only files (or links) a rewrite could have left; unlinking never follows a link.
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) unlinkat(dirfd(d), e->d_name, 0);
    }
    closedir(d);
}

bool IniDeleteKey(std::string_view section, std::string_view key, const std::string& path) {
    section = Trim(section);
    key = Trim(key);
    std::string old;
    bool existed = false;
    mode_t mode = 0;
    if (!LoadForChange(path, old, existed, mode)) return false;
    if (!existed) return true;
    // Every copy goes, or a duplicate further down would show through.
    std::vector<Line> lines = ParseLines(old);
    std::vector<size_t> drop;
    for (size_t h = FindSection(lines, section); h < lines.size(); h = FindSection(lines, section, h + 1)) {
        size_t end = SectionEnd(lines, h);
        for (size_t i = h + 1; i < end; ++i) {
            if (lines[i].kind == Line::kKey && EqualNoCase(lines[i].name, key)) drop.push_back(i);
        }
    }
    return Commit(path, old, RemoveLines(old, lines, drop), existed, mode);
}

bool IniDeleteSection(std::string_view section, const std::string& path) {
    section = Trim(section);
    std::string old;
    bool existed = false;
    mode_t mode = 0;
    if (!LoadForChange(path, old, existed, mode)) return false;
    if (!existed) return true;
    std::vector<Line> lines = ParseLines(old);
    std::vector<size_t> drop;
    for (size_t h = FindSection(lines, section); h < lines.size(); h = FindSection(lines, section, h + 1)) {
        size_t end = SectionEnd(lines, h);
        for (size_t i = h; i < end; ++i) drop.push_back(i);
    }
    return Commit(path, old, RemoveLines(old, lines, drop), existed, mode);
}

}  // namespace platform
