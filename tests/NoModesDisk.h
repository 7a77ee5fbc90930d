#pragma once
// A disk that keeps no modes (FAT, exFAT, many FUSE and network mounts), stood in for in a child
// process: every change of a file's mode fails there with the error such a disk gives (ENOSYS through
// FUSE, EPERM on a kernel FAT mount), through a seccomp filter the child installs on itself.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "TestEnv.h"

namespace nomodes {

#if defined(__x86_64__)
inline constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
inline constexpr unsigned kArch = 0;
#endif

// Makes every chmod of this process fail with `error` from now on. False when the system takes no
// such filter.
inline bool RefuseModeChanges(int error) {
    if (kArch == 0) return false;
    std::vector<int> calls = {SYS_fchmod, SYS_fchmodat};
#ifdef SYS_chmod
    calls.push_back(SYS_chmod);
#endif
#ifdef SYS_fchmodat2
    calls.push_back(SYS_fchmodat2);
#endif
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const int call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
        filter.push_back(
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// What a run of `saves` in a child process said: empty when it found nothing wrong. With `error`, every
// chmod there fails so (checked on `probe`, a file the child may try to change); the child's umask is
// `mask`. "no filter" when the system takes none.
inline std::string InChild(int error, mode_t mask, const std::string& probe,
                           const std::function<std::string()>& saves) {
    const testenv::ChildReport child = testenv::InChild([&]() -> std::string {
        umask(mask);
        if (error != 0 && !RefuseModeChanges(error)) return "no filter";
        if (error != 0 && (chmod(probe.c_str(), 0600) == 0 || errno != error))
            return "a chmod was not refused as asked";
        return saves();
    });
    return child.ended ? child.said : child.said + " (the child did not end by itself)";
}

}  // namespace nomodes
