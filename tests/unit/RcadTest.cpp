/*
 * Follows a packed resource from its scrambled block through a raw ".ad" file to the unpacked
 * ".bmp" or ".wav" beside it, and checks what is left on disk after success, damage and planted
 * links. The fixture gives each test a fresh directory; tests that loop over cases empty it again
 * between them, since they look at its entries. The later tests build WAV files in memory to try
 * the format check, then check the volume scale and run the sound calls with no player.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "platform/RcadCodec.h"
#include "desktop/Sound.h"
#include "formats/Bmp.h"
#include "formats/RcadResource.h"
#include "formats/Wav.h"
#include "shows/WavesSound.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty expected bytes also
// proves that the file exists.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
}

// A small but real 24-bit bitmap, 2 x 2.
std::vector<std::uint8_t> TinyBmp() {
    std::vector<std::uint8_t> v = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0,  54, 0, 0, 0, 40, 0,  0, 0, 2,
                                   0,   0,   0,  2, 0, 0, 0, 1, 0, 24, 0,  0, 0, 0, 0,  16, 0, 0, 0};
    v.resize(54, 0);
    // A row is 2 x 3 bytes padded to 8, so two rows take 16 bytes, and 54 + 16 gives the 70 in the
    // header's size field.
    for (int i = 0; i < 16; ++i) v.push_back(static_cast<std::uint8_t>(i * 9 + 1));
    return v;
}

std::vector<std::uint8_t> Scrambled(const std::vector<std::uint8_t>& plain) {
    return platform::rcad::Scramble(plain.data(), plain.size());
}

class RcadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = testenv::MakeScratchDir("rcad");
        dir = root + "/tmp/";
        fs::create_directory(dir);
    }
    void TearDown() override { fs::remove_all(root); }

    // Also holds what must stay outside dir, such as the file the planted links point to, so that
    // Entries(dir) does not count it.
    std::string root;
    std::string dir;  // ends in '/', like the program's temporary directory
};

}  // namespace

TEST(RcadCodecTest, ScrambleRoundTripsAndHidesThePlainBytes) {
    for (const std::vector<std::uint8_t>& plain : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0},
                                                   TinyBmp(), std::vector<std::uint8_t>(4096, 0xFF)}) {
        const std::vector<std::uint8_t> block = Scrambled(plain);
        ASSERT_EQ(block.size(), plain.size() + platform::rcad::kHeaderSize);
        // Left out for short inputs: on the empty one std::equal is true whatever the block holds,
        // and a single byte could match by chance.
        if (plain.size() > 16) {
            EXPECT_FALSE(std::equal(plain.begin(), plain.end(), block.begin() + platform::rcad::kHeaderSize));
        }
        // Old content shows that Unscramble replaces the vector instead of adding to it; for the
        // empty input it must end up empty.
        std::vector<std::uint8_t> back = {1, 2, 3};
        ASSERT_TRUE(platform::rcad::Unscramble(block.data(), block.size(), back));
        EXPECT_EQ(back, plain);
    }
}

TEST_F(RcadTest, UnpacksToBmpOrForExactlyMusicToWav) {
    struct Case {
        const char* name;
        const char* plainFile;
    };
    const std::vector<std::uint8_t> plain = TinyBmp();
    const std::vector<std::uint8_t> raw = Scrambled(plain);
    for (const Case& c : {Case{"fish3", "fish3.bmp"}, Case{"Music", "Music.wav"}, Case{"music", "music.bmp"},
                          Case{"MUSIC", "MUSIC.bmp"}, Case{"Music0", "Music0.bmp"}}) {
        EXPECT_EQ(ExtractRcadBytes(raw, dir, c.name), 1) << c.name;
        EXPECT_EQ(ReadAll(dir + c.name + ".ad"), raw) << c.name;
        EXPECT_EQ(ReadAll(dir + c.plainFile), plain) << c.name;
        EXPECT_EQ(Entries(dir).size(), 2u) << c.name;
        DeleteTempFile(dir + c.name + ".ad");
        DeleteTempFile(dir + c.plainFile);
        EXPECT_TRUE(Entries(dir).empty()) << c.name;
    }
}

TEST_F(RcadTest, TheTextureRoadLeavesNoFilesBehind) {
    // Extract, load, delete the ".ad" and the ".bmp": the steps every texture takes.
    ASSERT_EQ(ExtractRcadBytes(Scrambled(TinyBmp()), dir, "cao4"), 1);
    BmpImage image;
    EXPECT_TRUE(ReadBmpFile(dir + "cao4.bmp", image));
    EXPECT_EQ(image.info.width, 2);
    DeleteTempFile(dir + "cao4.ad");
    DeleteTempFile(dir + "cao4.bmp");
    EXPECT_TRUE(Entries(dir).empty());
    DeleteTempFile(dir + "cao4.bmp");  // already gone: nothing happens
}

TEST_F(RcadTest, MissingResourceWritesNothing) {
    EXPECT_EQ(ExtractRcadResource(59999, dir, "cao1"), 0);
    EXPECT_TRUE(Entries(dir).empty());
}

TEST_F(RcadTest, DamagedBlocksAreRefusedWithoutEndingTheProgram) {
    const std::vector<std::uint8_t> good = Scrambled(TinyBmp());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> raw;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"header only, cut", {good.begin(), good.begin() + 8}},
        {"last byte missing", {good.begin(), good.end() - 1}},
        {"one byte too many", good},
        {"wrong magic", good},
        {"flipped body byte", good},
        {"length field lies", good},
    };
    // The last four cases start as copies of the good block and are spoiled here by index, so a
    // case put in above them must shift these numbers.
    cases[3].raw.push_back(0);
    cases[4].raw[0] = 'X';
    cases[5].raw[30] ^= 0x01;
    cases[6].raw[4] = 0xFF;
    for (const Case& c : cases) {
        // A plain file left from an earlier run must not survive to be loaded instead.
        WriteAll(dir + "fish7.bmp", TinyBmp());
        testing::internal::CaptureStderr();
        EXPECT_EQ(ExtractRcadBytes(c.raw, dir, "fish7"), 0) << c.what;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << c.what;
        EXPECT_FALSE(fs::exists(dir + "fish7.bmp")) << c.what;
        DeleteTempFile(dir + "fish7.ad");
        EXPECT_TRUE(Entries(dir).empty()) << c.what;
    }

    testing::internal::CaptureStderr();
    EXPECT_FALSE(UnpackRcadFile(dir, "nothing"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot open infile\n");
}

TEST_F(RcadTest, ALongerOldRawFileIsReplacedWhole) {
    WriteAll(dir + "fish0.ad", std::vector<std::uint8_t>(5000, 0x55));
    const std::vector<std::uint8_t> raw = Scrambled(TinyBmp());
    EXPECT_EQ(ExtractRcadBytes(raw, dir, "fish0"), 1);
    // The new block is far shorter than 5000 bytes, so writing over the old file without
    // truncating it would leave a tail of 0x55 and fail here.
    EXPECT_EQ(ReadAll(dir + "fish0.ad"), raw);
}

TEST_F(RcadTest, LinksPlantedAtTheTemporaryPathsAreNotFollowed) {
    const std::string victim = root + "/victim";
    const std::vector<std::uint8_t> precious = {'k', 'e', 'e', 'p'};
    for (const char* planted : {"fish5.ad", "fish5.bmp"}) {
        WriteAll(victim, precious);
        fs::create_symlink(victim, dir + planted);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ExtractRcadBytes(Scrambled(TinyBmp()), dir, "fish5"), 0) << planted;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadAll(victim), precious) << planted;
        // fs::exists follows links, so a ".bmp" link still leading to the victim would count as
        // present: the link itself must be gone after the failure.
        EXPECT_FALSE(fs::exists(dir + "fish5.bmp")) << planted;
        DeleteTempFile(dir + "fish5.ad");
        DeleteTempFile(dir + "fish5.bmp");
        EXPECT_TRUE(Entries(dir).empty()) << planted;
        EXPECT_TRUE(fs::exists(victim)) << planted;
    }

    // A link at the raw path whose target holds a valid block is not read either.
    WriteAll(victim, Scrambled(TinyBmp()));
    fs::create_symlink(victim, dir + "fish6.ad");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(UnpackRcadFile(dir, "fish6"));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(dir + "fish6.bmp"));
}

namespace {

// Builds 56 bytes of headers and chunks followed by dataBytes of filler. The test below edits and
// cuts the result by offset: "WAVE" at 8, the LIST size at 16, the "fmt " size at 28, "data" at
// 48, so a change in this layout must be carried over there.
std::vector<std::uint8_t> MakeWav(std::uint16_t formatTag, std::uint16_t channels, std::uint16_t bits,
                                  std::uint32_t dataBytes) {
    std::vector<std::uint8_t> v;
    auto put = [&](std::uint32_t x, int n) {
        for (int i = 0; i < n; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("LIST");  // a chunk to skip
    put(3, 4);
    put(0x414243, 3);
    v.push_back(0);  // pad byte of the odd chunk
    tag("fmt ");
    put(16, 4);
    put(formatTag, 2);
    put(channels, 2);
    put(22050, 4);
    put(22050u * channels * bits / 8, 4);
    put(channels * bits / 8u, 2);
    put(bits, 2);
    tag("data");
    put(dataBytes, 4);
    v.resize(v.size() + dataBytes, 0x80);
    return v;
}

}  // namespace

TEST(WavesSoundTest, OnlyWellFormedWavFilesArePlayed) {
    const std::vector<std::uint8_t> good = MakeWav(1, 2, 16, 400);
    EXPECT_TRUE(IsPlayableWav(good.data(), good.size()));
    // One data byte with no pad after it is accepted at the end of the file. Both temporaries live
    // until the call returns, so the pointer stays valid.
    EXPECT_TRUE(IsPlayableWav(MakeWav(1, 1, 8, 1).data(), MakeWav(1, 1, 8, 1).size()));
    EXPECT_TRUE(IsPlayableWav(MakeWav(3, 1, 32, 8).data(), MakeWav(3, 1, 32, 8).size()));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Taking 408 bytes off the end removes the 400 data bytes and their 8-byte chunk header, so
    // that file ends exactly after the "fmt " chunk.
    std::vector<Case> cases = {
        {"empty", {}},
        {"RIFF only", {good.begin(), good.begin() + 4}},
        {"data cut short", {good.begin(), good.end() - 1}},
        {"no data chunk", {good.begin(), good.end() - 408}},
        {"compressed", MakeWav(2, 1, 4, 64)},
        {"no channels", MakeWav(1, 0, 16, 64)},
        {"12-bit samples", MakeWav(1, 1, 12, 64)},
        {"empty data", MakeWav(1, 1, 16, 0)},
        {"not WAVE", good},
        {"chunk size past the end", good},
        {"fmt chunk too short", good},
    };
    cases[8].bytes[8] = 'X';
    // The size of the LIST chunk becomes 0xFFFFFFFF, which could wrap a 32-bit offset when added
    // to it; the check must refuse the file, not step past the buffer or back into it.
    cases[9].bytes[16] = 0xFF, cases[9].bytes[17] = 0xFF, cases[9].bytes[18] = 0xFF,
    cases[9].bytes[19] = 0xFF;
    // The "fmt " chunk now claims 8 bytes instead of 16, too few to reach the bits per sample.
    cases[10].bytes[28] = 8;
    for (const Case& c : cases) EXPECT_FALSE(IsPlayableWav(c.bytes.data(), c.bytes.size())) << c.what;
}

TEST(WavesSoundTest, LargerSettingIsQuieter) {
    struct Case {
        int setting;
        float level;
    };
    // The expected level is 1 - setting / 65535, with the setting first limited to 0..0xFFFF:
    // 0x8000 gives 32767 / 65535, about 0.5, while -5 counts as 0 and 70000 as 0xFFFF.
    for (const Case& c : {Case{0, 1.0f}, Case{0xFFFF, 0.0f}, Case{0x8000, 32767.0f / 65535}, Case{-5, 1.0f},
                          Case{70000, 0.0f}}) {
        EXPECT_FLOAT_EQ(WavesVolumeLevel(c.setting), c.level) << c.setting;
    }
}

TEST_F(RcadTest, WavesSoundWithoutPlayerRunsSilentlyAndCleansUp) {
    // No application object (and no resource 227) in the unit tests: nothing plays, nothing is left.
    testing::internal::CaptureStderr();
    PlayWavesSoundIn(dir, 1000);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(desktop::IsLoopingSoundActive());
    EXPECT_TRUE(Entries(dir).empty());

    WriteAll(dir + "Music.wav", MakeWav(1, 2, 16, 400));
    // Though nothing plays, the file handed over must be gone after the call, as the empty
    // directory below shows.
    desktop::PlayLoopingWav(dir + "Music.wav", 0.5f, true);
    EXPECT_FALSE(desktop::IsLoopingSoundActive());
    EXPECT_TRUE(Entries(dir).empty());
    StopWavesSound();
}
