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
inline std::string ReadBack(std::string_view value) { return std::string(value); }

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
