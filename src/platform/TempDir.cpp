#include "platform/TempDir.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

namespace {

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// An absolute directory named by an environment variable, without trailing slashes; empty when
// unset or relative.
std::string DirFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    std::string dir = value;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// The user's own cache folders may be links (to another disk, a tmpfs, a dotfile repository): they
// are followed and the folder they lead to is checked. In the shared fallbacks, where another user
// could have planted one, a link is refused.
enum class Links { kRefused, kFollowed };

int StatAs(Links links, const std::string& path, struct stat& st) {
    return links == Links::kFollowed ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
}

// The effective user's own group in the password database, when it is theirs alone: no other member
// and no other account's own group, as distributions that give each user a group of their own make
// it. A folder made under a umask of 002 is writable by that group, which is the user alone.
bool IsUsersPrivateGroup(gid_t gid) {
    const passwd* pw = getpwuid(geteuid());
    if (!pw || pw->pw_gid != gid || !pw->pw_name) return false;
    const std::string name = pw->pw_name;
    const uid_t uid = pw->pw_uid;
    const group* gr = getgrgid(gid);
    if (!gr) return false;
    for (char* const* member = gr->gr_mem; member && *member; ++member)
        if (name != *member) return false;
    bool alone = true;
    setpwent();
    while (const passwd* other = getpwent()) {
        if (other->pw_gid == gid && other->pw_uid != uid) {
            alone = false;
            break;
        }
    }
    endpwent();
    return alone;
}

// `path` as a line names it: a link that is followed, with where it leads.
std::string Named(const std::string& path, Links links) {
    struct stat st {};
    if (links == Links::kRefused || lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target;
    if (char* real = realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    } else {
        target.assign(PATH_MAX, '\0');
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        target.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    return path + " leads to " + target + ", which";
}

// One entry of a POSIX access control list as the system keeps it in "system.posix_acl_access": a
// header of four bytes (version 2), then eight bytes an entry (tag, permissions, id), little-endian.
struct AclEntry {
    std::uint16_t tag = 0;
    std::uint16_t perm = 0;
    std::uint32_t id = 0;
};
constexpr std::uint16_t kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10;
constexpr std::uint16_t kAclWrite = 0x02;

// The list read by `get` (getxattr or fgetxattr); nothing where there is none (no list beyond the mode,
// or a file system without them), where the mode alone decides.
template <class Get>
std::optional<std::vector<AclEntry>> AclOf(Get&& get) {
    constexpr const char* kName = "system.posix_acl_access";
    const ssize_t size = get(kName, nullptr, 0);
    if (size < 4) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    const ssize_t n = get(kName, bytes.data(), bytes.size());
    if (n < 4 || (n - 4) % 8 != 0) return std::nullopt;
    const auto le = [&](ssize_t at, int width) {
        std::uint32_t v = 0;
        for (int i = width - 1; i >= 0; --i) v = v << 8 | bytes[static_cast<std::size_t>(at + i)];
        return v;
    };
    if (le(0, 4) != 2) return std::nullopt;
    std::vector<AclEntry> entries;
    for (ssize_t at = 4; at < n; at += 8)
        entries.push_back({static_cast<std::uint16_t>(le(at, 2)), static_cast<std::uint16_t>(le(at + 2, 2)),
                           le(at + 4, 4)});
    return entries;
}

// Whether another user may write what `st` describes: others by its mode, its group where that is
// not the user's private group, or, where it has an access control list, a named user or group (not
// the user, its owner or the user's private group) or its group, as the list's mask lets them. With
// a list the mode's group bits are the mask, which a group of the user's alone would seem to hold.
bool OthersMayWrite(const struct stat& st, const std::optional<std::vector<AclEntry>>& acl) {
    if (st.st_mode & S_IWOTH) return true;
    if (!acl) return (st.st_mode & S_IWGRP) && !IsUsersPrivateGroup(st.st_gid);
    std::uint16_t mask = 07;
    for (const AclEntry& e : *acl)
        if (e.tag == kAclMask) mask = e.perm;
    for (const AclEntry& e : *acl) {
        if (!(e.perm & mask & kAclWrite)) continue;
        if (e.tag == kAclUser && e.id != geteuid() && e.id != st.st_uid) return true;
        if (e.tag == kAclGroup && !IsUsersPrivateGroup(e.id)) return true;
        if (e.tag == kAclGroupObj && !IsUsersPrivateGroup(st.st_gid)) return true;
    }
    return false;
}

bool OthersMayWrite(const std::string& path, const struct stat& st) {
    return OthersMayWrite(st, AclOf([&](const char* name, void* buf, std::size_t size) {
                              return getxattr(path.c_str(), name, buf, size);
                          }));
}

// Why another user could rename an entry in the folder at `dir` (a real path, no link), so swap what
// the way goes on through: it is theirs, or they may write it and it is not sticky. In a sticky folder
// of the user's or root's, as /tmp, they can rename only their own entries. Empty when none can.
std::string WhyOthersMayRenameIn(const std::string& dir) {
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return {};
    if (!IsTheUsersOrTheSystems(st.st_uid)) return dir + ", which is another user's";
    if (!(st.st_mode & S_ISVTX) && OthersMayWrite(dir, st)) return dir + ", which is open to others";
    return {};
}

// Why another user could put something else in the place of `path` by renaming or replacing what
// the way to it passes: a folder a name on the way is looked up in (WhyOthersMayRenameIn), or a link
// of theirs on the way (in a sticky folder they may replace their own entries). Links are followed
// as the system follows them. Empty when none could; the way ends where nothing is there.
std::string WhyTheWayIsOpen(const std::string& path) {
    std::string at = "/";  // the real path of the folder the next name is looked up in
    if (path.empty() || path[0] != '/') {
        char* cwd = getcwd(nullptr, 0);
        if (!cwd) return {};
        at = cwd;
        std::free(cwd);
    }
    std::string rest = path;
    for (int links = 0;;) {
        const std::size_t begin = rest.find_first_not_of('/');
        if (begin == std::string::npos) return {};
        const std::size_t end = std::min(rest.find('/', begin), rest.size());
        const std::string name = rest.substr(begin, end - begin);
        rest.erase(0, end);
        if (name == ".") continue;
        if (name == "..") {
            at.erase(std::max<std::size_t>(at.rfind('/'), 1));
            continue;
        }
        if (const std::string why = WhyOthersMayRenameIn(at); !why.empty()) return path + " lies in " + why;
        const std::string next = (at == "/" ? "" : at) + "/" + name;
        struct stat st {};
        if (lstat(next.c_str(), &st) != 0) return {};
        if (S_ISDIR(st.st_mode)) {
            at = next;
            continue;
        }
        if (!S_ISLNK(st.st_mode)) return {};
        if (!IsTheUsersOrTheSystems(st.st_uid))
            return next == path ? path + " is a link of another user's"
                                : path + " is reached through " + next + ", a link of another user's";
        std::string target(PATH_MAX, '\0');
        const ssize_t n = readlink(next.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size() || ++links > 40) return {};
        target.resize(static_cast<std::size_t>(n));
        if (target[0] == '/') at = "/";
        rest = target + "/" + rest;
    }
}

// Why `path` is no directory we may use, in a few words after its name ("... is another user's"):
// one not ours, or one others may write, could be swapped or filled by them. Empty when it is ours,
// not writable by others, and open to us as `need` says.
std::string WhyNotPrivate(const std::string& path, int need, Links links) {
    struct stat st {};
    if (StatAs(links, path, st) != 0) {
        const int error = errno;
        return Named(path, links) + (error == ENOENT
                                         ? " is not there"
                                         : " cannot be reached (" + std::string(std::strerror(error)) + ")");
    }
    if (S_ISLNK(st.st_mode)) return path + " is a link";
    if (!S_ISDIR(st.st_mode)) return Named(path, links) + " is not a directory";
    if (st.st_uid != geteuid()) return Named(path, links) + " is another user's";
    if (OthersMayWrite(path, st)) return Named(path, links) + " is open to others";
    if ((need & W_OK) && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return Named(path, links) + " cannot be written";
    if (faccessat(AT_FDCWD, path.c_str(), need, AT_EACCESS) != 0)
        return Named(path, links) + " cannot be read";
    return {};
}

// A directory we may use: by default writable (a read-only cache would leave every picture and the
// settings file unwritten).
bool IsPrivateDir(const std::string& path, int need = W_OK | X_OK, Links links = Links::kRefused) {
    return WhyNotPrivate(path, need, links).empty();
}

bool EnsureDir(const std::string& path, mode_t mode) {
    if (mkdir(path.c_str(), mode) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Every file the program keeps in the directory is named in fewer bytes than this (the settings
// file's temporary name is the longest). A directory deeper than the path limit allows for them
// could be made but never written in, so it counts as unusable and the next place is tried.
constexpr std::size_t kRoomForNames = 64;

bool RoomForNames(const std::string& dir) {
    return dir.size() + 1 + kRoomForNames < PATH_MAX;
}

// base/quelvane in the runtime directory, made when missing; empty when it cannot be had as a
// private directory.
std::string PrivateSubdir(const std::string& base) {
    if (base.empty() || !RoomForNames(base + "/quelvane")) return {};
    if (access(base.c_str(), X_OK) != 0) return {};
    const std::string dir = base + "/quelvane";
    if (!EnsureDir(dir, 0700) || !IsPrivateDir(dir)) return {};
    return dir;
}

// The base kept by KeepCacheBase, when one is.
std::optional<std::string>& KeptCacheBase() {
    static std::optional<std::string> base;
    return base;
}

// Where the settings belong: the cache's base directory, empty when there is none.
std::string CacheBase() {
    if (const std::optional<std::string>& kept = KeptCacheBase()) return *kept;
    std::string base = DirFromEnv("XDG_CACHE_HOME");
    if (base.empty()) {
        const std::string home = HomeDir();
        if (home.empty() || home[0] != '/') return {};
        base = home + "/.cache";
    }
    return base;
}

// Why a directory that mkdir just refused cannot be had, in the system's words.
std::string CannotBeMade(const std::string& path) {
    const std::string error = std::strerror(errno);
    return path + " cannot be made (" + error + ")";
}

// The cache's base, made private when missing, though only in a folder of the user's or the
// system's: root, run with a user's HOME, makes nothing of root's in that user's home. Why it cannot
// be made, or empty.
std::string MakeCacheBase(const std::string& base) {
    struct stat st {};
    if (stat(base.c_str(), &st) == 0 || errno != ENOENT) return {};
    const std::string parent = base.substr(0, std::max<std::size_t>(base.rfind('/'), 1));
    if (stat(parent.c_str(), &st) == 0 && !IsTheUsersOrTheSystems(st.st_uid))
        return base + " is not there, and " + Named(parent, Links::kFollowed) + " is another user's";
    if (std::string why = WhyTheWayIsOpen(base); !why.empty()) return why;
    if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return CannotBeMade(base);
    return {};
}

struct CacheCheck {
    std::string dir;  // the program's folder in the cache; empty when it cannot be used
    std::string why;  // why not, for the line that says where the settings go instead
};

// base/quelvane in the cache, made when missing. The base and the folder may be links (the user's
// own, to another disk or a dotfile repository): they are followed, and both must lead to folders of
// the user's that nobody else can write, on a way nobody else can change, or another user could swap
// the folder, or the settings file in it, for one of theirs. The folder must be open to us as `need`
// says.
CacheCheck CheckCache(int need) {
    CacheCheck check;
    const std::string base = CacheBase();
    if (base.empty()) return check;
    const std::string dir = base + "/quelvane";
    if (!RoomForNames(dir)) {
        check.why = "the path " + dir + " is too long for the files kept in it";
        return check;
    }
    check.why = MakeCacheBase(base);
    if (check.why.empty()) check.why = WhyNotPrivate(base, X_OK, Links::kFollowed);
    if (check.why.empty()) check.why = WhyTheWayIsOpen(base);
    if (!check.why.empty()) return check;
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        check.why = CannotBeMade(dir);
        return check;
    }
    check.why = WhyNotPrivate(dir, need, Links::kFollowed);
    // Where the folder is a link, the way on from the base is its own.
    if (check.why.empty()) check.why = WhyTheWayIsOpen(dir);
    if (check.why.empty()) check.dir = dir;
    return check;
}

std::string CacheDir() {
    return CheckCache(W_OK | X_OK).dir;
}

// The last resort, made once per process with mkdtemp and removed with its files at exit: nothing
// in it outlives the run, so the settings start afresh next time.
std::string& MadeDir() {
    static std::string dir;
    return dir;
}

// The libraries' alone, where the program has no directory at all.
std::string& LibrariesMadeDir() {
    static std::string dir;
    return dir;
}

int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
    remove(path);
    return 0;
}

// Everything in them goes too, also what the libraries made when one served as their runtime
// directory; links are removed, never followed, and other file systems are not entered.
void RemoveMadeDirs() {
    for (const std::string* dir : {&MadeDir(), &LibrariesMadeDir()})
        if (!dir->empty()) nftw(dir->c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

// A new private directory from the mkdtemp `pattern`, kept in `made` and removed at exit.
std::string MakeDirForTheRun(std::string& made, std::string pattern) {
    if (!mkdtemp(pattern.data()) || !IsPrivateDir(pattern)) return {};
    static const bool registered = std::atexit(RemoveMadeDirs) == 0;
    (void)registered;
    made = pattern;
    return made;
}

std::string FreshDir() {
    std::string& made = MadeDir();
    if (!made.empty() && IsPrivateDir(made)) return made;
    std::string base = DirFromEnv("TMPDIR");
    if (base.empty()) base = "/tmp";
    std::string pattern = base + "/quelvane-XXXXXX";
    if (!RoomForNames(pattern)) pattern = "/tmp/quelvane-XXXXXX";
    return MakeDirForTheRun(made, pattern);
}

}  // namespace

std::string PrivateTempDir() {
    // The cache keeps the settings between runs; the runtime directory and a fresh directory are
    // private fallbacks when it cannot be had (read-only, a file in its place, no home).
    if (const std::string dir = CacheDir(); !dir.empty()) return dir + "/";
    return FallbackPrivateDir();
}

std::string FallbackPrivateDir() {
    std::string dir = PrivateSubdir(DirFromEnv("XDG_RUNTIME_DIR"));
    if (dir.empty()) dir = FreshDir();
    return dir.empty() ? dir : dir + "/";
}

std::string RuntimeFallbackDir() {
    const std::string base = DirFromEnv("XDG_RUNTIME_DIR");
    if (base.empty()) return {};
    const std::string dir = base + "/quelvane";
    return RoomForNames(dir) && IsPrivateDir(dir) ? dir + "/" : std::string();
}

bool IsInTheRunsOwnDir(const std::string& path) {
    const std::string& made = MadeDir();
    return !made.empty() && path.compare(0, made.size() + 1, made + "/") == 0;
}

std::string SettingsHomeDir() {
    if (const std::string dir = CacheDir(); !dir.empty()) return dir + "/";
    // One the user cannot write still holds what they saved: it is read, never written.
    const std::string dir = CheckCache(R_OK | X_OK).dir;
    return dir.empty() ? dir : dir + "/";
}

std::string SettingsHomeRefusal() {
    return CheckCache(R_OK | X_OK).why;
}

std::string FreshLibrariesDir() {
    std::string& made = LibrariesMadeDir();
    if (!made.empty() && IsPrivateDir(made)) return made;
    for (const std::string& base : {DirFromEnv("TMPDIR"), std::string("/tmp")})
        if (!base.empty())
            if (std::string dir = MakeDirForTheRun(made, base + "/quelvane-cache-XXXXXX"); !dir.empty())
                return dir;
    return {};
}

std::string CacheBaseDir() {
    return CacheBase();
}

bool CacheBaseServes() {
    const std::string base = CacheBase();
    return !base.empty() && MakeCacheBase(base).empty() &&
           IsPrivateDir(base, W_OK | X_OK, Links::kFollowed) && WhyTheWayIsOpen(base).empty();
}

void KeepCacheBase() {
    KeptCacheBase() = CacheBase();
}

void ReleaseCacheBase() {
    KeptCacheBase().reset();
}

std::string SettingsHomeName() {
    const std::string base = CacheBase();
    return base.empty() ? std::string() : base + "/quelvane";
}

bool IsUsableRuntimeDir(const std::string& path) {
    struct stat st {};
    return !path.empty() && path[0] == '/' && lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == geteuid() && (st.st_mode & 0777) == 0700;
}

std::string FallbackRuntimeDir() {
    if (const std::string cache = CacheDir(); !cache.empty()) {
        const std::string run = cache + "/run";
        struct stat st {};
        // Ours, in our own directory: a mode changed since is put back.
        if (EnsureDir(run, 0700) && lstat(run.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == geteuid() && (st.st_mode & 0777) != 0700)
            chmod(run.c_str(), 0700);
        if (IsUsableRuntimeDir(run)) return run;
    }
    std::string fresh = FreshDir();
    return IsUsableRuntimeDir(fresh) ? fresh : std::string();
}

bool IsTheUsersOrTheSystems(uid_t owner) {
    if (owner == geteuid() || owner == 0) return true;
    // The whole range mapped onto itself is no namespace of the kind; elsewhere the kernel's overflow
    // user stands for every user the namespace does not map.
    // Read each time: a process may enter a namespace after its start (a test's child does).
    const std::optional<uid_t> unmapped = []() -> std::optional<uid_t> {
        std::FILE* map = std::fopen("/proc/self/uid_map", "re");
        if (!map) return std::nullopt;
        unsigned long inside = 0, outside = 0, count = 0;
        const int read = std::fscanf(map, "%lu %lu %lu", &inside, &outside, &count);
        const bool whole = read == 3 && inside == 0 && outside == 0 && count == 4294967295ul;
        std::fclose(map);
        if (read != 3 || whole) return std::nullopt;
        unsigned long overflow = 65534;
        if (std::FILE* f = std::fopen("/proc/sys/kernel/overflowuid", "re")) {
            if (std::fscanf(f, "%lu", &overflow) != 1) overflow = 65534;
            std::fclose(f);
        }
        return static_cast<uid_t>(overflow);
    }();
    return unmapped && owner == *unmapped;
}

bool IsTheUsersOwn(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid()) return false;
    return !OthersMayWrite(st, AclOf([&](const char* name, void* buf, std::size_t size) {
                               return fgetxattr(fd, name, buf, size);
                           }));
}

std::string WhyNotTheUsersAlone(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    if (st.st_uid != geteuid()) return Named(path, Links::kFollowed) + " is another user's";
    if (OthersMayWrite(path, st)) return Named(path, Links::kFollowed) + " is open to others";
    return WhyTheWayIsOpen(path);
}

int CreateFileNoFollow(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace platform
