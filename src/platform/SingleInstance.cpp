#include "platform/SingleInstance.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Opens and locks the lock file; the descriptor holds the lock until it is closed.
InstanceLock Lock(const std::string& path, int& held, std::string* why) {
    auto fail = [&](const char* what) {
        if (why) *why = std::string(what) + " the lock file " + path + ": " + std::strerror(errno);
        return InstanceLock::kFailed;
    };
    // A FIFO planted in its place must not block the open.
    const int fd =
        open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) return fail("Cannot open");
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        if (why) *why = "The lock file " + path + " is not a regular file.";
        return InstanceLock::kFailed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            close(fd);
            return InstanceLock::kHeldElsewhere;
        }
        const InstanceLock result = fail("Cannot lock");
        close(fd);
        return result;
    }
    held = fd;
    return InstanceLock::kTaken;
}

}  // namespace

InstanceLock TakeInstanceLock(const std::string& dir, const std::string& name, std::string* why) {
    // Beside the settings file: copies started with different runtime directories (su, cron, a
    // second login) share that file, so they must share the lock too.
    // Nowhere to lock: the missing private directory is reported by the start-up itself.
    if (dir.empty()) return InstanceLock::kTaken;
    // The descriptor stays open for the life of the process; closing it would drop the lock.
    int fd = -1;
    return Lock(dir + name + ".lock", fd, why);
}

BriefInstanceLock::BriefInstanceLock(const std::string& dir, const std::string& name) {
    if (!dir.empty()) Lock(dir + name + ".lock", m_fd, nullptr);
}

BriefInstanceLock::~BriefInstanceLock() {
    if (m_fd >= 0) close(m_fd);
}

}  // namespace platform
