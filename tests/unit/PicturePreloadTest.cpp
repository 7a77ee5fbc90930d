// The built-in pictures read ahead on their own thread: each takes the same road through its two
// temporary files and arrives as reading it in place would have left it, and no file is left
// behind, also when the reading is broken off.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "formats/Bmp.h"
#include "formats/PicturePreload.h"
#include "formats/RcadResource.h"

namespace fs = std::filesystem;

namespace {

using Request = CPicturePreload::Request;

bool IsEmptyDir(const std::string& dir) {
    return fs::is_empty(dir);
}

// The picture read in place, the way the loaders read it without a thread.
PreparedPicture ReadInPlace(const std::string& dir, const Request& r) {
    ExtractRcadResource(r.id, dir, r.name);
    PreparedPicture p =
        r.mipmapped ? ReadMipmappedPicture(dir + r.name + ".bmp") : ReadSinglePicture(dir + r.name + ".bmp");
    DeleteTempFile(dir + r.name + ".ad");
    DeleteTempFile(dir + r.name + ".bmp");
    return p;
}

class PicturePreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = testenv::MakeScratchDir("preload");
        dir = root + "/ahead/";
        inPlace = root + "/inplace/";
        fs::create_directory(dir);
        fs::create_directory(inPlace);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string root, dir, inPlace;
};

}  // namespace

TEST_F(PicturePreloadTest, PicturesReadAheadEqualThePicturesReadInPlace) {
    // A floor picture, a skin, a plant, and the plant number the resources lack.
    const std::vector<Request> requests = {
        {154, "BackGround0", true}, {10003, "fish3", false}, {2001, "cao1", false}, {2000, "cao0", false}};
    CPicturePreload preload(dir, requests);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const PreparedPicture ahead = preload.Take(i);
        const PreparedPicture here = ReadInPlace(inPlace, requests[i]);
        const std::string name = requests[i].name;
        EXPECT_EQ(ahead.read, requests[i].id != 2001) << name;
        EXPECT_EQ(ahead.read, here.read) << name;
        EXPECT_EQ(ahead.mipmapped, requests[i].mipmapped) << name;
        ASSERT_EQ(ahead.levels.size(), here.levels.size()) << name;
        for (std::size_t l = 0; l < ahead.levels.size(); ++l)
            EXPECT_EQ(ahead.levels[l].pixels, here.levels[l].pixels) << name << " level " << l;
        EXPECT_EQ(ahead.image.fileData, here.image.fileData) << name;
        EXPECT_EQ(ahead.uploadReady, ahead.read && !ahead.mipmapped) << name;
        EXPECT_EQ(ahead.upload.width, here.upload.width) << name;
        EXPECT_EQ(ahead.upload.height, here.upload.height) << name;
        EXPECT_EQ(ahead.upload.pixels, here.upload.pixels) << name;
    }
    EXPECT_TRUE(IsEmptyDir(dir));
}

TEST_F(PicturePreloadTest, AFloorPictureArrivesWithEveryLevel) {
    CPicturePreload preload(dir, {{263, "BackGround3", true}});
    const PreparedPicture p = preload.Take(0);
    ASSERT_TRUE(p.read);
    ASSERT_FALSE(p.levels.empty());
    int w = p.levels[0].width, h = p.levels[0].height;
    EXPECT_TRUE(IsPowerOfTwo(w) && IsPowerOfTwo(h));
    for (std::size_t l = 1; l < p.levels.size(); ++l) {
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        EXPECT_EQ(p.levels[l].width, w);
        EXPECT_EQ(p.levels[l].height, h);
        EXPECT_EQ(p.levels[l].pixels.size(), static_cast<std::size_t>(w) * h * 4);
    }
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
}

TEST_F(PicturePreloadTest, BreakingOffLeavesNoTemporaryFiles) {
    std::vector<Request> requests;
    for (int k = 0; k < 25; ++k) requests.push_back({10000 + k, "fish" + std::to_string(k), false});
    // Ended at once, after one picture, and after all: each time the directory ends up empty.
    for (std::size_t taken : {std::size_t{0}, std::size_t{1}, requests.size()}) {
        {
            CPicturePreload preload(dir, requests);
            for (std::size_t i = 0; i < taken; ++i) EXPECT_TRUE(preload.Take(i).read);
        }
        EXPECT_TRUE(IsEmptyDir(dir)) << taken;
    }
}

