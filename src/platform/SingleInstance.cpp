#include "platform/SingleInstance.h"

#include "platform/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string InstanceLockDir() {
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && run[0] == '/') {
        const std::string dir = std::string(run) + "/quelvane";
        if (mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) {
            struct stat st {};
            if (lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid())
                return dir + "/";
        }
    }
    return PrivateTempDir();
}

bool TakeInstanceLock(const std::string& name) {
    const std::string dir = InstanceLockDir();
    if (dir.empty()) return true;  // nowhere to lock: do not stop the user from running at all
    const std::string path = dir + name + ".lock";
    // The descriptor stays open for the life of the process; closing it would drop the lock.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    return true;
}

}  // namespace platform
