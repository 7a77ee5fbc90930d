#pragma once
// The session bus where none can be reached, or where the library may not start one. When the first
// window is shown Qt asks the D-Bus library for the session bus (for its accessibility bridge). With
// no address known the library forks the whole process to run dbus-launch, and where that program is
// not installed the child can only fail: about 15 ms of the way to the first frame, for nothing.
// Where it is, it notes the bus it starts under the home, and root started with a user's HOME kept
// (su -m, sudo -E) would leave files of root's in that user's home, and a bus of root's running on
// after the program. In both cases the library is told up front that there is no bus.
#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// Whether asking for the session bus can only end in a failed launch: DBUS_SESSION_BUS_ADDRESS is
// empty, there is no socket at $XDG_RUNTIME_DIR/bus, and no dbus-launch can be run from
// `fixedDirs` (where the library looks first) or from PATH.
bool SessionBusUnreachable(const std::vector<std::string>& fixedDirs = {"/usr/bin"});

// Whether asking for the session bus would launch one that notes itself in a home that is not
// `user`'s: no address and no socket as above, and the home dbus-launch writes to (HOME, else the
// password database's home) is there and owned by another user.
bool SessionBusLaunchInAnotherHome(uid_t user);

// Where the bus is unreachable, or its launch would write in a home that is not the effective
// user's, names an address the library refuses at once (returns whether it did). Call it before any
// thread starts: the variable stays for the life of the process, because changing the environment
// while other threads may read it is undefined. Programs started later (the browser the help opens)
// get the user's own environment (UserEnvironment.h), without it.
bool RefuseUnreachableSessionBus(const std::vector<std::string>& fixedDirs = {"/usr/bin"});

}  // namespace platform
