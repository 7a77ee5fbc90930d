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

// Takes the lock named name in `dir` (with a trailing '/'), the directory of the settings file the
// run keeps. The lock is held until the process ends.
InstanceLock TakeInstanceLock(const std::string& dir, const std::string& name, std::string* why = nullptr);

// The same lock, held only while the object lives: for changing files another copy may be running
// on. Taken() is false when another copy holds it or it cannot be had.
class BriefInstanceLock {
public:
    BriefInstanceLock(const std::string& dir, const std::string& name);
    ~BriefInstanceLock();
    BriefInstanceLock(const BriefInstanceLock&) = delete;
    BriefInstanceLock& operator=(const BriefInstanceLock&) = delete;
    bool Taken() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace platform
