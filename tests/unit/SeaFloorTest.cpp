#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "scene/SeaFloor.h"

namespace {

constexpr float kSentinel = 12345.0f;

// Marks the whole grid so that a test can tell which points were written.
void FillWithSentinel() {
    for (auto& row : g_seabedGrid)
        for (SeabedPoint& p : row) p = {kSentinel, kSentinel, kSentinel};
}

// Starts from a marked grid and leaves behind the grid the program starts with, for whatever
// test reads it next.
class SeabedGrid : public ::testing::Test {
protected:
    void SetUp() override { FillWithSentinel(); }
    void TearDown() override {
        for (auto& row : g_seabedGrid)
            for (SeabedPoint& p : row) p = {};
        CSeaFloor().InitGrid(100, 50, 1);
    }
};

// The floor the start-up builds: width 100, depth 50, amplitude 1.
class StartFloor : public SeabedGrid {
protected:
    void SetUp() override {
        SeabedGrid::SetUp();
        floor.InitGrid(100, 50, 1);
    }
    float MaxAbsHeight() const {
        float m = 0;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 49; ++j) m = std::max(m, std::fabs(g_seabedGrid[i][j].y));
        return m;
    }
    bool AllFlat() const { return MaxAbsHeight() == 0.0f; }
    CSeaFloor floor;
};

}  // namespace

TEST_F(StartFloor, WritesOneHundredRowsOfFortyNinePointsAndNothingElse) {
    EXPECT_EQ(g_seabedGrid[0][0].x, -50.0f);
    EXPECT_EQ(g_seabedGrid[0][0].z, -50.0f);
    EXPECT_EQ(g_seabedGrid[99][48].x, 49.0f);
    EXPECT_EQ(g_seabedGrid[99][48].z, -2.0f);
    EXPECT_EQ(g_seabedGrid[45][10].x, -5.0f);
    EXPECT_EQ(g_seabedGrid[45][10].z, -40.0f);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(g_seabedGrid[i][49].y, kSentinel) << "row " << i;
    for (int j = 0; j < 49; ++j) EXPECT_EQ(g_seabedGrid[100][j].y, kSentinel) << "point " << j;
}

TEST_F(StartFloor, OnlyTheThreeLinesFarthestBackRippleAndThePeakIsTwo) {
    EXPECT_FLOAT_EQ(g_seabedGrid[0][0].y, 2.0f);
    EXPECT_FLOAT_EQ(g_seabedGrid[0][1].y, static_cast<float>(std::cos(0.125) * 1.96));
    EXPECT_FLOAT_EQ(g_seabedGrid[0][2].y, static_cast<float>(std::cos(0.25) * 1.92));
    EXPECT_FLOAT_EQ(g_seabedGrid[10][2].y, static_cast<float>(std::cos(1.5) * 1.92));
    EXPECT_FLOAT_EQ(MaxAbsHeight(), 2.0f);
    for (int i = 0; i < 100; ++i)
        for (int j = 3; j < 49; ++j) ASSERT_EQ(g_seabedGrid[i][j].y, 0.0f) << i << "," << j;
}

TEST_F(StartFloor, ThemesGiveTheirReliefOverTheWholeFloor) {
    struct Case {
        int theme;
        double (*wave)(double);
        double frequency;
    };
    const Case cases[] = {{1, [](double a) { return std::sin(a); }, 0.0625},
                          {2, [](double a) { return std::sin(a); }, 0.1},
                          {3, [](double a) { return std::fabs(std::cos(a)); }, 0.05}};
    for (const Case& c : cases) {
        floor.ChangeTheme(c.theme);
        EXPECT_EQ(floor.Theme(), c.theme);
        for (int i = 0; i < 100; i += 7) {
            for (int j = 0; j < 49; j += 5) {
                const double amplitude = (50 - j) * 0.04;
                ASSERT_NEAR(g_seabedGrid[i][j].y, c.wave((i + j) * c.frequency) * amplitude, 1e-5)
                    << "theme " << c.theme << " at " << i << "," << j;
                ASSERT_EQ(g_seabedGrid[i][j].x, static_cast<float>(i - 50));
                ASSERT_EQ(g_seabedGrid[i][j].z, static_cast<float>(j - 50));
            }
        }
        EXPECT_EQ(g_seabedGrid[0][49].y, kSentinel);
    }
    // Theme 3 never dips below the floor line; its peak is the start shape's.
    floor.ChangeTheme(3);
    EXPECT_FLOAT_EQ(g_seabedGrid[0][0].y, 2.0f);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 49; ++j) ASSERT_GE(g_seabedGrid[i][j].y, 0.0f);
}

