/*
 * Carries a scrambled resource through a temporary ".ad" file to a plain picture or sound file, or
 * to a file in memory when the disk refuses the write. The bytes pass from `raw` to disk, are read
 * back into `scrambled` and restored into `plain`, so one RcadBuffers serves one resource at a
 * time. The Step result keeps a refused write apart from a damaged resource: UnpackRcadForReading
 * turns to memory for the first alone, while the other entry points report both as plain failure.
 */
#include "formats/RcadResource.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/MessageBox.h"
#include "platform/RcadCodec.h"
#include "platform/Resources.h"
#include "platform/TempDir.h"

namespace {

// The largest resource the program carries is well below this.
constexpr std::uint64_t kMaxRcadFileSize = 256u << 20;

// Loops because write may take only part of what it is given. An interrupted call is retried, a
// result of 0 counts as failure so the loop cannot spin, and empty data succeeds without a write.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = write(fd, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// Creates `path` afresh (truncating, never through a link) with exactly `bytes` in it.
bool WriteNewFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = platform::CreateFileNoFollow(path);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    // The close comes first in the test so that the descriptor is released even after a failed
    // write; its result counts because some file systems report a write error only then.
    return close(fd) == 0 && written;
}

// Reads a whole regular file, never through a link.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    // O_NONBLOCK keeps the open from hanging on a FIFO, which the S_ISREG test then refuses.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    // The size is tested before memory is taken for it; a negative one turns huge in the cast and
    // is refused too.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::uint64_t>(st.st_size) <= kMaxRcadFileSize;
    if (ok) {
        try {
            out.resize(static_cast<std::size_t>(st.st_size));
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // Reads up to the size fstat gave. An early end of file is a failure, so a file that shrank
    // meanwhile is not passed on short; an empty file succeeds with `out` empty.
    for (std::size_t got = 0; ok && got < out.size();) {
        const ssize_t n = read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (!ok) out.clear();
    return ok;
}

}  // namespace

namespace {

// How far the road got: done, stopped because a temporary file could not be written (a full disk),
// or stopped for good (a damaged block, a raw file that cannot be read).
enum class Step { kDone, kCannotWrite, kFailed };

// Sets `error` only together with kCannotWrite. `quiet` silences that case's line alone, since its
// caller may still succeed from memory; the other failures are reported regardless. The ".ad" file
// is left in place whatever the outcome.
Step Unpack(const std::string& dir, const std::string& name, RcadBuffers& buffers, bool quiet, int& error) {
    const std::string inPath = dir + name + ".ad";
    // Only the exact name "Music" is the sound; any other spelling is a picture.
    const std::string outPath = dir + name + (name == "Music" ? ".wav" : ".bmp");

    std::vector<std::uint8_t>& scrambled = buffers.scrambled;
    if (!ReadWholeFile(inPath, scrambled)) {
        std::fputs("cannot open infile\n", stderr);
        DeleteTempFile(outPath);  // never leave an older plain file for the loader to find
        return Step::kFailed;
    }
    std::vector<std::uint8_t>& plain = buffers.plain;
    if (!platform::rcad::Unscramble(scrambled.data(), scrambled.size(), plain)) {
        std::fprintf(stderr, "damaged resource %s\n", name.c_str());
        DeleteTempFile(outPath);
        return Step::kFailed;
    }
    if (!WriteNewFile(outPath, plain)) {
        // Taken at once, as the printing and the unlink below may change errno.
        error = errno;
        if (!quiet) std::fputs(" cannot open outfile\n", stderr);
        DeleteTempFile(outPath);
        return Step::kCannotWrite;
    }
    return Step::kDone;
}

// On success both files are left for the caller to delete; a half-written ".ad" file is removed
// here.
Step WriteAndUnpack(const std::vector<std::uint8_t>& raw, const std::string& dir, const std::string& name,
                    RcadBuffers& buffers, bool quiet, int& error) {
    const std::string rawPath = dir + name + ".ad";
    if (!WriteNewFile(rawPath, raw)) {
        error = errno;
        if (!quiet) std::fprintf(stderr, "cannot write %s\n", rawPath.c_str());
        DeleteTempFile(rawPath);
        return Step::kCannotWrite;
    }
    return Unpack(dir, name, buffers, quiet, error);
}

int WriteAndUnpack(const std::vector<std::uint8_t>& raw, const std::string& dir, const std::string& name,
                   RcadBuffers& buffers) {
    int error = 0;
    return WriteAndUnpack(raw, dir, name, buffers, false, error) == Step::kDone ? 1 : 0;
}

// Said once per run, however many pictures take the road in memory.
void ReportInMemory(const std::string& dir, int error) {
    static std::atomic<bool> said{false};
    // exchange hands back the old value, so of several threads arriving together just one prints.
    if (said.exchange(true)) return;
    std::fprintf(stderr,
                 "%s: the built-in pictures cannot be unpacked into %s (%s); they are read from memory.\n",
                 platform::kAppName, dir.c_str(), std::strerror(error));
}

}  // namespace

CMemoryFile::~CMemoryFile() {
    if (m_fd >= 0) close(m_fd);
}

// Replaces what an earlier Fill held, whose path ends with its descriptor. After a failure m_fd is
// -1, so Path() is empty and the destructor has nothing to close twice.
bool CMemoryFile::Fill(const std::vector<std::uint8_t>& bytes) {
    if (m_fd >= 0) close(m_fd);
    m_fd = memfd_create("quelvane-resource", MFD_CLOEXEC);
    if (m_fd < 0) return false;
    if (!WriteAll(m_fd, bytes.data(), bytes.size())) {
        close(m_fd);
        m_fd = -1;
        return false;
    }
    return true;
}

std::string CMemoryFile::Path() const {
    // Opening this path gives the reader an offset of its own, starting at 0, though m_fd itself
    // stands at the end after the writing.
    return m_fd < 0 ? std::string() : "/proc/self/fd/" + std::to_string(m_fd);
}

std::string UnpackRcadForReading(int id, const std::string& dir, const std::string& name,
                                 RcadBuffers& buffers, CMemoryFile& memory) {
    const std::string plainPath = dir + name + (name == "Music" ? ".wav" : ".bmp");
    // A missing resource gives the plain path as well, with no file written.
    if (!platform::LoadResource("RCAD", id, buffers.raw)) return plainPath;
    int error = 0;
    switch (WriteAndUnpack(buffers.raw, dir, name, buffers, true, error)) {
        case Step::kDone:
            return plainPath;
        case Step::kFailed:
            return std::string();
        case Step::kCannotWrite:
            break;
    }
    // The ".ad" file may have been written before the plain one failed; it is of no use on the
    // memory road.
    DeleteTempFile(dir + name + ".ad");
    // Starts from `raw`, since `scrambled` was not filled if the ".ad" file itself could not be
    // written.
    if (!platform::rcad::Unscramble(buffers.raw.data(), buffers.raw.size(), buffers.plain)) {
        std::fprintf(stderr, "damaged resource %s\n", name.c_str());
        return std::string();
    }
    if (!memory.Fill(buffers.plain)) {
        // Not even memory to be had: the road's own line, as before.
        std::fprintf(stderr, "cannot write %s\n", (dir + name + ".ad").c_str());
        return std::string();
    }
    ReportInMemory(dir, error);
    return memory.Path();
}

int ExtractRcadResource(int id, std::string dir, std::string name) {
    RcadBuffers buffers;
    return ExtractRcadResource(id, dir, name, buffers);
}

int ExtractRcadResource(int id, const std::string& dir, const std::string& name, RcadBuffers& buffers) {
    if (!platform::LoadResource("RCAD", id, buffers.raw)) return 0;
    return WriteAndUnpack(buffers.raw, dir, name, buffers);
}

int ExtractRcadBytes(const std::vector<std::uint8_t>& raw, const std::string& dir, const std::string& name) {
    RcadBuffers buffers;
    return WriteAndUnpack(raw, dir, name, buffers);
}

bool UnpackRcadFile(std::string dir, std::string name) {
    RcadBuffers buffers;
    return UnpackRcadFile(dir, name, buffers);
}

// Expects the ".ad" file to be there already, and folds a refused write and a damaged resource
// into false.
bool UnpackRcadFile(const std::string& dir, const std::string& name, RcadBuffers& buffers) {
    int error = 0;
    return Unpack(dir, name, buffers, false, error) == Step::kDone;
}

void DeleteTempFile(std::string path) {
    // Removes a link itself, not what it points to; the result is ignored.
    unlink(path.c_str());
}
