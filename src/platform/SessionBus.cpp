#include "platform/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Environment.h"

namespace platform {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address of no transport the library knows: it fails at once, without a child process.
constexpr const char* kNoBusAddress = "disabled:";

bool CanRun(const std::string& dir) {
    if (dir.empty()) return false;
    const std::string path = dir + "/dbus-launch";
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Whether the library finds a bus without launching one: an address is given, or the runtime
// directory holds the bus's socket.
bool BusGiven() {
    if (EnvironmentSet(kAddressVariable)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat st {};
        if (stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return true;
    }
    return false;
}

}  // namespace

bool SessionBusUnreachable(const std::vector<std::string>& fixedDirs) {
    if (BusGiven()) return false;
    for (const std::string& dir : fixedDirs)
        if (CanRun(dir)) return false;
    // As execvp looks: an empty entry of PATH is the current directory, and no PATH at all is
    // /bin and /usr/bin.
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/bin:/usr/bin";
    for (std::string::size_type begin = 0;;) {
        const std::string::size_type end = dirs.find(':', begin);
        const std::string dir =
            dirs.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (CanRun(dir.empty() ? "." : dir)) return false;
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return true;
}

bool SessionBusLaunchInAnotherHome(uid_t user) {
    if (BusGiven()) return false;
    // dbus-launch keeps ~/.dbus/session-bus/ in it.
    const std::string home = LibrariesHome();
    struct stat st {};
    return !home.empty() && stat(home.c_str(), &st) == 0 && st.st_uid != user;
}

bool RefuseUnreachableSessionBus(const std::vector<std::string>& fixedDirs) {
    // Once set, the address counts as given: a second call changes nothing.
    if (!SessionBusUnreachable(fixedDirs) && !SessionBusLaunchInAnotherHome(geteuid())) return false;
    return setenv(kAddressVariable, kNoBusAddress, 1) == 0;
}

}  // namespace platform
