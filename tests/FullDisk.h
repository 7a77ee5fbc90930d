#pragma once
// A file system with no room left, as a user's full home disk: a small tmpfs (16 KB unless told)
// mounted on a directory and filled to the last byte, at once or when the test says (as another
// program filling the disk while ours runs). Mounting needs root (CAP_SYS_ADMIN); where it cannot be
// had, Why() says so and the test skips with that reason.
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace testenv {

class FullDisk {
public:
    explicit FullDisk(const std::string& dir, std::size_t kilobytes = 16, bool fillNow = true) : m_dir(dir) {
        mkdir(dir.c_str(), 0700);
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
        if (mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            m_why = std::string("cannot mount a small tmpfs (") + std::strerror(errno) +
                    "): a full disk needs root to make";
            return;
        }
        m_mounted = true;
        if (fillNow) Fill();
    }
    ~FullDisk() {
        if (m_mounted) umount2(m_dir.c_str(), MNT_DETACH);
        rmdir(m_dir.c_str());
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const std::string& Why() const { return m_why; }

    // Takes whatever room is left, to the last byte.
    void Fill() const {
        const std::string filler = m_dir + "/filler";
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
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

    // Whether no byte can be written any more.
    bool Full() const {
        struct statvfs fs {};
        return statvfs(m_dir.c_str(), &fs) == 0 && fs.f_bavail == 0;
    }

private:
    std::string m_dir;
    std::string m_why;
    bool m_mounted = false;
};

}  // namespace testenv
