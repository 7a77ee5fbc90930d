// Writing the settings file and reading it back: what a successful write stores reads back as the
// file format promises, a refused write changes nothing, a write leaves every other key's value
// alone, and writing the same again leaves the file as it was.
//
// Input: section, key, value, a second key and value, the name of another key to watch (each a
// string ended by a backslash and another character), then the file. The last byte picks the
// operation.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzFile.h"
#include "platform/IniFile.h"

namespace {

std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == s.npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool HasBadChar(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

// Whether the writer must take the names and value (the header's rules).
bool Writable(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view k = Trim(key);
    return !HasBadChar(section) && !HasBadChar(key) && !HasBadChar(value) && k.find('=') == k.npos &&
           (k.empty() || (k[0] != '[' && k[0] != ';' && k[0] != '#'));
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string kNone = "\x01none";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int op = input.ConsumeIntegralInRange<int>(0, 3);
    const std::string section = input.ConsumeRandomLengthString(64);
    const std::string key = input.ConsumeRandomLengthString(64);
    const std::string value = input.ConsumeRandomLengthString(256);
    const std::string key2 = input.ConsumeRandomLengthString(64);
    const std::string value2 = input.ConsumeRandomLengthString(256);
    const std::string watched = input.ConsumeRandomLengthString(64);
    const std::string file = input.ConsumeRemainingBytesAsString();
    const std::string path =
        fuzz::WriteInput("Quelvane.ini", reinterpret_cast<const std::uint8_t*>(file.data()), file.size());

    // Another key, in the same section and in the first section named like the key, to watch.
    const bool watchedIsWritten =
        EqualNoCase(Trim(watched), Trim(key)) || (op == 1 && EqualNoCase(Trim(watched), Trim(key2)));
    const std::string beforeSame = platform::IniReadString(section, watched, kNone, path);
    const std::string beforeOther = platform::IniReadString(watched, key, kNone, path);
    const bool otherIsWritten = EqualNoCase(Trim(watched), Trim(section));

    switch (op) {
        case 0: {
            const bool ok = platform::IniWriteString(section, key, value, path);
            FUZZ_CHECK(ok == Writable(section, key, value));
            if (!ok) {
                FUZZ_CHECK(Contents(path) == file);
                return 0;
            }
            FUZZ_CHECK(platform::IniReadString(section, key, kNone, path) == fuzz::ReadBack(value));
            FUZZ_CHECK(platform::IniReadSection(section, path).Find(key) == fuzz::ReadBack(value));
            const std::string written = Contents(path);
            FUZZ_CHECK(platform::IniWriteString(section, key, value, path));
            FUZZ_CHECK(Contents(path) == written);
            break;
        }
        case 1: {
            const std::array<platform::IniEntry, 2> entries{{{key, value}, {key2, value2}}};
            const bool ok = platform::IniWriteStrings(section, entries, path);
            FUZZ_CHECK(ok == (Writable(section, key, value) && Writable(section, key2, value2)));
            if (!ok) {
                FUZZ_CHECK(Contents(path) == file);
                return 0;
            }
            // A key given twice keeps the last value.
            const bool same = EqualNoCase(Trim(key), Trim(key2));
            FUZZ_CHECK(platform::IniReadString(section, key, kNone, path) ==
                       fuzz::ReadBack(same ? value2 : value));
            FUZZ_CHECK(platform::IniReadString(section, key2, kNone, path) == fuzz::ReadBack(value2));
            {
                // The lists read their sections whole: the same values that way.
                const platform::IniSectionValues whole = platform::IniReadSection(section, path);
                FUZZ_CHECK(whole.Find(key) == fuzz::ReadBack(same ? value2 : value));
                FUZZ_CHECK(whole.Find(key2) == fuzz::ReadBack(value2));
            }
            // The same bytes as writing them one by one. (Not quite for a key given twice whose first
            // value has blanks in front and whose last has none: in turn, the line keeps the first
            // value's blanks after '=', as it keeps any blanks there. Both read back the same.)
            if (same && !value.empty() && (value[0] == ' ' || value[0] == '\t') &&
                (value2.empty() || (value2[0] != ' ' && value2[0] != '\t')))
                break;
            const std::string together = Contents(path);
            fuzz::WriteInput("Quelvane.ini", reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
            FUZZ_CHECK(platform::IniWriteString(section, key, value, path));
            FUZZ_CHECK(platform::IniWriteString(section, key2, value2, path));
            FUZZ_CHECK(Contents(path) == together);
            break;
        }
        case 2:
            FUZZ_CHECK(platform::IniDeleteKey(section, key, path));
            FUZZ_CHECK(platform::IniReadString(section, key, kNone, path) == kNone);
            FUZZ_CHECK(!platform::IniReadSection(section, path).Find(key));
            break;
        default:
            FUZZ_CHECK(platform::IniDeleteSection(section, path));
            FUZZ_CHECK(platform::IniReadString(section, key, kNone, path) == kNone);
            FUZZ_CHECK(platform::IniReadSection(section, path).Size() == 0);
            return 0;  // every key of the section went, the watched ones too
    }
    if (!watchedIsWritten) {
        FUZZ_CHECK(platform::IniReadString(section, watched, kNone, path) == beforeSame);
        const std::optional<std::string> whole = platform::IniReadSection(section, path).Find(watched);
        FUZZ_CHECK(whole.value_or(kNone) == beforeSame);
    }
    if (!otherIsWritten) FUZZ_CHECK(platform::IniReadString(watched, key, kNone, path) == beforeOther);
    return 0;
}
