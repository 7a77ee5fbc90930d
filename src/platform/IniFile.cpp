#include "platform/IniFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <locale.h>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/TempDir.h"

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

std::atomic<unsigned long> g_directorySyncs{0};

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

// Splits the text into lines, handing each to `visit` in order until it returns false. One pass, each
// byte looked at a bounded number of times, so any file parses in time linear in its size.
template <class Visit>
void ScanLines(std::string_view text, Visit&& visit) {
    size_t pos = 0;
    // A UTF-8 byte order mark is kept in the file but must not hide the first header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    // The next CR and LF at or after pos, each searched for again only once passed, so a file of
    // lone CRs (or of none) is still read in one pass.
    const auto next = [&](char c, size_t from) {
        const void* at = std::memchr(text.data() + from, c, text.size() - from);
        return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
    };
    size_t cr = next('\r', pos), lf = next('\n', pos);
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        // A lone CR ends a line too: an editor that wrote one would otherwise leave it glued to the
        // value, and a later write would split that line differently from how it was read.
        if (cr != std::string_view::npos && cr < pos) cr = next('\r', pos);
        if (lf != std::string_view::npos && lf < pos) lf = next('\n', pos);
        size_t br = std::min(cr, lf);
        if (br == std::string_view::npos) {
            line.end = line.next = text.size();
        } else {
            line.end = br;
            line.next = (text[br] == '\r' && br + 1 < text.size() && text[br + 1] == '\n') ? br + 2 : br + 1;
        }
        std::string_view body = TrimLeft(text.substr(line.begin, line.end - line.begin));
        if (!body.empty() && body[0] == '[') {
            size_t closing = body.rfind(']');
            if (closing != std::string_view::npos) {
                line.kind = Line::kSection;
                line.name = Trim(body.substr(1, closing - 1));
            }
        }
        if (line.kind == Line::kOther && !body.empty() && body[0] != ';' && body[0] != '#') {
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
        pos = line.next;
        if (!visit(line)) return;
    }
}

// Hands `visit` each key line of the first section named `section`, in order, until it returns
// false. Nothing is kept of the lines before or after it.
template <class Visit>
void ScanSection(std::string_view text, std::string_view section, Visit&& visit) {
    bool inside = false;
    ScanLines(text, [&](const Line& line) {
        if (line.kind == Line::kSection) {
            if (inside) return false;
            inside = EqualNoCase(line.name, section);
            return true;
        }
        return !inside || line.kind != Line::kKey || visit(line);
    });
}

std::string_view StoredValue(std::string_view text, const Line& l) {
    return text.substr(l.valueBegin, l.end - l.valueBegin);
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

// An open file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void Take(int fd) {
        Reset();
        m_fd = fd;
    }
    int Get() const { return m_fd; }
    bool Ok() const { return m_fd >= 0; }
    // Hands the descriptor over; it is no longer closed here.
    int Release() { return std::exchange(m_fd, -1); }
    // Closes now; false when closing reports an error (a delayed write that failed).
    bool Reset() {
        const bool ok = m_fd < 0 || close(m_fd) == 0;
        m_fd = -1;
        return ok;
    }

private:
    int m_fd;
};

// Why the last step failed, for the caller's message.
bool Fail(std::string* why, std::string_view reason) {
    if (why) why->assign(reason);
    return false;
}
bool FailErrno(std::string* why, int error) {
    Fail(why, std::strerror(error));
    errno = error;
    return false;
}
// Why something other than a regular file stands where the settings file should be.
bool NotAFile(const struct stat& st, std::string* why) {
    return S_ISDIR(st.st_mode) ? FailErrno(why, EISDIR) : Fail(why, "it is not a regular file");
}

// A refusal of the program's own, with an error number for the callers that look at one.
bool Refuse(std::string* why, std::string_view reason) {
    Fail(why, reason);
    errno = EPERM;
    return false;
}

// The folder IniKeepFolder keeps open: its path, without a trailing '/', and the folder.
struct KeptFolder {
    std::string path;
    int fd = -1;
};

KeptFolder& Kept() {
    static KeptFolder kept;
    return kept;
}

