// The packed resource codec: a block that unpacks packs back into the very same bytes, and any
// bytes packed unpack into themselves.
#include <cstdint>
#include <vector>

#include "FuzzFile.h"
#include "platform/RcadCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace rcad = platform::rcad;
    std::vector<std::uint8_t> plain{1, 2, 3};
    if (rcad::Unscramble(data, size, plain)) {
        FUZZ_CHECK(plain.size() + rcad::kHeaderSize == size);
        const std::vector<std::uint8_t> again = rcad::Scramble(plain.data(), plain.size());
        FUZZ_CHECK(again == std::vector<std::uint8_t>(data, data + size));
    } else {
        FUZZ_CHECK(plain.empty());
    }

    const std::vector<std::uint8_t> packed = rcad::Scramble(data, size);
    std::vector<std::uint8_t> back;
    FUZZ_CHECK(rcad::Unscramble(packed.data(), packed.size(), back));
    FUZZ_CHECK(back == std::vector<std::uint8_t>(data, data + size));
    return 0;
}
