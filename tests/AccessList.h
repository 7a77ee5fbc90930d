#pragma once
// An access control list given to a folder or file by the test itself, written as the system keeps
// it in "system.posix_acl_access", so no tool is needed: the owner's, the owning group's and others'
// permissions from its mode, the named entries given, and a mask. Any owner may give their own files
// one, where the file system keeps them.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testenv {

struct AccessEntry {
    enum Tag : std::uint16_t { kUser = 0x02, kGroup = 0x08 };
    Tag tag;
    std::uint32_t id;
    std::uint16_t perm;  // rwx as 4, 2, 1
};

// Gives `path` the list: `mode`'s owner, group and other bits, `named`, and `mask`. Why it cannot be
// given (the file system keeps no lists), or empty.
inline std::string GiveAccessList(const std::string& path, mode_t mode, const std::vector<AccessEntry>& named,
                                  std::uint16_t mask) {
    std::string bytes;
    const auto put = [&](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    };
    const auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    };
    const std::uint32_t none = 0xFFFFFFFF;
    put(2, 4);
    entry(0x01, (mode >> 6) & 07, none);
    for (const AccessEntry& e : named)
        if (e.tag == AccessEntry::kUser) entry(e.tag, e.perm, e.id);
    entry(0x04, (mode >> 3) & 07, none);
    for (const AccessEntry& e : named)
        if (e.tag == AccessEntry::kGroup) entry(e.tag, e.perm, e.id);
    entry(0x10, mask, none);
    entry(0x20, mode & 07, none);
    if (setxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size(), 0) != 0)
        return "the file system of " + path + " keeps no access control lists (" + std::strerror(errno) + ")";
    return {};
}

}  // namespace testenv