// The folder at `dir`, from `from`: the one kept open where it is named by the kept path, whatever
// was put in its place since.
int OpenFolder(int from, const std::string& dir) {
    if (const KeptFolder& kept = Kept(); kept.fd >= 0 && dir == kept.path)
        return fcntl(kept.fd, F_DUPFD_CLOEXEC, 0);
    return openat(from, dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The file is reached through its directory: only the directory's path must fit the system's path
// limit, and the temporary file beside it is named from the file's own short name.
struct Place {
    Fd dir;
    std::string name;
    std::string path;  // the file's path as the links led to it
};

// A path split into its directory (opened from `from`, or the working directory) and its last name.
bool OpenDirOf(int from, const std::string& path, Place& place, std::string* why) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (place.name.empty() || place.name == "." || place.name == "..") {
        // A path that can only name a folder: a folder is no file, and what is not one (a file before
        // a trailing '/', nothing there) is refused as the system refuses it.
        const int whole = openat(from, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int error = whole >= 0 ? EISDIR : errno;
        if (whole >= 0) close(whole);
        return FailErrno(why, error);
    }
    place.dir.Take(OpenFolder(from, dir));
    if (!place.dir.Ok()) return FailErrno(why, errno);
    return true;
}

// The longest chain of links followed, as the system follows them.
constexpr int kMaxLinks = 40;

// Whether a path names "." or ".." anywhere.
bool HasDotNames(std::string_view path) {
    for (size_t at = 0; at <= path.size();) {
        const size_t end = std::min(path.find('/', at), path.size());
        if (const std::string_view part = path.substr(at, end - at); part == "." || part == "..") return true;
        at = end + 1;
    }
    return false;
}

// The path of where the link at `link` leads, for messages and for the callers that reach it by
// name. A relative target is read from the link's folder. A ".." climbs from where the folder before
// it really lies, which the path as written does not show where that folder is reached through a link
// of its own (a cache moved to another disk, a folder stow linked in), and stays at "/" at the top:
// such a path is named by its folder's real path, as the system reaches it.
std::string LinkTargetPath(const std::string& link, std::string_view target) {
    const size_t slash = link.rfind('/');
    const std::string path = target[0] == '/' || slash == std::string::npos
                                 ? std::string(target)
                                 : link.substr(0, slash + 1) + std::string(target);
    if (!HasDotNames(target)) return path;
    const size_t last = path.rfind('/');
    if (last == std::string::npos) return path;
    const std::string name = path.substr(last + 1);
    // Only a folder is named so; the write refuses it, saying what is there.
    if (name.empty() || name == "." || name == "..") return path;
    const std::string dir = last == 0 ? "/" : path.substr(0, last);
    char* real = realpath(dir.c_str(), nullptr);
    if (!real) return path;
    const std::string folder = real;
    std::free(real);
    return (folder == "/" ? "" : folder) + "/" + name;
}

// The folder a path names its file in, for messages.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the owner of a link or folder a write goes through is the user or root, who alone could
// have put it there in a folder of the user's: another user could have planted it.
bool OwnedByUserOrRoot(const struct stat& st) {
    return IsTheUsersOrTheSystems(st.st_uid);
}

// Where a place is opened for: a write (or what prepares one) follows only the links of the user or
// root, into a folder of the user's or root's, or another user could lead the settings over a file of
// the user's.
enum class Use { kRead, kWrite };

// Where a write of `path` goes: the file itself, or the file its symbolic links lead to, each link
// read relative to its own directory. A rewrite then replaces that file in its own directory and
// every link stays (a dotfile manager links the settings file into place and keeps the real one
// elsewhere). A link that leads nowhere yet leads to where the file will be made.
bool OpenPlace(const std::string& path, Place& place, std::string* why, Use use = Use::kWrite) {
    if (path.empty()) return FailErrno(why, ENOENT);
    if (!OpenDirOf(AT_FDCWD, path, place, why)) return false;
    place.path = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        // Whatever keeps it from being looked at is said by the read or the write that follows.
        if (fstatat(place.dir.Get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(st.st_mode)) {
            if (links == 0 || use == Use::kRead) return true;
            if (fstat(place.dir.Get(), &st) == 0 && !OwnedByUserOrRoot(st))
                return Refuse(why,
                              "the link leads into " + FolderOf(place.path) + ", a folder of another user's");
            return true;
        }
        if (use == Use::kWrite && !OwnedByUserOrRoot(st))
            return Refuse(why, "the link " + place.path + " is another user's");
        if (links == kMaxLinks) return FailErrno(why, ELOOP);
        std::string target(PATH_MAX, '\0');
        const ssize_t n = readlinkat(place.dir.Get(), place.name.c_str(), target.data(), target.size());
        if (n < 0) return FailErrno(why, errno);
        if (n == 0 || static_cast<size_t>(n) >= target.size()) return FailErrno(why, ENAMETOOLONG);
        target.resize(static_cast<size_t>(n));
        place.path = LinkTargetPath(place.path, target);
        Place next;
        if (!OpenDirOf(place.dir.Get(), target, next, why)) return false;
        place.dir.Take(next.dir.Release());
        place.name = std::move(next.name);
    }
}

enum class Load { kOk, kMissing, kFailed };

std::string TooLargeReason() {
    return "it is larger than " + std::to_string(kIniMaxFileSize) + " bytes, the most a settings file may hold";
}

// Reads the whole file. Anything but a regular file (a directory, a FIFO that would block, a
// device) counts as unreadable, and so does one larger than the limit: its size is looked at before
// a byte is read (a sparse file of a gigabyte costs nothing), and the reading stops past the limit
// should the file grow meanwhile.
Load LoadFile(const Place& place, std::string& text, std::string* why) {
    text.clear();
    Fd fd(openat(place.dir.Get(), place.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.Ok()) {
        if (errno == ENOENT) return Load::kMissing;
        FailErrno(why, errno);
        return Load::kFailed;
    }
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0) {
        FailErrno(why, errno);
        return Load::kFailed;
    }
    if (!S_ISREG(st.st_mode)) {
        NotAFile(st, why);
        return Load::kFailed;
    }
    if (st.st_size > kIniMaxFileSize) {
        Fail(why, TooLargeReason());
        return Load::kFailed;
    }
    constexpr size_t kLimit = static_cast<size_t>(kIniMaxFileSize);
    try {
        if (st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            // One byte more than the limit may come, to tell a file that grew past it.
            const size_t want = std::min(sizeof buf, kLimit + 1 - text.size());
            ssize_t n = read(fd.Get(), buf, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                FailErrno(why, errno);
                text.clear();
                return Load::kFailed;
            }
            if (n == 0) break;
            text.append(buf, static_cast<size_t>(n));
            if (text.size() > kLimit) {
                text.clear();
                text.shrink_to_fit();
                Fail(why, TooLargeReason());
                return Load::kFailed;
            }
        }
    } catch (const std::bad_alloc&) {
        text.clear();
        FailErrno(why, ENOMEM);
        return Load::kFailed;
    }
    return Load::kOk;
}

Load LoadFile(const std::string& path, std::string& text) {
    Place place;
    if (!OpenPlace(path, place, nullptr, Use::kRead)) return Load::kFailed;
    return LoadFile(place, text, nullptr);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A rewrite's temporary file is the file's name, ".tmp", then the process id, a counter and the
// clock's low 24 bits, each in lower-case hex: 3 to 22 digits in all. A crashed rewrite leaves only
// such names; any other name beside the file is someone else's.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kTemporaryDigitsMin = 3, kTemporaryDigitsMax = 8 + 8 + 6;

std::string TemporaryName(const std::string& name, unsigned counter) {
    const auto tick =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char digits[32];
    std::snprintf(digits, sizeof digits, "%x%x%llx", static_cast<unsigned>(getpid()), counter,
                  tick & 0xFFFFFFu);
    return name + std::string(kTemporaryMark) + digits;
}

bool IsTemporaryName(std::string_view entry, std::string_view name) {
    if (entry.substr(0, name.size()) != name) return false;
    entry.remove_prefix(name.size());
    if (entry.substr(0, kTemporaryMark.size()) != kTemporaryMark) return false;
    entry.remove_prefix(kTemporaryMark.size());
    return entry.size() >= kTemporaryDigitsMin && entry.size() <= kTemporaryDigitsMax &&
           entry.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A file just made 0600 is private whatever the umask took from it; a umask that took the owner's own
// bits has them put back. A disk that keeps no modes (FAT, many FUSE and network mounts) refuses
// that change: the file is as private as that disk makes any file, and the save goes on.
void KeepPrivate(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || (st.st_mode & 07777) != 0600) fchmod(fd, 0600);
}

// Gives the temporary file its name only where nothing has that name yet: where the file system
// knows no such rename, a second link is made, then the temporary name goes.
bool RenameToNewName(int dir, const std::string& from, const std::string& to) {
    if (renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (linkat(dir, from.c_str(), dir, to.c_str(), 0) != 0) return false;
    unlinkat(dir, from.c_str(), 0);
    return true;
}

// Replaces the file by a complete new one: a private temporary file beside it, flushed to disk,
// then renamed over it, so a crash leaves either the old or the new file. The settings are the
// user's alone: the file is always 0600 where the disk keeps modes, also where a link leads to it.
// Given `newName`, nothing is replaced: the file is made only where its name is free (else EEXIST).
bool ReplaceFile(const Place& place, std::string_view text, std::string* why, bool newName = false) {
    static std::atomic<unsigned> counter{0};
    std::string tmp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && !fd.Ok(); ++attempt) {
        tmp = TemporaryName(place.name, counter++);
        fd.Take(
            openat(place.dir.Get(), tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.Ok() && errno != EEXIST) return FailErrno(why, errno);
    }
    if (!fd.Ok()) return FailErrno(why, EEXIST);
    bool ok = WriteAll(fd.Get(), text);
    if (ok) KeepPrivate(fd.Get());
    ok = ok && fsync(fd.Get()) == 0;
    int error = ok ? 0 : errno;
    if (!fd.Reset() && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !(newName ? RenameToNewName(place.dir.Get(), tmp, place.name)
                        : renameat(place.dir.Get(), tmp.c_str(), place.dir.Get(), place.name.c_str()) == 0)) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlinkat(place.dir.Get(), tmp.c_str(), 0);
        return FailErrno(why, error);
    }
    // The rename is only durable once the directory is: without this a power loss could leave
    // neither name pointing at a whole file. The new file is in place whatever this says.
    Fd dir(openat(place.dir.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Ok() && fsync(dir.Get()) == 0) ++g_directorySyncs;
    return true;
}

// Loads the file for a change. Fails when it exists but cannot be read or may not be written.
bool LoadForChange(const Place& place, std::string& text, bool& existed, std::string* why) {
    switch (LoadFile(place, text, why)) {
        case Load::kMissing:
            existed = false;
            return true;
        case Load::kOk:
            existed = true;
            // Renaming would get past a read-only file; honour it as a refusal instead.
            if (faccessat(place.dir.Get(), place.name.c_str(), W_OK, 0) != 0) return FailErrno(why, errno);
            return true;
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

// Rewrites the file only when its text changes (the dialogs save unchanged values often), and never
// into one the next reading would refuse: the file on disk stays as it is then.
bool Commit(const Place& place, const std::string& old, const std::string& text, bool existed,
            std::string* why) {
    if (existed && text == old) return true;
    if (text.size() > static_cast<size_t>(kIniMaxFileSize))
        return Fail(why, "it would grow to " + std::to_string(text.size()) + " bytes, more than the " +
                             std::to_string(kIniMaxFileSize) + " bytes a settings file may hold");
    return ReplaceFile(place, text, why);
}

}  // namespace

bool IniSameName(std::string_view a, std::string_view b) {
    return EqualNoCase(a, b);
}

std::string IniFoldName(std::string_view name) {
    return LowerCase(name);
}

int IniLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

int IniListRowIndex(std::string_view key, std::string_view prefix, int limit) {
    // Folded as every name in the file is, ASCII letters only.
    if (key.size() <= prefix.size() || !EqualNoCase(key.substr(0, prefix.size()), prefix)) return -1;
    const std::string_view digits = key.substr(prefix.size());
    // Written as the list writes it: no leading zero, so "ImageList07" is not row 7.
    if (digits.size() > 1 && digits[0] == '0') return -1;
    long long row = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        row = row * 10 + (c - '0');
        if (row >= limit) return -1;
    }
    return static_cast<int>(row);
}

bool IniFileTooLarge(const std::string& path, long long* size) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (size) *size = static_cast<long long>(st.st_size);
    return st.st_size > kIniMaxFileSize;
}

unsigned long IniDirectorySyncsForTest() {
    return g_directorySyncs.load();
}

std::string IniReadString(std::string_view section, std::string_view key, std::string_view def,
                          const std::string& path) {
    std::string text;
    if (LoadFile(path, text) != Load::kOk) return std::string(def);
    section = Trim(section);
    key = Trim(key);
    std::optional<std::string> found;
    ScanSection(text, section, [&](const Line& l) {
        if (!EqualNoCase(l.name, key)) return true;
        found.emplace(DecodeValue(StoredValue(text, l)));
        return false;
    });
    return found ? std::move(*found) : std::string(def);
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

void IniSectionValues::Set(std::string_view key, std::string value) {
    m_values.insert_or_assign(LowerCase(Trim(key)), std::move(value));
}

bool IniIsListCount(const std::optional<std::string_view>& value) {
    if (!value) return false;
    const std::string_view text = *value;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9' && IniLeadingInt(text) >= 0;
}

long long IniHeldRows::RowOf(long long i) const {
    long long row = i;
    for (const auto& [first, last] : m_runs) {
        if (first > row) break;
        row += last - first + 1;
    }
    // Past the rows known one by one only the highest row held is known: the numbers after it hold none.
    return row < m_unknownFrom ? row : m_last + 1 + (row - m_unknownFrom);
}

bool IniHeldRows::Holds(long long row) const {
    if (row > m_last) return false;
    if (row >= m_unknownFrom) return true;
    const auto at = std::upper_bound(
        m_runs.begin(), m_runs.end(), row,
        [](long long r, const std::pair<long long, long long>& run) { return r < run.first; });
    return at != m_runs.begin() && std::prev(at)->second >= row;
}

long long IniHeldRows::CountFor(long long rows) const {
    const long long end = rows > 0 ? RowOf(rows - 1) + 1 : 0;
    return std::max(end, m_last + 1);
}

// Gathers the rows held, given in order, each once.
class IniHeldRowsBuilder {
public:
    // Rows are known one by one while fewer than `enough` numbers below them hold none: no list's
    // rows are numbered further.
    explicit IniHeldRowsBuilder(long long enough) : m_enough(enough) {}
    void Add(long long row) {
        IniHeldRows& h = m_held;
        h.m_last = row;
        if (row >= h.m_unknownFrom) return;
        if (!h.m_runs.empty() && h.m_runs.back().second + 1 == row) {
            h.m_runs.back().second = row;
        } else if (row - m_known > m_enough) {
            h.m_unknownFrom = row;
            return;
        } else {
            h.m_runs.emplace_back(row, row);
        }
        ++m_known;
    }
    IniHeldRows Take() { return std::move(m_held); }

private:
    long long m_enough;
    long long m_known = 0;  // the rows the runs hold
    IniHeldRows m_held;
};

namespace {

// A list's rows as a section's key lines go by: the count its count key gives (the key's first copy)
// and the rows by number alone, and whether each names something; those from `from` on and those at
// or past the count. Rows below both are dropped as soon as a count is known, so what is held never
// exceeds one number for each row line the section has.
class RowCensus {
public:
    RowCensus(const char* countKey, const char* rowPrefix, int from)
        : m_countKey(countKey), m_rowPrefix(rowPrefix), m_from(std::max(from, 0)) {}

    void Note(std::string_view text, const Line& l) {
        if (!m_countKey || !m_rowPrefix) return;
        if (!m_counted && EqualNoCase(l.name, m_countKey)) {
            m_counted = true;
            const std::string_view value = DecodeValue(StoredValue(text, l));
            m_usable = IniIsListCount(value);
            if (m_usable) m_count = IniLeadingInt(value);
            return;
        }
        const int row = IniListRowIndex(l.name, m_rowPrefix, INT_MAX);
        if (row < 0 || (m_usable && row < m_from && row < m_count)) return;
        m_rows.push_back({row, !DecodeValue(StoredValue(text, l)).empty()});
    }

    // The count, and whether it was taken from the rows.
    int Count() {
        Settle();
        return m_count;
    }
    bool FromRows() const { return !m_usable; }
    // The rows that name something from `from` on below the count, each once, in order.
    std::vector<int> Rows() {
        Settle();
        std::vector<int> rows;
        for (auto at = Lower(m_from); at != m_rows.end() && at->row < m_count; ++at)
            if (at->named) rows.push_back(at->row);
        return rows;
    }
    // How many rows the section holds at or past the count.
    int PastRows() {
        Settle();
        return static_cast<int>(m_rows.end() - Lower(m_count));
    }
    // The rows a count taken from the rows leaves unread: past the first missing one, and from
    // `from` on.
    IniHeldRows Held() {
        Settle();
        IniHeldRowsBuilder held(static_cast<long long>(m_from) + kHeldReach);
        if (!m_usable)
            for (auto at = Lower(std::min(m_count, m_from)); at != m_rows.end(); ++at) held.Add(at->row);
        return held.Take();
    }

private:
    // How far past a reader's `from` the numbers of a list's rows may reach: a picture list lists a
    // few pictures more than it reads.
    static constexpr long long kHeldReach = 1024;

    struct Row {
        int row;
        bool named;
    };
    std::vector<Row>::iterator Lower(int row) {
        return std::lower_bound(m_rows.begin(), m_rows.end(), row,
                                [](const Row& r, int n) { return r.row < n; });
    }
    void Settle() {
        if (m_settled) return;
        m_settled = true;
        // The first copy of a row's key holds, as for any key.
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const Row& a, const Row& b) { return a.row < b.row; });
        m_rows.erase(std::unique(m_rows.begin(), m_rows.end(),
                                 [](const Row& a, const Row& b) { return a.row == b.row; }),
                     m_rows.end());
        if (m_usable) return;
        // Every row was kept: the count is the first number that names no row.
        m_count = 0;
        for (const Row& r : m_rows) {
            if (r.row != m_count) break;
            ++m_count;
        }
    }

    const char* m_countKey;
    const char* m_rowPrefix;
    int m_from;
    bool m_counted = false;
    bool m_usable = false;
    bool m_settled = false;
    int m_count = 0;
    std::vector<Row> m_rows;
};

}  // namespace

// The section of a file's text, the keys `wanted` accepts (all without it), and the list tail's rows.
IniSectionValues ReadSectionOf(std::string_view text, std::string_view section,
                               const std::function<bool(std::string_view key)>& wanted,
                               const IniListTail& tail) {
    IniSectionValues result;
    RowCensus census(tail.countKey, tail.rowPrefix, tail.from);
    ScanSection(text, Trim(section), [&](const Line& l) {
        // The first copy of a key wins, as for a single read.
        if (!wanted || wanted(l.name))
            result.m_values.try_emplace(LowerCase(l.name), DecodeValue(StoredValue(text, l)));
        census.Note(text, l);
        return true;
    });
    if (tail.countKey && tail.rowPrefix) {
        result.m_tailRows = static_cast<int>(census.Rows().size());
        result.m_pastRows = census.PastRows();
        result.m_listCount = census.Count();
        result.m_countFromRows = census.FromRows();
        result.m_held = census.Held();
    }
    return result;
}

IniSectionValues IniReadSection(std::string_view section, const std::string& path) {
    return IniReadSection(section, path, nullptr);
}

IniSectionValues IniReadSection(std::string_view section, const std::string& path,
                                const std::function<bool(std::string_view key)>& wanted,
                                const IniListTail& tail) {
    std::string text;
    if (LoadFile(path, text) != Load::kOk) return {};
    return ReadSectionOf(text, section, wanted, tail);
}

bool IniWriteString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path, std::string* why) {
    const IniEntry entry{key, value};
    return IniWriteStrings(section, std::span<const IniEntry>(&entry, 1), path, why);
}

namespace {

// The keys and values of a write, checked: a key given twice keeps its first place and its last
// value, as two writes in turn would leave it. Names are looked up by hash: a playlist section may
// hold many thousands of keys.
struct Items {
    std::vector<IniEntry> list;
    std::unordered_map<std::string, size_t> of;  // lower-case name -> index in list
};

// Names that would not parse back as the same section or key are refused, and so are values that
// would not read back as written.
bool CheckItems(std::string_view section, std::span<const IniEntry> entries, Items& items, std::string* why) {
    if (HasBadChar(section)) return Fail(why, "the section name holds a line break");
    for (const IniEntry& e : entries) {
        const std::string_view key = Trim(e.key);
        if (HasBadChar(key) || HasBadChar(e.value)) return Fail(why, "a name or value holds a line break");
        if (key.find('=') != key.npos || (!key.empty() && (key[0] == '[' || key[0] == ';' || key[0] == '#')))
            return Fail(why, "a key name cannot be written as one");
        const auto [same, added] = items.of.try_emplace(LowerCase(key), items.list.size());
        if (added)
            items.list.push_back({key, e.value});
        else
            items.list[same->second].value = e.value;
    }
    return true;
}

// The file's text after writing the items into the section (trimmed) of `old`, and after them the
// rows a list keeps unread. Every line the write is not given stays as it was.
std::string WrittenText(const std::string& old, std::string_view section, const Items& items,
                        const IniKeptRows& keep) {
    const std::string_view br = LineBreakOf(old);
    std::string text;
    const auto itemAt = [&](const Line& l) {
        const auto it = items.of.find(LowerCase(l.name));
        return it == items.of.end() ? items.list.size() : it->second;
    };
    auto appendEntry = [](std::string& out, const IniEntry& e, std::string_view lineBreak) {
        out.append(e.key).append("=").append(EncodeValue(e.value)).append(lineBreak);
    };

    // Every pass keeps nothing per line but a list's row numbers, so the memory a write takes follows
    // the file's size and the entries' count, whatever the file holds. The first finds the section,
    // which of the entries it holds, the line after which the others go (the section's last key, or
    // its header) and the list's rows.
    const bool keeping = keep.rows > 0 && keep.countKey && keep.rowPrefix;
    RowCensus census(keeping ? keep.countKey : nullptr, keep.rowPrefix, 0);
    bool seen = false;
    bool inside = false;
    Line after;
    std::vector<bool> found(items.list.size(), false);
    size_t kinds = 0;
    ScanLines(old, [&](const Line& l) {
        if (l.kind == Line::kSection) {
            if (inside) return false;
            if (EqualNoCase(l.name, section)) {
                seen = inside = true;
                after = l;
            }
            return true;
        }
        if (!inside || l.kind != Line::kKey) return true;
        census.Note(old, l);
        const size_t j = itemAt(l);
        if (j < items.list.size() && !found[j]) {
            found[j] = true;
            ++kinds;
        }
        after = l;
        return true;
    });

    if (!seen) {
        text = old;
        if (!text.empty() && !EndsWithLineBreak(text)) text += br;
        text.append("[").append(section).append("]").append(br);
        for (const IniEntry& e : items.list) appendEntry(text, e, br);
        return text;
    }

    // The rows a list keeps unread: the last keep.rows of those the file holds below its count, their
    // values given in order to the rows from keep.first on. Where they are follows the count the file
    // holds now, so a save that failed and is made later, or made again, finds them wherever the last
    // save that was made left them, and a count edited by hand finds the rows there are. Once a save
    // has closed them up they lie from the count less keep.rows on; before, from keep.from on (where
    // the reading left them). Below both lie the list's own rows, never taken for them, even when
    // some of them went from the file meanwhile.
    std::vector<int> keptRows;
    if (keeping) {
        keptRows = census.Rows();
        const long long lowest = std::min<long long>(keep.from, census.Count() - keep.rows);
        keptRows.erase(keptRows.begin(), std::lower_bound(keptRows.begin(), keptRows.end(), lowest));
        if (static_cast<long long>(keptRows.size()) > keep.rows)
            keptRows.erase(keptRows.begin(), keptRows.end() - keep.rows);
    }
    const size_t keptCount = keptRows.size();
    // The place among the kept rows of the row a line names, as it was read or as it is written.
    const auto placeOf = [&](const Line& l, bool written) -> long long {
        if (keptRows.empty()) return -1;
        const int row = IniListRowIndex(l.name, keep.rowPrefix, INT_MAX);
        if (row < 0) return -1;
        if (written) {
            const long long place = row - keep.first;
            return place >= 0 && place < static_cast<long long>(keptCount) ? place : -1;
        }
        const auto at = std::lower_bound(keptRows.begin(), keptRows.end(), row);
        return at != keptRows.end() && *at == row ? at - keptRows.begin() : -1;
    };
    // Where each kept row's value lies in the old text (the first line of its row), as it is stored:
    // it is copied, never read. Which rows it goes to the file already holds.
    struct Stored {
        std::uint32_t begin = 0, end = 0;
    };
    std::vector<Stored> keptValue(keptCount);
    std::vector<bool> keptSeen(keptCount, false), targetFound(keptCount, false);
    size_t targets = 0;
    if (keptCount > 0) {
        ScanSection(old, section, [&](const Line& l) {
            if (const long long from = placeOf(l, false); from >= 0 && !keptSeen[from]) {
                keptSeen[from] = true;
                keptValue[from] = {static_cast<std::uint32_t>(l.valueBegin),
                                   static_cast<std::uint32_t>(l.end)};
            }
            if (const long long to = placeOf(l, true);
                to >= 0 && itemAt(l) == items.list.size() && !targetFound[to]) {
                targetFound[to] = true;
                ++targets;
            }
            return true;
        });
    }
    const auto keptText = [&](size_t place) {
        return std::string_view(old).substr(keptValue[place].begin,
                                            keptValue[place].end - keptValue[place].begin);
    };

    // Keys the section holds are replaced in place (the first copy of each); the others follow the
    // section's last key line, in the order given, then the kept rows it does not hold yet.
    text.reserve(old.size() + 64 * items.list.size());
    size_t kept = 0;
    const auto appendMissing = [&] {
        if (kinds == items.list.size() && targets == keptCount) return;
        std::string_view lineBreak = br;
        if (after.next > after.end) {
            lineBreak = std::string_view(old).substr(after.end, after.next - after.end);
            text.append(old, kept, after.next - kept);
            kept = after.next;
        } else {
            // The last line of the file, without a line break of its own.
            text.append(old, kept, std::string::npos).append(br);
            kept = old.size();
        }
        for (size_t j = 0; j < items.list.size(); ++j)
            if (!found[j]) appendEntry(text, items.list[j], lineBreak);
        for (size_t place = 0; place < keptCount; ++place)
            if (!targetFound[place])
                text.append(keep.rowPrefix)
                    .append(std::to_string(keep.first + static_cast<long long>(place)))
                    .append("=")
                    .append(keptText(place))
                    .append(lineBreak);
    };
    std::vector<bool> done(items.list.size(), false), placed(keptCount, false);
    // Below a count that names rows held, the list's own rows the write does not give read as no entry.
    const bool clearing = keep.rowPrefix && !keep.held.Empty();
    const long long clearBelow = clearing ? keep.held.CountFor(keep.first) : 0;
    std::unordered_set<int> cleared;
    inside = false;
    ScanLines(old, [&](const Line& l) {
        if (l.kind == Line::kSection) {
            if (inside) return false;
            inside = EqualNoCase(l.name, section);
            if (inside && l.begin == after.begin) appendMissing();
            return true;
        }
        if (!inside || l.kind != Line::kKey) return true;
        // A line that already reads as the new value stays as it is, however it is spelt.
        const std::string_view stored = DecodeValue(StoredValue(old, l));
        if (const size_t j = itemAt(l); j < items.list.size()) {
            if (!done[j]) {
                done[j] = true;
                if (stored != items.list[j].value) {
                    text.append(old, kept, l.valueBegin - kept).append(EncodeValue(items.list[j].value));
                    kept = l.end;
                }
            }
        } else if (const long long place = placeOf(l, true); place >= 0 && !placed[place]) {
            placed[place] = true;
            if (stored != DecodeValue(keptText(place))) {
                text.append(old, kept, l.valueBegin - kept).append(keptText(place));
                kept = l.end;
            }
        } else if (clearing) {
            const int row = IniListRowIndex(l.name, keep.rowPrefix, INT_MAX);
            if (row >= 0 && row < clearBelow && !keep.held.Holds(row) && cleared.insert(row).second &&
                !stored.empty()) {
                text.append(old, kept, l.valueBegin - kept);
                kept = l.end;
            }
        }
        if (l.begin == after.begin) appendMissing();
        return true;
    });
    text.append(old, kept, std::string::npos);
    return text;
}

bool WriteStrings(std::string_view section, std::span<const IniEntry> entries, const IniKeptRows& keep,
                  const std::string& path, std::string* why) {
    section = Trim(section);
    Items items;
    if (!CheckItems(section, entries, items, why)) return false;
    Place place;
    if (!OpenPlace(path, place, why)) return false;
    std::string old;
    bool existed = false;
    if (!LoadForChange(place, old, existed, why)) return false;
    return Commit(place, old, WrittenText(old, section, items, keep), existed, why);
}

std::vector<IniEntry> ViewsOf(const IniKeyValues& entries) {
    std::vector<IniEntry> views;
    views.reserve(entries.size());
    for (const auto& [k, v] : entries) views.push_back({k, v});
    return views;
}

}  // namespace

bool IniWriteStrings(std::string_view section, std::span<const IniEntry> entries, const std::string& path,
                     std::string* why) {
    return WriteStrings(section, entries, {}, path, why);
}

bool IniWriteStrings(std::string_view section, const IniKeyValues& entries, const std::string& path,
                     std::string* why) {
    return WriteStrings(section, ViewsOf(entries), {}, path, why);
}

bool IniWriteStrings(std::string_view section, std::span<const IniEntry> entries, const IniKeptRows& kept,
                     const std::string& path, std::string* why) {
    return WriteStrings(section, entries, kept, path, why);
}

bool IniWriteStrings(std::string_view section, const IniKeyValues& entries, const IniKeptRows& kept,
                     const std::string& path, std::string* why) {
    return WriteStrings(section, ViewsOf(entries), kept, path, why);
}

IniSectionValues IniReadSectionAsIfWritten(std::string_view section, const std::string& path,
                                           const std::function<bool(std::string_view key)>& wanted,
                                           const IniKeyValues& entries, const IniKeptRows& kept,
                                           const IniListTail& tail) {
    section = Trim(section);
    std::string old;
    // A file that cannot be read is taken as empty, as the write would find it once it can.
    if (LoadFile(path, old) != Load::kOk) old.clear();
    const std::vector<IniEntry> views = ViewsOf(entries);
    Items items;
    if (CheckItems(section, views, items, nullptr))
        return ReadSectionOf(WrittenText(old, section, items, kept), section, wanted, tail);
    IniSectionValues values = ReadSectionOf(old, section, wanted, tail);
    for (const auto& [key, value] : entries) values.Set(key, value);
    return values;
}

void IniKeepFolder(const std::string& dir) {
    KeptFolder& kept = Kept();
    if (kept.fd >= 0) close(kept.fd);
    kept = {};
    std::string path = dir;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty() || path[0] != '/') return;
    if (const int fd = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); fd >= 0) kept = {path, fd};
}

