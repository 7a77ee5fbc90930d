#pragma once
// A directory or file the program cannot write, as a user meets one: for a user, its write bits
// taken away; for root, who may write any file whatever its bits, a read-only mount of it (bound
// onto itself in a mount namespace of the test's own, which the programs the test starts share and
// nothing outside sees). Put back as it was when the object goes. Where neither can be had, Why()
// says so and the test skips with that reason.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace testenv {

// Once per process, for root: mounts made from then on are the process's and its children's alone.
inline bool OwnMountNamespace() {
    static const bool own =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

class ReadOnlyPlace {
public:
    explicit ReadOnlyPlace(const std::string& path) : m_path(path) {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) {
            m_why = path + " is not there";
            return;
        }
        if (geteuid() != 0) {
            m_mode = st.st_mode & 07777;
            if (chmod(path.c_str(), m_mode & ~0222) != 0) Refuse("cannot take its write bits away");
            return;
        }
        if (!OwnMountNamespace()) {
            Refuse("cannot have a mount namespace of the test's own");
            return;
        }
        if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            Refuse("cannot bind it onto itself");
            return;
        }
        m_mounted = true;
        if (mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            Refuse("cannot mount it read-only");
    }
    ~ReadOnlyPlace() {
        if (m_mounted) umount2(m_path.c_str(), MNT_DETACH);
        if (m_mode != 0) chmod(m_path.c_str(), m_mode);
    }
    ReadOnlyPlace(const ReadOnlyPlace&) = delete;
    ReadOnlyPlace& operator=(const ReadOnlyPlace&) = delete;

    const std::string& Why() const { return m_why; }

private:
    void Refuse(const char* what) {
        m_why = "a read-only " + m_path + " for root: " + what + " (" + std::strerror(errno) + ")";
    }

    std::string m_path;
    std::string m_why;
    mode_t m_mode = 0;
    bool m_mounted = false;
};

}  // namespace testenv
