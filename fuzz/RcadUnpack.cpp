// Unpacking a packed resource through its temporary files: a block that unpacks leaves exactly its
// plain bytes in the plain file; one that does not leaves no plain file at all, not even an older
// one. The first byte picks the name (the sound, or a picture).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzFile.h"
#include "platform/RcadCodec.h"
#include "formats/RcadResource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string name = data[0] & 1 ? "Music" : "BackGround0";
    const std::string dir = fuzz::ScratchDir();
    const std::string plainPath = dir + name + (name == "Music" ? ".wav" : ".bmp");
    const std::vector<std::uint8_t> raw(data + 1, data + size);

    // An older plain file from a run before must never be taken for this one.
    const std::uint8_t stale[] = {'o', 'l', 'd'};
    fuzz::WriteInput(plainPath.substr(dir.size()), stale, sizeof stale);

    const int unpacked = ExtractRcadBytes(raw, dir, name);
    std::vector<std::uint8_t> expected;
    const bool valid = platform::rcad::Unscramble(raw.data(), raw.size(), expected);
    FUZZ_CHECK(unpacked == (valid ? 1 : 0));
    struct stat st {};
    if (valid) {
        std::ifstream in(plainPath, std::ios::binary);
        const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
        FUZZ_CHECK(written == expected);
    } else {
        FUZZ_CHECK(stat(plainPath.c_str(), &st) != 0);
    }
    DeleteTempFile(dir + name + ".ad");
    DeleteTempFile(plainPath);
    return 0;
}