std::string IniLinkTarget(const std::string& path) {
    Place place;
    return OpenPlace(path, place, nullptr) ? place.path : path;
}

IniWritable IniCanWrite(const std::string& path, std::string* why) {
    Place place;
    if (!OpenPlace(path, place, why)) return IniWritable::kNo;
    struct stat st {};
    if (fstatat(place.dir.Get(), place.name.c_str(), &st, 0) == 0) {
        if (!S_ISREG(st.st_mode)) {
            NotAFile(st, why);
            return IniWritable::kNotAFile;
        }
        if (faccessat(place.dir.Get(), place.name.c_str(), W_OK, 0) != 0) {
            FailErrno(why, errno);
            return IniWritable::kNo;
        }
    } else if (errno != ENOENT) {
        FailErrno(why, errno);
        return IniWritable::kNo;
    }
    // A rewrite makes a new file beside it and renames it into place.
    if (faccessat(place.dir.Get(), ".", W_OK | X_OK, 0) != 0) {
        FailErrno(why, errno);
        return IniWritable::kNo;
    }
    return IniWritable::kYes;
}

IniCopy IniCopyFile(const std::string& from, const std::string& to, std::string* why, IniCopyInto into) {
    Place source;
    if (!OpenPlace(from, source, why, Use::kRead))
        return errno == ENOENT ? IniCopy::kMissing : IniCopy::kFailed;
    std::string text;
    switch (LoadFile(source, text, why)) {
        case Load::kMissing:
            return IniCopy::kMissing;
        case Load::kFailed:
            return IniCopy::kFailed;
        case Load::kOk:
            break;
    }
    Place place;
    if (!OpenPlace(to, place, why)) return IniCopy::kFailed;
    if (into == IniCopyInto::kNewFile) {
        // A link in its place is something there too.
        if (place.path != to) {
            FailErrno(why, EEXIST);
            return IniCopy::kTaken;
        }
        if (!ReplaceFile(place, text, why, true)) return errno == EEXIST ? IniCopy::kTaken : IniCopy::kFailed;
        return IniCopy::kCopied;
    }
    if (!ReplaceFile(place, text, why)) return IniCopy::kFailed;
    return IniCopy::kCopied;
}