TEST_F(StartFloor, TheStartThemeChangesNothingUntilTheThemeChangesAwayAndBack) {
    EXPECT_EQ(floor.Theme(), 0);
    EXPECT_FALSE(floor.ChangeTheme(0));
    EXPECT_FLOAT_EQ(g_seabedGrid[0][0].y, 2.0f);

    EXPECT_TRUE(floor.ChangeTheme(1));
    EXPECT_FALSE(AllFlat());
    EXPECT_FALSE(floor.ChangeTheme(1));
    EXPECT_TRUE(floor.ChangeTheme(0));
    EXPECT_TRUE(AllFlat());
    EXPECT_EQ(g_seabedGrid[0][49].y, kSentinel);
}

TEST_F(StartFloor, AThemeOutsideTheRangeIsStoredAndKeepsTheHeights) {
    floor.ChangeTheme(2);
    // A point the start shape leaves flat but theme 2 does not.
    const SeabedPoint before = g_seabedGrid[17][4];
    ASSERT_NE(before.y, 0.0f);
    // -1 is the start shape's own number; as a theme it must not bring the start shape back.
    for (int theme : {7, -1, INT_MIN}) {
        EXPECT_TRUE(floor.ChangeTheme(theme)) << theme;
        EXPECT_EQ(floor.Theme(), theme);
        EXPECT_EQ(g_seabedGrid[17][4].y, before.y) << theme;
    }
    EXPECT_FALSE(FillSeabedGrid(100, 50, 1, 4));
    EXPECT_EQ(g_seabedGrid[17][4].y, before.y);
}

TEST(SeaFloorColour, EachThemeHasItsColourAndOtherThemesNone) {
    struct Case {
        int theme;
        bool hasColour;
        float r, g, b;
    };
    const Case cases[] = {{0, true, 0, 0, 0.4f}, {1, true, 0, 0, 1},  {2, true, 1, 0, 1},
                          {3, true, 0, 1, 1},    {4, false, 9, 9, 9}, {-1, false, 9, 9, 9}};
    for (const Case& c : cases) {
        float rgb[3] = {9, 9, 9};
        EXPECT_EQ(SeaFloorColour(c.theme, rgb), c.hasColour) << c.theme;
        EXPECT_EQ(rgb[0], c.r);
        EXPECT_EQ(rgb[1], c.g);
        EXPECT_EQ(rgb[2], c.b);
    }
}

TEST(SeabedGridSize, FloorsAreClippedToTheGrid) {
    struct Case {
        int width, depth, rows, points;
    };
    const Case cases[] = {{100, 50, 100, 49},
                          {1000, 1001, 1000, 1000},
                          {1001, 1002, 1000, 1000},
                          {5000, 3, 1000, 2},
                          {3, 5000, 3, 1000},
                          {0, 0, 0, 0},
                          {-5, -5, 0, 0},
                          {10, 1, 10, 0},
                          {INT_MAX, INT_MIN, 1000, 0},
                          {INT_MIN, INT_MAX, 0, 1000}};
    for (const Case& c : cases) {
        EXPECT_EQ(SeabedRows(c.width), c.rows) << c.width;
        EXPECT_EQ(SeabedPointsPerRow(c.depth), c.points) << c.depth;
    }
}

