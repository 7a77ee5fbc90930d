#include "platform/ShaderCache.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/TempDir.h"

namespace platform {

namespace {

constexpr const char* kCacheDirName = "mesa_shader_cache";

// Mesa's reading of a yes/no variable.
bool MesaSaysYes(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return false;
    for (const char* yes : {"1", "true", "y", "yes"})
        if (strcasecmp(v, yes) == 0) return true;
    return false;
}

// The way to the cache directory as Mesa walks it: `base`, made when missing (its parent must be
// there), then the cache directory inside it.
struct CachePlace {
    std::string base;
    bool usersOwn = false;  // named by the user's own variable
    bool known = false;     // false: Mesa keeps no index
};

CachePlace MesaCachePlace() {
    CachePlace place;
    for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"})
        if (std::getenv(name)) return place;
    // Other layouts keep no mapped index; Mesa also keeps no cache for a set-user-id process.
    if (MesaSaysYes("MESA_DISK_CACHE_SINGLE_FILE") || MesaSaysYes("MESA_DISK_CACHE_DATABASE")) return place;
    if (geteuid() != getuid()) return place;
    for (const char* name : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR"}) {
        if (const char* dir = std::getenv(name)) {
            place.base = dir;
            place.usersOwn = place.known = true;
            return place;
        }
    }
    if (const char* xdg = std::getenv("XDG_CACHE_HOME")) {
        place.base = xdg;
        place.known = true;
        return place;
    }
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_dir) return place;
    place.base = std::string(pw->pw_dir) + "/.cache";
    place.known = true;
    return place;
}

// The way to the index as Mesa walks it: `base`, made when missing (its parent must be there), the
// cache directory inside it, then the index. The base may be a link of the user's; past it nothing is
// opened through a link, and every step must be the user's alone (platform::IsTheUsersOwn, and the
// way to the base platform::WhyNotTheUsersAlone), or another user could have planted a link to a file
// of the user's there, which the index's room would grow, or could plant one later for Mesa to follow.
// What is made here is noted, so it can go again.
class IndexWalk {
public:
    IndexWalk(std::string base, mode_t baseMode) : m_base(std::move(base)), m_baseMode(baseMode) {}
    ~IndexWalk() {
        for (int fd : {m_index, m_dir, m_baseFd})
            if (fd >= 0) close(fd);
    }
    IndexWalk(const IndexWalk&) = delete;
    IndexWalk& operator=(const IndexWalk&) = delete;