namespace {

void RemoveTemporariesOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        if (!IsTemporaryName(e->d_name, name)) continue;
        struct stat st {};
        // Only files (or links) a rewrite could have left; unlinking never follows a link.
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) unlinkat(dirfd(d), e->d_name, 0);
    }
    closedir(d);
}

}  // namespace

void IniRemoveStaleTemporaries(const std::string& path) {
    // Beside the file a rewrite replaces, and beside the link to it, where a rewrite made before it
    // was a link left them.
    RemoveTemporariesOf(path);
    if (const std::string target = IniLinkTarget(path); target != path) RemoveTemporariesOf(target);
}

namespace {

// Removes every line `pick` chooses from the file (every copy of a section or key goes, or a
// duplicate further down would show through).
template <class Pick>
bool RemoveFromFile(const std::string& path, std::string* why, Pick&& pick) {
    Place place;
    if (!OpenPlace(path, place, why)) return false;
    std::string old;
    bool existed = false;
    if (!LoadForChange(place, old, existed, why)) return false;
    if (!existed) return true;
    std::string text;
    text.reserve(old.size());
    size_t kept = 0;
    bool inside = false;
    ScanLines(old, [&](const Line& l) {
        if (pick(l, inside)) {
            text.append(old, kept, l.begin - kept);
            kept = l.next;
        }
        return true;
    });
    text.append(old, kept, std::string::npos);
    return Commit(place, old, text, existed, why);
}

}  // namespace

