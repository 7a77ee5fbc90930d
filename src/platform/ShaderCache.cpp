#include "platform/ShaderCache.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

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

bool IsDir(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the directories on the way as Mesa would, noting those made here so they can go again.
class DirWalk {
public:
    bool Make(const std::string& path, mode_t mode) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
        if (mkdir(path.c_str(), mode) == 0) {
            m_made.push_back(path);
            return true;
        }
        return errno == EEXIST && IsDir(path);
    }
    void Undo() {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) rmdir(it->c_str());
        m_made.clear();
    }

private:
    std::vector<std::string> m_made;
};

// Gives the index at `path` its full size with every block allocated. An index already there keeps
// what it holds (only its holes are filled); one that cannot be given its room is left as it was.
bool HoldIndex(const std::string& path) {
    bool made = true;
    // Opened as Mesa opens it, following a link as Mesa would.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        made = false;
        fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    // Allocated, not only sized: Mesa sets the size itself only when it differs from this one, and a
    // file of the right size is mapped as it stands.
    const off_t bytes = static_cast<off_t>(kShaderCacheIndexBytes);
    const bool held = posix_fallocate(fd, 0, bytes) == 0;
    // A failure may have taken part of the room and lengthened the file: a new index goes again, an
    // old one gets its size back (the cache stays off either way).
    if (!held && made)
        unlink(path.c_str());
    else if (!held && st.st_size < bytes)
        (void)!ftruncate(fd, st.st_size);
    close(fd);
    return held;
}

}  // namespace

std::string ShaderCacheIndexPath() {
    const CachePlace place = MesaCachePlace();
    if (!place.known || place.base.empty()) return {};  // Mesa cannot make a directory named ""
    return place.base + "/" + kCacheDirName + "/index";
}

ShaderCacheRoom KeepShaderCacheOffAFullDisk() {
    const CachePlace place = MesaCachePlace();
    if (!place.known) return ShaderCacheRoom::kLeftAlone;
    // The base is made private, as the program's own directory beside the cache would be; Mesa makes
    // the cache directory itself open to read.
    DirWalk walk;
    const std::string dir = place.base + "/" + kCacheDirName;
    const bool room = walk.Make(place.base, place.usersOwn ? 0755 : 0700) && walk.Make(dir, 0755) &&
                      HoldIndex(dir + "/index");
    if (room) return ShaderCacheRoom::kHeld;
    walk.Undo();
    // The user's own place stays theirs, room or not.
    if (place.usersOwn) return ShaderCacheRoom::kLeftAlone;
    // Both names: current Mesa reads the first (and warns only about the old one set alone), older
    // Mesa only the second. Mesa would also have said why it could not make its directory.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
    return ShaderCacheRoom::kSwitchedOff;
}

}  // namespace platform