TEST_F(PicturePreloadTest, TakingOutOfOrderAgainOrPastTheEndNeverWaitsForever) {
    CPicturePreload preload(dir, {{10001, "fish1", false}, {10002, "fish2", false}});
    EXPECT_TRUE(preload.Take(1).read);
    EXPECT_TRUE(preload.Take(0).read);
    EXPECT_FALSE(preload.Take(1).read);
    EXPECT_FALSE(preload.Take(2).read);
}

TEST(HalveRgbaLevelsTest, HalvesAsTheUtilityLibraryDoes) {
    // 2 x 2 boxes round to nearest; the last row or column pairs truncate.
    struct Case {
        int width, height;
        std::vector<std::uint8_t> image;  // one byte per texel, copied to all four channels
        std::vector<std::vector<std::uint8_t>> levels;
    };
    const Case cases[] = {
        {2, 2, {1, 2, 2, 2}, {{2}}},                  // (7 + 2) / 4
        {2, 2, {0, 0, 0, 1}, {{0}}},                  // (1 + 2) / 4
        {2, 2, {0, 1, 1, 0}, {{1}}},                  // (2 + 2) / 4
        {2, 1, {1, 2}, {{1}}},                        // (1 + 2) / 2, truncated
        {1, 4, {255, 254, 3, 4}, {{254, 3}, {128}}},  // a column: pairs down it
        {4, 2, {10, 20, 30, 40, 50, 60, 70, 80}, {{35, 55}, {45}}},
        {1, 1, {9}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> rgba;
        for (std::uint8_t v : c.image) rgba.insert(rgba.end(), 4, v);
        const std::vector<RgbaLevel> levels = HalveRgbaLevels(rgba.data(), c.width, c.height);
        ASSERT_EQ(levels.size(), c.levels.size()) << c.width << "x" << c.height;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            std::vector<std::uint8_t> want;
            for (std::uint8_t v : c.levels[l]) want.insert(want.end(), 4, v);
            EXPECT_EQ(levels[l].pixels, want) << c.width << "x" << c.height << " level " << l;
        }
    }
}

TEST(HalveRgbaLevelsTest, OnlyPowerOfTwoSidesAreHalved) {
    const std::vector<std::uint8_t> rgba(12 * 8 * 4, 7);
    for (const auto& [w, h] : {std::pair{12, 8}, std::pair{8, 12}, std::pair{0, 8}, std::pair{3, 1}})
        EXPECT_TRUE(HalveRgbaLevels(rgba.data(), w, h).empty()) << w << "x" << h;
    EXPECT_EQ(HalveRgbaLevels(rgba.data(), 8, 4).size(), 3u);
    EXPECT_TRUE(HalveRgbaLevels(nullptr, 8, 4).empty());
}

// Where the temporary files cannot be written (a full disk, a file in the directory's place), the
// pictures are read from memory, the same as through the files, and that is said once.
TEST_F(PicturePreloadTest, PicturesThatCannotBeUnpackedOntoTheDiskAreReadFromMemory) {
    const std::string blocked = root + "/file/";
    std::ofstream(root + "/file") << "not a directory";
    const std::vector<Request> requests = {{154, "BackGround0", true}, {10003, "fish3", false}};
    RcadBuffers buffers;
    testing::internal::CaptureStderr();
    std::vector<PreparedPicture> fromMemory;
    for (const Request& r : requests)
        fromMemory.push_back(ReadBuiltInPicture(blocked, r.id, r.name, r.mipmapped, buffers));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("Quelvane: ", 0), 0u) << said;
    EXPECT_NE(said.find(blocked), std::string::npos) << said;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const PreparedPicture here = ReadInPlace(inPlace, requests[i]);
        const std::string name = requests[i].name;
        ASSERT_TRUE(fromMemory[i].read) << name;
        ASSERT_EQ(fromMemory[i].levels.size(), here.levels.size()) << name;
        for (std::size_t l = 0; l < here.levels.size(); ++l)
            EXPECT_EQ(fromMemory[i].levels[l].pixels, here.levels[l].pixels) << name << " level " << l;
        EXPECT_EQ(fromMemory[i].image.fileData, here.image.fileData) << name;
    }
}