    // The index opened for writing; false when any step cannot be had or is not the user's alone
    // (Refusal() then says which and why).
    bool Open() {
        if (mkdir(m_base.c_str(), m_baseMode) == 0) m_madeBase = true;
        m_refusal = WhyNotTheUsersAlone(m_base);
        if (!m_refusal.empty()) return false;
        m_baseFd = open(m_base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_baseFd < 0 || !IsOwn(m_baseFd, S_IFDIR, m_base)) return false;
        const std::string dir = m_base + "/" + kCacheDirName;
        if (mkdirat(m_baseFd, kCacheDirName, 0755) == 0) m_madeDir = true;
        m_dir = openat(m_baseFd, kCacheDirName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_dir < 0) NoteLink(m_baseFd, kCacheDirName, dir);
        if (m_dir < 0 || !IsOwn(m_dir, S_IFDIR, dir)) return false;
        m_index = openat(m_dir, kIndexName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (m_index >= 0) {
            m_madeIndex = true;
        } else if (errno == EEXIST) {
            m_index = openat(m_dir, kIndexName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        if (m_index < 0) NoteLink(m_dir, kIndexName, dir + "/" + kIndexName);
        return m_index >= 0 && IsOwn(m_index, S_IFREG, dir + "/" + kIndexName);
    }
    int Index() const { return m_index; }
    bool MadeIndex() const { return m_madeIndex; }
    // Why a step is not the user's alone ("/srv/shared is open to others"); empty when Open failed
    // for want of room or of a place (the disk full, a file where a directory belongs).
    const std::string& Refusal() const { return m_refusal; }

    // Takes away what Open made.
    void Undo() {
        if (m_madeIndex && m_dir >= 0) unlinkat(m_dir, kIndexName, 0);
        if (m_madeDir && m_baseFd >= 0) unlinkat(m_baseFd, kCacheDirName, AT_REMOVEDIR);
        if (m_madeBase) rmdir(m_base.c_str());
        m_madeIndex = m_madeDir = m_madeBase = false;
    }

private:
    static constexpr const char* kIndexName = "index";

    // Whether the step open as `fd`, named `path`, is the user's alone and of the `type` Mesa needs.
    // One of another user's, or open to others, is refused; one of the user's of another type only
    // gives no room.
    bool IsOwn(int fd, mode_t type, const std::string& path) {
        struct stat st {};
        if (fstat(fd, &st) != 0) return false;
        if (st.st_uid != geteuid())
            m_refusal = path + " is another user's";
        else if (!IsTheUsersOwn(fd))
            m_refusal = path + " is open to others";
        return m_refusal.empty() && (st.st_mode & S_IFMT) == type;
    }
    // A step that could not be opened because it is a link is refused.
    void NoteLink(int dirFd, const char* name, const std::string& path) {
        struct stat st {};
        if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            m_refusal = path + " is a link";
    }

    std::string m_base;
    mode_t m_baseMode;
    int m_baseFd = -1, m_dir = -1, m_index = -1;
    bool m_madeBase = false, m_madeDir = false, m_madeIndex = false;
    std::string m_refusal;
};

// Gives the index its full size with every block allocated. An index already there keeps what it
// holds (only its holes are filled); one that cannot be given its room is left as it was, and a new
// one goes again.
bool HoldIndex(IndexWalk& walk) {
    const int fd = walk.Index();
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    // Allocated, not only sized: Mesa sets the size itself only when it differs from this one, and a
    // file of the right size is mapped as it stands.
    const off_t bytes = static_cast<off_t>(kShaderCacheIndexBytes);
    const bool held = posix_fallocate(fd, 0, bytes) == 0;
    // A failure may have taken part of the room and lengthened the file: an old index gets its size
    // back (the cache stays off either way).
    if (!held && !walk.MadeIndex() && st.st_size < bytes) (void)!ftruncate(fd, st.st_size);
    return held;
}

}  // namespace

std::string ShaderCacheIndexPath() {
    const CachePlace place = MesaCachePlace();
    if (!place.known || place.base.empty()) return {};  // Mesa cannot make a directory named ""
    return place.base + "/" + kCacheDirName + "/index";
}

ShaderCacheRoom KeepShaderCacheOffAFullDisk(std::string* why) {
    const CachePlace place = MesaCachePlace();
    if (!place.known) return ShaderCacheRoom::kLeftAlone;
    // The base is made private, as the program's own directory beside the cache would be; Mesa makes
    // the cache directory itself open to read.
    IndexWalk walk(place.base, place.usersOwn ? 0755 : 0700);
    if (walk.Open() && HoldIndex(walk)) return ShaderCacheRoom::kHeld;
    walk.Undo();
    // The user's own place stays theirs where it only lacks the room; one that is not theirs alone
    // is no place for Mesa to write in either.
    if (place.usersOwn && walk.Refusal().empty()) return ShaderCacheRoom::kLeftAlone;
    // Both names: current Mesa reads the first (and warns only about the old one set alone), older
    // Mesa only the second. Mesa would also have said why it could not make its directory.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
    if (place.usersOwn && why)
        *why = "the shader cache cannot be kept in " + place.base + " (" + walk.Refusal() +
               "); it is switched off.";
    return ShaderCacheRoom::kSwitchedOff;
}

}  // namespace platform