TEST_F(SeabedGrid, AFloorTooBigForTheGridIsReportedAndFillsTheGridExactly) {
    struct Case {
        int width, depth;
        bool reported;
    };
    // 1000 x 1001 is the largest floor that fits: the message is shown, but nothing is lost.
    const Case cases[] = {{1000, 1001, true}, {1200, 1500, true},  {2000, 10, true},
                          {10, 2000, true},   {1000, 1000, false}, {100, 50, false}};
    for (const Case& c : cases) {
        FillWithSentinel();
        CSeaFloor floor;
        testing::internal::CaptureStderr();
        floor.InitGrid(c.width, c.depth, 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("MAP SIZE ERROR") != std::string::npos, c.reported) << c.width << "x" << c.depth;
        const int rows = SeabedRows(c.width), points = SeabedPointsPerRow(c.depth);
        EXPECT_EQ(g_seabedGrid[rows - 1][points - 1].x, static_cast<float>(rows - 1 - c.width / 2));
        EXPECT_EQ(g_seabedGrid[rows - 1][points - 1].z, static_cast<float>(points - 1 - c.depth));
        if (points < kSeabedGridSize) {
            EXPECT_EQ(g_seabedGrid[0][points].y, kSentinel);
        }
        if (rows < kSeabedGridSize) {
            EXPECT_EQ(g_seabedGrid[rows][0].y, kSentinel);
        }
        // Themes refill the same clipped part.
        floor.ChangeTheme(0);
        floor.ChangeTheme(3);
        if (points < kSeabedGridSize) {
            EXPECT_EQ(g_seabedGrid[0][points].y, kSentinel);
        }
    }
}

TEST_F(SeabedGrid, ADegenerateDepthDividesByNothing) {
    for (int depth : {0, -3}) {
        for (int shape : {kSeabedStartShape, 0, 1, 2, 3}) {
            EXPECT_EQ(SeabedHeight(shape, 4, 0, depth, 1), 0.0f);
        }
    }
    FillWithSentinel();
    CSeaFloor floor;
    floor.InitGrid(10, 0, 1);
    EXPECT_TRUE(floor.ChangeTheme(2));
    EXPECT_EQ(g_seabedGrid[0][0].y, kSentinel);
}

TEST(SeaFloorCaustics, WithoutBothFlagsOrWithAThemeOutsideTheRangeNothingHappens) {
    CSeaFloor floor;
    CausticQuad quad;
    // One step that shows, so the motion has values of its own to keep.
    platform::RandReset();
    const int draw = platform::Rand();
    platform::RandReset();
    ASSERT_TRUE(floor.StepCaustics(1, 1, 3, quad));
    EXPECT_FLOAT_EQ(floor.CausticScroll(), -0.003f);
    EXPECT_EQ(floor.CausticJitter(), static_cast<float>((draw % 10) * 0.0002));
    EXPECT_EQ(quad.scroll, floor.CausticScroll());
    EXPECT_EQ(quad.jitter, floor.CausticJitter());
    EXPECT_EQ(quad.top, -22.0f);
    const float jitter = floor.CausticJitter(), scroll = floor.CausticScroll();
    platform::RandReset();
    const int cases[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 4}, {1, 1, -1}, {2, 3, 9}};
    for (const auto& c : cases) EXPECT_FALSE(floor.StepCaustics(c[0], c[1], c[2], quad));
    EXPECT_EQ(platform::RandDrawCount(), 0u);
    EXPECT_EQ(floor.CausticJitter(), jitter);
    EXPECT_EQ(floor.CausticScroll(), scroll);
}

// Each floor has its own caustic motion, scrolling back to 0 once it has passed -10.
TEST(SeaFloorCaustics, TheScrollWrapsAfterTenAndEachFloorScrollsItsOwn) {
    CSeaFloor floor, other;
    CausticQuad quad;
    int steps = 0;
    float lowest = 0.0f;
    while (steps < 5000 && floor.StepCaustics(1, 1, 0, quad)) {
        ++steps;
        if (quad.scroll == 0.0f) break;
        lowest = std::min(lowest, quad.scroll);
    }
    EXPECT_GT(steps, 3000);
    EXPECT_LT(steps, 3500);
    EXPECT_EQ(floor.CausticScroll(), 0.0f);
    EXPECT_GE(lowest, -10.0f);
    EXPECT_LT(lowest, -9.99f);
    EXPECT_EQ(other.CausticScroll(), 0.0f);
    EXPECT_EQ(other.CausticJitter(), 0.0f);
}

