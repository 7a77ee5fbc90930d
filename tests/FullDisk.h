#pragma once
// A file system with no room left, as a user's full home disk: a 16 KB tmpfs mounted on a directory
// and filled to the last byte. Mounting needs root (CAP_SYS_ADMIN); where it cannot be had, Why()
// says so and the test skips with that reason.
#include <sys/mount.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace testenv {

class FullDisk {
public:
    explicit FullDisk(const std::string& dir) : m_dir(dir) {
        mkdir(dir.c_str(), 0700);
        if (mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k,mode=0700") != 0) {
            m_why = std::string("cannot mount a small tmpfs (") + std::strerror(errno) +
                    "): a full disk needs root to make";
            return;
        }
        m_mounted = true;
        const std::string filler = dir + "/filler";
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::vector<char> block(1024, 'x');
        while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0) close(fd);
        // What a partial block left: byte by byte to the very end.
        const int tail = open(filler.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        while (tail >= 0 && write(tail, "x", 1) == 1) {
        }
        if (tail >= 0) close(tail);
    }
    ~FullDisk() {
        if (m_mounted) umount2(m_dir.c_str(), MNT_DETACH);
        rmdir(m_dir.c_str());
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const std::string& Why() const { return m_why; }

private:
    std::string m_dir;
    std::string m_why;
    bool m_mounted = false;
};

}  // namespace testenv
