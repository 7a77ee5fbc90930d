#pragma once
// What every fuzz target shares: the readers take file names, so each input is written to a file in
// a scratch directory of the process's own (on a memory file system when there is one), and a
// broken promise stops the run like a crash, so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// The scratch directory, with a trailing '/': in $TMPDIR, else in /dev/shm, else in /tmp. Made
// once; removed with its files at a normal exit (scripts/fuzz gives each run a TMPDIR it removes, for
// the runs that end on a finding).
inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/quelvane-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        static std::string removeAtExit;
        removeAtExit = pattern;
        std::atexit([] {
            nftw(
                removeAtExit.c_str(),
                [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); }, 16,
                FTW_DEPTH | FTW_PHYS);
        });
        return pattern + "/";
    }();
    return dir;
}

// Replaces the file `name` in the scratch directory with exactly the given bytes; returns its path.
inline std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchDir() + name;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror(path.c_str());
        std::abort();
    }
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) {
            std::perror(path.c_str());
            std::abort();
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return path;
}

// What a value written to the settings file reads back as, as the file format promises: exactly
// the value, blanks at its ends included. The settings and list targets check against this.
inline std::string ReadBack(std::string_view value) {
    return std::string(value);
}

// The settings file's dialect read the plainest way, line by line, for checking the reader against:
// what [section] key reads as, or nothing when the file does not hold it. A line ends at "\n",
// "\r\n" or a lone "\r"; a UTF-8 byte order mark opens the file; names compare without regard to
// ASCII case, blanks around them dropped; the first section of a name and its first key win; a
// value drops its blanks, then one pair of enclosing double quotes.
inline std::string_view RefTrim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == s.npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}
inline bool RefSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
inline std::optional<std::string> ReferenceRead(std::string_view text, std::string_view section,
                                                std::string_view key) {
    section = RefTrim(section);
    key = RefTrim(key);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool inside = false;
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view line = text.substr(0, end);
        size_t next = end;
        if (next < text.size())
            next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
        text.remove_prefix(next);
        size_t lead = 0;
        while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t')) ++lead;
        const std::string_view body = line.substr(lead);
        if (!body.empty() && body[0] == '[' && body.find(']') != body.npos) {
            if (inside) return std::nullopt;  // only the first section of the name is read
            inside = RefSameName(RefTrim(body.substr(1, body.rfind(']') - 1)), section);
            continue;
        }
        if (!inside || body.empty() || body[0] == ';' || body[0] == '#') continue;
        const size_t eq = body.find('=');
        if (eq == body.npos || !RefSameName(RefTrim(body.substr(0, eq)), key)) continue;
        std::string_view value = RefTrim(body.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return std::nullopt;
}

// A promise of the reader under test that did not hold.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
#define FUZZ_CHECK(cond)                    \
    do {                                    \
        if (!(cond)) ::fuzz::Broken(#cond); \
    } while (0)

}  // namespace fuzz