// The rows a kept floor picture must hold: up to the highest projected point, a row to spare, and
// the whole viewport when a point is not in front of the eye.
TEST_F(StartFloor, RowsReachedBoundTheHighestProjectedPoint) {
    struct Case {
        float y, w;  // every point's clip y and w
        int rows;
    };
    const Case cases[] = {
        {-0.5f, 1.0f, 202},                                         // a quarter of 800 rows, and two to spare
        {-0.25f, 0.5f, 202},                                        // the same through w
        {0.99f, 1.0f, 798},  {1.0f, 1.0f, 800}, {5.0f, 1.0f, 800},  // nothing kept above the top
        {-3.0f, 1.0f, 2},     // below the viewport: the bottom row and one to spare
        {-0.5f, 0.0f, 800},   // at the eye: no bound
        {-0.5f, -1.0f, 800},  // behind it
    };
    for (const Case& c : cases) {
        float clip[16] = {};
        clip[13] = c.y;
        clip[15] = c.w;
        EXPECT_EQ(floor.RowsReached(clip, 800), c.rows) << "y " << c.y << " w " << c.w;
    }
    // The highest point decides: raising one point of the floor above the rest raises the bound to
    // just over that point's row.
    float clip[16] = {};
    clip[5] = 0.1f;  // clip y is a tenth of the point's height
    clip[13] = -0.5f;
    clip[15] = 1.0f;
    const int before = floor.RowsReached(clip, 800);
    const float saved = g_seabedGrid[10][10].y;
    g_seabedGrid[10][10].y = MaxAbsHeight() + 1.0f;
    const float row = (0.1f * g_seabedGrid[10][10].y - 0.5f + 1.0f) * 400.0f;
    const int after = floor.RowsReached(clip, 800);
    EXPECT_GT(after, before);
    EXPECT_GE(after, row + 1.0f);
    EXPECT_LE(after, row + 2.0f);
    g_seabedGrid[10][10].y = saved;
}

// What lies nearer than the near plane is cut away, as GL cuts it: the apron's points beyond it bound
// nothing, and where its edges meet the plane can be as high as the floor reaches.
TEST_F(StartFloor, RowsReachedCutTheFloorAtTheNearPlane) {
    // Clip y rises toward the viewer (a hundredth of z) while w falls (3 - z / 10); clip z + w is
    // 2.05 - z / 10, so the near plane lies at z 20.5, between apron points 70 and 71 of each row.
    float clip[16] = {};
    clip[9] = 0.01f;
    clip[11] = -0.1f;
    clip[14] = -0.95f;
    clip[15] = 3.0f;
    // Where the edges cross it: y 0.205 over w 0.95; the last point kept (z 20) is lower, 0.2 over 1.
    const double top = 0.205 / 0.95;
    const int rows = floor.RowsReached(clip, 800);
    EXPECT_EQ(rows, static_cast<int>((top + 1.0) * 400.0) + 2);
    EXPECT_GT(rows, static_cast<int>((0.2 + 1.0) * 400.0) + 2);
}

// The strips drawn: every row whole, or under a view only the quads it can show. A plane of the view
// that cuts each row keeps one run of neighbouring quads per row; one across the rows drops the rows
// wholly beyond it, measured on x as drawn (stretched by kSeaFloorScaleX).
TEST_F(StartFloor, TheStripsInViewAreTheRunsOfQuadsTheViewCanShow) {
    const std::vector<SeabedStrip> whole = floor.Strips();
    ASSERT_EQ(whole.size(), 99u);  // rows 0 .. 99, each beside the next
    for (int i = 0; i < 99; ++i) {
        EXPECT_EQ(whole[i].row, i);
        EXPECT_EQ(whole[i].first, 0);
        EXPECT_EQ(whole[i].last, 100);  // the grid's 49 points a row and the apron's 52
    }
    // Column by column, as GL keeps a matrix: clip x and z each a share of the point's and a shift,
    // y a small share, w 1; a point lies beyond a side where a clip coordinate passes -1 or 1.
    auto clipOf = [](float xScale, float xShift, float zScale, float zShift) {
        std::array<float, 16> c{};
        c[0] = xScale;
        c[12] = xShift;
        c[5] = 0.001f;
        c[10] = zScale;
        c[14] = zShift;
        c[15] = 1.0f;
        return c;
    };
    struct Case {
        const char* name;
        std::array<float, 16> clip;
        int rows;         // rows kept, from row 0
        int first, last;  // every kept row's run
    };
    const Case cases[] = {
        {"all inside", clipOf(0.001f, 0.0f, 0.001f, 0.0f), 99, 0, 100},
        // 0.1 z + 1.15 below -1: the quads wholly at z = -22 and nearer the back (to point 28) go;
        // above 1 from z = -1.5 on: the apron's quads from its first point on (49 to 50) go too.
        {"a side across every row", clipOf(0.001f, 0.0f, 0.1f, 1.15f), 99, 28, 49},
        // 1.5 x / 60 + 0.5 above 1: the rows from x = 21 (row 71) on go.
        {"a side along the rows", clipOf(1.0f / 60.0f, 0.5f, 0.001f, 0.0f), 71, 0, 100},
    };
    for (const Case& c : cases) {
        const std::vector<SeabedStrip> strips = floor.Strips(c.clip.data());
        ASSERT_EQ(strips.size(), static_cast<std::size_t>(c.rows)) << c.name;
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_EQ(strips[i].row, i) << c.name;
            EXPECT_EQ(strips[i].first, c.first) << c.name;
            EXPECT_EQ(strips[i].last, c.last) << c.name;
        }
    }
}

