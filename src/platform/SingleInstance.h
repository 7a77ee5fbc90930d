#pragma once
// One running copy per user: an exclusive lock on a named lock file. The kernel drops the lock
// when the process ends, however it ends, so a later start runs normally.
#include <string>

namespace platform {

// Takes the lock named name. False when another process holds it (or it cannot be had). The lock
// is held until the process ends.
bool TakeInstanceLock(const std::string& name);

// Where the lock files live: $XDG_RUNTIME_DIR/quelvane/ when set, else the private temp dir.
std::string InstanceLockDir();

}  // namespace platform