bool IniDeleteKey(std::string_view section, std::string_view key, const std::string& path, std::string* why) {
    section = Trim(section);
    key = Trim(key);
    return RemoveFromFile(path, why, [&](const Line& l, bool& inside) {
        if (l.kind == Line::kSection) inside = EqualNoCase(l.name, section);
        return inside && l.kind == Line::kKey && EqualNoCase(l.name, key);
    });
}

bool IniDeleteSection(std::string_view section, const std::string& path, std::string* why) {
    section = Trim(section);
    return RemoveFromFile(path, why, [&](const Line& l, bool& inside) {
        if (l.kind == Line::kSection) inside = EqualNoCase(l.name, section);
        return inside;
    });
}

std::string IniFormatFloat(double value) {
    // "%f" as the C locale prints it: six decimals after a '.', whatever the process locale says.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (error != std::errc()) return "0.000000";
    return std::string(buffer, end);
}

double IniLeadingFloat(std::string_view text) {
    // The C library's reading in the C locale, so a file reads the same under every locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // Only the leading number matters; a settings value is a line and never holds a NUL.
    const std::string copy(text.substr(0, std::min<size_t>(text.size(), 1024)));
    const char* begin = copy.c_str();
    char* end = nullptr;
    double value = cLocale ? strtod_l(begin, &end, cLocale) : std::strtod(begin, &end);
    // A build that wrote under a locale with a decimal comma left "12,500000": digits, a comma and
    // digits. Read it as the number it meant.
    if (end && *end == ',' && end[1] >= '0' && end[1] <= '9') {
        const char* p = begin;
        while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
        if (*p == '+' || *p == '-') ++p;
        const char* digits = p;
        while (*p >= '0' && *p <= '9') ++p;
        if (p == end && p > digits) {
            std::string dotted = copy;
            dotted[static_cast<size_t>(end - begin)] = '.';
            value =
                cLocale ? strtod_l(dotted.c_str(), nullptr, cLocale) : std::strtod(dotted.c_str(), nullptr);
        }
    }
    return value;
}

}  // namespace platform