// In front of the grid the drawn floor runs on, one unit a point, to z 50 before the floor's shift
// back by 50: where the camera's zoom ends (z 0), whose near plane lies a unit in front of it, so no
// window is too tall for it. Each row keeps its front point's x and height; the picture mirrors the
// grid's lines about the front one and turns again at the back one.
TEST_F(StartFloor, TheDrawnFloorRunsOnFlatToWhereTheZoomEnds) {
    ASSERT_EQ(floor.DrawnPoints(), 101);
    for (int theme : {0, 3}) {
        floor.ChangeTheme(theme);
        for (int i : {0, 37, 99}) {
            const SeabedPoint front = g_seabedGrid[i][48];
            for (int j = 0; j <= 48; ++j) {
                const SeabedPoint p = floor.Point(i, j);
                ASSERT_EQ(p.x, g_seabedGrid[i][j].x);
                ASSERT_EQ(p.y, g_seabedGrid[i][j].y);
                ASSERT_EQ(p.z, g_seabedGrid[i][j].z);
            }
            for (int j = 49; j <= 100; ++j) {
                const SeabedPoint p = floor.Point(i, j);
                ASSERT_EQ(p.x, front.x) << i << "," << j;
                ASSERT_EQ(p.y, front.y) << i << "," << j;
                ASSERT_EQ(p.z, static_cast<float>(j - 50)) << i << "," << j;
            }
        }
    }
    EXPECT_NE(floor.Point(3, 100).y, 0.0f);  // theme 3's front row stands a little above the line
    const int lines[][2] = {{0, 0}, {48, 48}, {49, 47}, {50, 46}, {95, 1}, {96, 0}, {97, 1}, {100, 4}};
    for (const auto& [j, line] : lines) EXPECT_EQ(floor.PictureLine(j), line) << j;
}

