// A picture brought down to its fit: each pixel of the fit is the average of the picture's pixels in
// its cell, rounded to the nearest level, a half up.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/PictureReduce.h"

using Bytes = std::vector<std::uint8_t>;

// Two pixels averaged into one, side by side or one above the other, so every average ends in .5: a
// reducer that cut the fraction off would show each channel a level darker. With alpha, the colours
// are averaged by their cover, 0 at alpha 254 and 1 at 255 coming to 0.501..., and the alpha to
// 254.5.
TEST(PictureReduce, AnAverageEndingInAHalfRoundsUp) {
    const struct {
        const char* name;
        int channels;
        Bytes first, second, shown;
    } cases[] = {
        {"RGB", 3, {0, 10, 200}, {1, 11, 201}, {1, 11, 201}},
        {"RGBA", 4, {0, 0, 0, 254}, {1, 1, 1, 255}, {1, 1, 1, 255}},
    };
    for (const auto& c : cases)
        for (const bool sideBySide : {true, false})
            for (const bool anyOrder : {false, true}) {
                const std::string what = std::string(c.name) +
                                         (sideBySide ? ", side by side" : ", one above the other") +
                                         (anyOrder ? ", rows in any order" : "");
                CPictureReducer reducer(sideBySide ? 2 : 1, sideBySide ? 1 : 2, 1, 1, c.channels, anyOrder);
                if (sideBySide) {
                    Bytes row = c.first;
                    row.insert(row.end(), c.second.begin(), c.second.end());
                    reducer.Add(0, row.data(), 0, 1, 2);
                } else {
                    reducer.Add(anyOrder ? 1 : 0, anyOrder ? c.second.data() : c.first.data(), 0, 1, 1);
                    reducer.Add(anyOrder ? 0 : 1, anyOrder ? c.first.data() : c.second.data(), 0, 1, 1);
                }
                UserPicturePixels out;
                reducer.Finish(out);
                ASSERT_EQ(out.width, 1) << what;
                ASSERT_EQ(out.height, 1) << what;
                ASSERT_EQ(out.channels, c.channels) << what;
                EXPECT_EQ(out.pixels, c.shown) << what;
            }
}
