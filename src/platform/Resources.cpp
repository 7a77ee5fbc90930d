#include "platform/Resources.h"

#include <QFile>
#include <QResource>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

namespace {

// Whether [begin, end) lies inside a read-only segment loaded from a program file: pages there are
// clean copies of the file, and dropping them loses nothing.
bool InReadOnlyImage(std::uintptr_t begin, std::uintptr_t end) {
    struct Query {
        std::uintptr_t begin, end;
        bool found;
    } query{begin, end, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* q = static_cast<Query*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) != 0) continue;
                const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                if (q->begin >= start && q->end <= start + ph.p_filesz) {
                    q->found = true;
                    return 1;
                }
            }
            return 0;
        },
        &query);
    return query.found;
}

// The built-in pictures are read once, at start-up, and then live on as textures. Their bytes sit
// in the executable's own read-only pages, which would otherwise stay resident for the program's
// life: give the whole pages among them back. A later read (the waves sound is unpacked anew each
// time it starts) pages them in again from the file.
void ReleaseReadOnlyPages(const std::uint8_t* data, std::size_t size) {
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    const auto p = static_cast<std::uintptr_t>(page);
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + p - 1) / p * p;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) / p * p;
    // Resource data registered from memory of our own would be lost, not paged back in.
    if (end > begin && InReadOnlyImage(begin, end))
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace

std::string ResourcePath(const char* type, int id) {
    return std::string(":/quelvane/") + type + "/" + std::to_string(id);
}

bool LoadResource(const char* type, int id, std::vector<std::uint8_t>& out) {
    out.clear();
    const QResource resource(QString::fromStdString(ResourcePath(type, id)));
    if (!resource.isValid()) return false;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        // Copied straight out of the executable's data, without a buffer in between.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(resource.data());
        const auto size = static_cast<std::size_t>(resource.size());
        if (bytes == nullptr) return false;  // a folder, not a file
        out.assign(bytes, bytes + size);
        if (size > 0) ReleaseReadOnlyPages(bytes, size);
        return true;
    }
    const QByteArray bytes = resource.uncompressedData();
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool HasResource(const char* type, int id) {
    return QFile::exists(QString::fromStdString(ResourcePath(type, id)));
}

}  // namespace platform
