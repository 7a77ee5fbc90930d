#include "platform/ShaderCache.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The nearest directory at or above `dir` that exists: where a file made for `dir` would go.
std::string ExistingDirAtOrAbove(std::string dir) {
    while (!dir.empty()) {
        struct stat st {};
        if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? dir : std::string();
        const std::size_t slash = dir.find_last_of('/');
        if (slash == std::string::npos) return ".";  // relative: under the working directory
        dir.resize(slash == 0 ? 1 : slash);
        if (dir == "/") return dir;
    }
    return {};
}

// A file in `dir` that no one else can see, removed when closed; -1 when none can be made.
int OpenUnnamedFile(const std::string& dir) {
    int fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    // A file system without unnamed files: a named one, gone again at once.
    std::string path = dir + "/.quelvane-room-XXXXXX";
    fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) unlink(path.c_str());
    return fd;
}

}  // namespace

std::string ShaderCacheBase() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::string(home) + "/.cache";
}

bool DirectoryTakesWrites(const std::string& dir, std::size_t bytes) {
    const std::string existing = ExistingDirAtOrAbove(dir);
    if (existing.empty()) return false;
    const int fd = OpenUnnamedFile(existing);
    if (fd < 0) return false;
    // Reserved, not only sized: a sparse file would fit anywhere, and the mapping would still fail.
    const bool room = posix_fallocate(fd, 0, static_cast<off_t>(bytes)) == 0;
    close(fd);
    return room;
}

bool KeepShaderCacheOffAFullDisk() {
    // The user's own choice of place or switch stands.
    for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE", "MESA_SHADER_CACHE_DIR",
                             "MESA_GLSL_CACHE_DIR"})
        if (std::getenv(name)) return false;
    const std::string base = ShaderCacheBase();
    if (base.empty()) return false;  // Mesa has nowhere to write either
    if (DirectoryTakesWrites(base + "/mesa_shader_cache", kShaderCacheIndexBytes)) return false;
    // Both names: current Mesa reads the first (and warns only about the old one set alone), older
    // Mesa only the second.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
    return true;
}

}  // namespace platform