// The camera sees 0.4 * width / height to each side at unit distance on a window wider than tall
// (0.4 on a tall one) and stands at most 0.1 in front of z 0; the grid's back line, where it sees
// widest, lies at z -100, from x -50 to 49 (-75 to 73.5 stretched by 1.5). Side rows a unit apart
// (1.5 drawn), then 99 apart, reach just past what the window sees there; windows up to 16:9 and
// tall ones see none of them, so their floor is drawn as it was.
TEST_F(StartFloor, SideRowsReachAsFarAsAWideWindowSees) {
    struct Case {
        int w, h;
        int sideRows;
    };
    // 2560 x 1080 sees 94.9 each way: the 15th row past x 49 lies at 64 (96 drawn); 3440 x 1440
    // sees 95.7; 5120 x 1440 142.4, to x 95 (142.5); 10:1 400.4: 99 rows a unit apart to x 148,
    // then two more to 247 and 346 (519). And back to 16:9.
    const Case cases[] = {{1280, 800, 0},   {1920, 1080, 0},  {1024, 768, 0},   {1000, 1000, 0},
                          {1080, 1920, 0},  {2560, 1080, 15}, {3440, 1440, 15}, {5120, 1440, 46},
                          {5120, 512, 101}, {1920, 1080, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const int before = floor.SideRows();
        EXPECT_EQ(floor.FitWindow(c.w, c.h), c.sideRows != before);
        EXPECT_FALSE(floor.FitWindow(c.w, c.h));
        ASSERT_EQ(floor.SideRows(), c.sideRows);
        const double seen = 0.4 * std::max(1.0, static_cast<double>(c.w) / c.h) * 100.1;
        const int s = c.sideRows;
        EXPECT_LE(1.5 * floor.Point(-s, 0).x, -seen);
        EXPECT_GE(1.5 * floor.Point(99 + s, 0).x, seen);
        // No farther than that: the row before the outermost on the nearer side lies inside the view.
        if (s > 0) {
            EXPECT_LT(1.5 * floor.Point(99 + s - 1, 0).x, seen);
        }
    }
}

// A side row keeps the heights and depths of the grid's edge row beside it, apron and all; its place
// in the picture mirrors the grid's rows about the edge row, turning again at the far one, so the
// rows 99 apart take the edge rows' places. The seabed grid, which the tank places from, is untouched,
// and the kept picture's rows take in the side rows where they stand higher in the window.
TEST_F(StartFloor, SideRowsRunOnFlatFromTheEdgeRowsAndMirrorThePicture) {
    floor.ChangeTheme(3);
    std::vector<SeabedPoint> grid;
    for (int i = 0; i <= 100; ++i) grid.insert(grid.end(), g_seabedGrid[i], g_seabedGrid[i] + 50);
    // clip y grows with x: the farther out a row, the higher in the window.
    float clip[16] = {};
    clip[0 + 1] = 0.001f;
    clip[13] = -0.5f;
    clip[15] = 1.0f;
    const int gridRowsReached = floor.RowsReached(clip, 800);
    ASSERT_TRUE(floor.FitWindow(5120, 512));
    ASSERT_EQ(floor.SideRows(), 101);

    const int out[][2] = {{1, 1}, {2, 2}, {99, 99}, {100, 198}, {101, 297}};  // row past the edge, units
    for (const auto& [k, units] : out) {
        for (int j = 0; j <= 100; ++j) {
            const SeabedPoint left = floor.Point(-k, j), first = floor.Point(0, j);
            ASSERT_EQ(left.x, first.x - static_cast<float>(units)) << k << "," << j;
            ASSERT_EQ(left.y, first.y) << k << "," << j;
            ASSERT_EQ(left.z, first.z) << k << "," << j;
            const SeabedPoint right = floor.Point(99 + k, j), last = floor.Point(99, j);
            ASSERT_EQ(right.x, last.x + static_cast<float>(units)) << k << "," << j;
            ASSERT_EQ(right.y, last.y) << k << "," << j;
            ASSERT_EQ(right.z, last.z) << k << "," << j;
        }
    }
    EXPECT_NE(floor.Point(-5, 100).y, floor.Point(-5, 0).y);  // theme 3 runs on in relief along z
    const int places[][2] = {{0, 0},     {99, 99},  {-1, 1},  {-2, 2},  {-99, 99}, {-100, 0},
                             {-101, 99}, {100, 98}, {197, 1}, {198, 0}, {199, 99}, {200, 0}};
    for (const auto& [i, row] : places) EXPECT_EQ(floor.PictureRow(i), row) << i;

    const std::vector<SeabedStrip> whole = floor.Strips();
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole.front().row, -101);
    EXPECT_EQ(whole.back().row, 199);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        EXPECT_EQ(whole[n].row, -101 + static_cast<int>(n));
        EXPECT_EQ(whole[n].first, 0);
        EXPECT_EQ(whole[n].last, 100);
    }

    for (int i = 0; i <= 100; ++i)
        for (int j = 0; j < 50; ++j) {
            const SeabedPoint& was = grid[static_cast<std::size_t>(i) * 50 + j];
            ASSERT_TRUE(g_seabedGrid[i][j].x == was.x && g_seabedGrid[i][j].y == was.y &&
                        g_seabedGrid[i][j].z == was.z)
                << i << "," << j;
        }
    // The outermost right row, at x 346 stretched to 519, stands at clip y 0.519 - 0.5.
    EXPECT_GT(floor.RowsReached(clip, 800), gridRowsReached);
    EXPECT_EQ(floor.RowsReached(clip, 800), static_cast<int>((0.001 * 519.0 - 0.5 + 1.0) * 400.0) + 2);
}

// The floor is drawn on the tank's floor and 50 back: its front edge then lies at z -52.
TEST(SeaFloorPlace, TheGridIsDrawnOnTheTanksFloorFiftyBack) {
    const std::array<float, 3> shift = SeaFloorShift(-22.0f);
    EXPECT_EQ(shift[0], 0.0f);
    EXPECT_EQ(shift[1], -22.0f);
    EXPECT_EQ(shift[2], -50.0f);
}
