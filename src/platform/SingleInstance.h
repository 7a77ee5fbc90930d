#pragma once
// One running copy per settings file: an exclusive lock on a named lock file in the settings file's
// directory, whatever the runtime directory says. The kernel drops the lock when the process ends,
// however it ends, so a later start runs normally.
#include <string>

namespace platform {

enum class InstanceLock {
    kTaken,          // this process holds it until it ends
    kHeldElsewhere,  // another copy runs
    kFailed,         // the lock file cannot be opened or locked; `why` says why
};

// Takes the lock named name. The lock is held until the process ends.
InstanceLock TakeInstanceLock(const std::string& name, std::string* why = nullptr);

// Where the lock files live: the private directory that holds the settings file.
std::string InstanceLockDir();

}  // namespace platform
