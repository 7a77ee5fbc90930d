// Where this process's resident pages lie: /proc/self/smaps summed by what a mapping holds, so a
// bench can say how much of its memory is the driver's compiler, Qt, the heap or unnamed mappings.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace memory_map_detail {

inline std::string GroupOf(const std::string& path) {
    if (path.empty()) return "anonymous";
    if (path == "[heap]") return "heap";
    if (path[0] == '[') return path;
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.rfind("libLLVM", 0) == 0) return "libLLVM";
    if (name.rfind("libQt6", 0) == 0) return "Qt libraries";
    if (name.find("_dri") != std::string::npos || name.rfind("libgallium", 0) == 0) return "GL driver";
    if (name.rfind("memfd:", 0) == 0 || path.rfind("/dev/", 0) == 0 || path.rfind("/SYSV", 0) == 0)
        return "shared buffers";
    if (name.find(".so") != std::string::npos) return "other libraries";
    return "files: " + name;
}

}  // namespace memory_map_detail

// Prints "rss-mb GROUP MB" lines, largest first, and the total.
inline void PrintMemoryMap(std::FILE* out) {
    std::ifstream in("/proc/self/smaps");
    std::map<std::string, long> kb;
    std::string line, group;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // A mapping's header starts with its address range; its fields start with a capitalised key.
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
            line.find(':') > line.find(' ')) {
            std::istringstream header(line);
            std::string range, perms, offset, dev, inode, path;
            header >> range >> perms >> offset >> dev >> inode;
            std::getline(header >> std::ws, path);
            group = memory_map_detail::GroupOf(path);
        } else if (line.rfind("Rss:", 0) == 0) {
            kb[group] += std::strtol(line.c_str() + 4, nullptr, 10);
        }
    }
    std::vector<std::pair<long, std::string>> sorted;
    long total = 0;
    for (const auto& [name, size] : kb) {
        sorted.emplace_back(size, name);
        total += size;
    }
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& [size, name] : sorted)
        if (size >= 512) std::fprintf(out, "rss-mb %-16s %6.1f\n", name.c_str(), size / 1024.0);
    std::fprintf(out, "rss-mb %-16s %6.1f\n", "total", total / 1024.0);
}
