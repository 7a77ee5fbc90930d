#pragma once
// A private, throw-away home for one test process: its own cache and runtime directories, so tests
// never touch the user's settings or lock files and never block on a message box. Everything a
// process makes here lies under one directory of its own, removed when the process exits.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace testenv {

// The process's own directory in the temporary directory. Only the process that made it removes
// it: a forked child (a death test) that exits must not take its parent's files with it.
inline const std::string& ProcessScratchRoot() {
    static const struct Root {
        std::string path;
        pid_t owner = getpid();
        Root() {
            std::string pattern = (std::filesystem::temp_directory_path() / "quelvane-test-XXXXXX").string();
            if (mkdtemp(pattern.data())) path = pattern;
        }
        ~Root() {
            if (path.empty() || getpid() != owner) return;
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } root;
    return root.path;
}

inline std::string MakeScratchDir(const char* tag) {
    const std::string& root = ProcessScratchRoot();
    if (root.empty()) return std::string();
    std::string pattern = root + "/" + tag + "-XXXXXX";
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Makes a Unix socket (not listening) at `path`, however deep the directory: a socket's address holds
// at most 107 bytes, which a deep TMPDIR alone can use up, so it is bound by its name from within
// its directory. The socket stays on disk after its descriptor is closed. False when it cannot be
// made.
inline bool MakeUnixSocket(const std::string& path) {
    const std::filesystem::path where(path);
    const std::string name = where.filename().string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.empty() || name.size() >= sizeof address.sun_path) return false;
    name.copy(address.sun_path, name.size());
    const int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (here < 0) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool made = false;
    if (fd >= 0 && chdir(where.parent_path().c_str()) == 0) {
        made = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        made = fchdir(here) == 0 && made;
    }
    if (fd >= 0) close(fd);
    close(here);
    return made;
}

// What a forked child of this process said: `body` runs there, in a process of its own whose changes
// (its environment, its filters, its umask) end with it, and the text it returns comes back whole.
// `ended` is false where the child did not end by itself, or could not be started (`said` then tells why).
struct ChildReport {
    std::string said;
    bool ended = false;
};

inline ChildReport InChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {std::string("no pipe: ") + std::strerror(errno), false};
    const pid_t pid = fork();
    if (pid < 0) return {std::string("no child: ") + std::strerror(errno), false};
    if (pid == 0) {
        close(fds[0]);
        const std::string said = body();
        const char* at = said.data();
        for (size_t left = said.size(); left > 0;) {
            const ssize_t n = write(fds[1], at, left);
            if (n <= 0) break;
            at += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    ChildReport report;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.said.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    report.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return report;
}

// Points XDG_CACHE_HOME and XDG_RUNTIME_DIR at fresh directories; returns the cache home.
inline std::string UseScratchHome(const char* tag) {
    const std::string root = MakeScratchDir(tag);
    const std::string cache = root + "/cache", run = root + "/run";
    std::filesystem::create_directories(cache);
    std::filesystem::create_directories(run);
    std::filesystem::permissions(run, std::filesystem::perms::owner_all);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("QUELVANE_MESSAGES", "stderr", 1);
    return cache;
}

}  // namespace testenv
