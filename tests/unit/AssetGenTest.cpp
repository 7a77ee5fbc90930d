// The built-in art as the program finds it: compiled resources, scrambled the program's way, that
// restore to files its own readers accept, with the properties the drawing relies on.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "models/fish/Fish03.h"
#include "models/fish/Fish24.h"
#include "Paint.h"
#include "SkinPainter.h"
#include "models/fish/SkinLayouts.h"
#include "models/scenery/PlantPictures.h"
#include "platform/RcadCodec.h"
#include "platform/Resources.h"
#include "settings/Settings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t U32(const Bytes& b, std::size_t o) {
    return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (static_cast<std::uint32_t>(b[o + 3]) << 24);
}
std::uint16_t U16(const Bytes& b, std::size_t o) {
    return static_cast<std::uint16_t>(b[o] | (b[o + 1] << 8));
}

// The plain file behind an "RCAD" resource; empty when it is missing or does not restore.
Bytes Restore(int id) {
    Bytes raw, plain;
    if (!platform::LoadResource("RCAD", id, raw)) return {};
    if (!platform::rcad::Unscramble(raw.data(), raw.size(), plain)) return {};
    return plain;
}

// A 24-bit bitmap checked against its own sizes; pixel (x, y) counts rows from the bottom.
struct Bmp {
    int width = 0, height = 0;
    std::size_t rowBytes = 0;
    Bytes data;
    bool Ok() const { return width > 0; }
    const std::uint8_t* Pixel(int x, int y) const { return data.data() + 54 + y * rowBytes + 3 * x; }
};

Bmp ParseBmp24(const Bytes& b, const std::string& what) {
    Bmp bmp;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        ADD_FAILURE() << what << ": not a bitmap";
        return bmp;
    }
    const int w = static_cast<int>(U32(b, 18)), h = static_cast<int>(U32(b, 22));
    const std::size_t rowBytes = ((24 * static_cast<std::size_t>(w) + 31) / 32) * 4;
    EXPECT_EQ(U32(b, 2), b.size()) << what;
    EXPECT_EQ(U32(b, 10), 54u) << what;
    EXPECT_EQ(U32(b, 14), 40u) << what << ": the readers expect the 40-byte header";
    EXPECT_EQ(U16(b, 26), 1) << what;
    EXPECT_EQ(U16(b, 28), 24) << what;
    EXPECT_EQ(U32(b, 30), 0u) << what << ": compressed";
    EXPECT_EQ(U32(b, 34), rowBytes * h) << what << ": image size field";
    if (w <= 0 || h <= 0 || b.size() != 54 + rowBytes * h) {
        ADD_FAILURE() << what << ": sizes do not match the file";
        return bmp;
    }
    bmp.width = w;
    bmp.height = h;
    bmp.rowBytes = rowBytes;
    bmp.data = b;
    return bmp;
}

bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

struct Picture {
    int id;
    std::string name;
    int width, height;
};

std::vector<Picture> Pictures() {
    std::vector<Picture> p = {{154, "BackGround0", 1024, 512}, {155, "BackGround1", 1024, 512},
                              {261, "BackGround2", 1024, 512}, {263, "BackGround3", 1024, 512},
                              {166, "Particle1", 64, 64},      {308, "Particle2", 64, 64}};
    for (int k = 0; k < kCreatureKindCount; ++k) p.push_back({10000 + k, "fish" + std::to_string(k), 256, 256});
    for (std::size_t i = 0; i < kPlantPictureCount; ++i)
        if (kPlantPictureMade[i])
            p.push_back({kPlantPictureResource + static_cast<int>(i), "cao" + std::to_string(i), 256, 256});
    return p;
}

const int kCursors[] = {158, 159, 163, 164, 167, 177, 169, 178, 234, 379, 380, 252, 249, 250, 251};

struct Colour {
    double r = 0, g = 0, b = 0;
    double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

Colour Texel(const Bmp& bmp, int x, int y) {
    x = ((x % bmp.width) + bmp.width) % bmp.width;
    y = ((y % bmp.height) + bmp.height) % bmp.height;
    const std::uint8_t* p = bmp.Pixel(x, y);
    return {p[2] / 255.0, p[1] / 255.0, p[0] / 255.0};
}

// What GL_LINEAR with repeat wrapping reads at (s, t) of a bitmap uploaded bottom row first.
Colour Sample(const Bmp& bmp, double s, double t) {
    const double x = s * bmp.width - 0.5, y = t * bmp.height - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    Colour c;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Colour t0 = Texel(bmp, x0 + i, y0 + j);
            c.r += w * t0.r, c.g += w * t0.g, c.b += w * t0.b;
        }
    return c;
}

// The fish classes built with the mesh builder, with the skin each one wears.
struct BuiltFish {
    const char* name;
    int resource;
    const std::vector<mesh::MeshTable>& tables;
    int eyeTable;
    skinlayout::Atlas atlas;
};

std::vector<BuiltFish> BuiltFishes() {
    return {{"CFish03", 10003, CFish03::MeshTables(), 8, skinlayout::AtlasOfKind(3)},
            {"CFish24", 10024, CFish24::MeshTables(), 9, skinlayout::AtlasOfKind(24)}};
}

}  // namespace

TEST(BuiltInArt, EveryPictureRestoresToAPlainBitmapItsLoadersTakeAsIs) {
    for (const Picture& p : Pictures()) {
        const Bytes plain = Restore(p.id);
        ASSERT_FALSE(plain.empty()) << p.name << " (" << p.id << ") is missing or does not restore";
        const Bmp bmp = ParseBmp24(plain, p.name);
        ASSERT_TRUE(bmp.Ok()) << p.name;
        EXPECT_EQ(bmp.width, p.width) << p.name;
        EXPECT_EQ(bmp.height, p.height) << p.name;
        // Powers of two upload without a scaled copy.
        EXPECT_TRUE(PowerOfTwo(bmp.width) && PowerOfTwo(bmp.height)) << p.name;
    }
}

TEST(BuiltInArt, NumbersThatTheProgramLacksStayAbsent) {
    for (int id : {2001, 2007, 164, 165, 262})
        EXPECT_FALSE(platform::HasResource("RCAD", id)) << "RCAD " << id;
    for (int id : {170, 176}) EXPECT_FALSE(platform::HasResource("CURSOR", id)) << "cursor " << id;
}

TEST(BuiltInArt, AResourceReadsTheSameBytesEveryTimeAndAMissingOneReadsAsNothing) {
    struct Case {
        const char* type;
        int id;
    };
    // A floor picture spans many pages, the waves sound is read again at every start of the sound,
    // a fish skin is small and an icon may be stored compressed.
    for (const Case c : {Case{"RCAD", 154}, Case{"RCAD", 227}, Case{"RCAD", 10000}, Case{"ICON", 128}}) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.id);
        QFile file(QString::fromStdString(platform::ResourcePath(c.type, c.id)));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "missing";
            continue;
        }
        const QByteArray expected = file.readAll();
        for (int read = 0; read < 2; ++read) {
            Bytes bytes;
            ASSERT_TRUE(platform::LoadResource(c.type, c.id, bytes));
            const QByteArray got(reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<qsizetype>(bytes.size()));
            EXPECT_TRUE(got == expected) << "read " << read;
        }
    }
    Bytes leftOver{1, 2, 3};
    EXPECT_FALSE(platform::LoadResource("RCAD", 2001, leftOver));
    EXPECT_TRUE(leftOver.empty());
}

TEST(BuiltInArt, FloorsHaveNoPureBlackBecauseTheirLoaderMakesItTransparent) {
    for (const Picture& p : Pictures()) {
        if (p.name.rfind("BackGround", 0) != 0) continue;
        const Bmp bmp = ParseBmp24(Restore(p.id), p.name);
        ASSERT_TRUE(bmp.Ok());
        int black = 0;
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x) {
                const std::uint8_t* px = bmp.Pixel(x, y);
                if (px[0] == 0 && px[1] == 0 && px[2] == 0) ++black;
            }
        EXPECT_EQ(black, 0) << p.name;
    }
}

// Plant materials 0 and 3 are bound on a unit without coordinates of their own, which samples at
// the texture's corner: that corner must carry the picture's own colour.
TEST(BuiltInArt, CornerSampledTexturesShowTheirMeanColourAtTheCorner) {
    for (int id : {2000, 2003}) {
        const Bmp bmp = ParseBmp24(Restore(id), std::to_string(id));
        ASSERT_TRUE(bmp.Ok());
        double mean[3] = {0, 0, 0};
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x)
                for (int c = 0; c < 3; ++c) mean[c] += bmp.Pixel(x, y)[c];
        for (double& m : mean) m /= static_cast<double>(bmp.width) * bmp.height;
        for (const auto& [x, y] :
             {std::pair{0, 0}, {bmp.width - 1, 0}, {0, bmp.height - 1}, {bmp.width - 1, bmp.height - 1}})
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(bmp.Pixel(x, y)[c], mean[c], 6.0) << id << " corner " << x << "," << y;
    }
}

TEST(BuiltInArt, BubblesAreLightOnBlackForAdditiveDrawing) {
    for (int id : {166, 308}) {
        const Bmp bmp = ParseBmp24(Restore(id), std::to_string(id));
        ASSERT_TRUE(bmp.Ok());
        for (const auto& [x, y] :
             {std::pair{0, 0}, {bmp.width - 1, 0}, {0, bmp.height - 1}, {bmp.width - 1, bmp.height - 1}})
            EXPECT_EQ(bmp.Pixel(x, y)[0] + bmp.Pixel(x, y)[1] + bmp.Pixel(x, y)[2], 0) << id;
        const auto level = [&](int x, int y) {
            const std::uint8_t* p = bmp.Pixel(x, y);
            return std::max({p[0], p[1], p[2]});
        };
        int brightest = 0;
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x) brightest = std::max<int>(brightest, level(x, y));
        EXPECT_GT(brightest, 200) << id << ": the highlight should be near white";
        // The body of the bubble is faint, so overlapping bubbles do not burn out.
        EXPECT_LT(level(bmp.width / 2, bmp.height / 2), 60) << id;
    }
}

TEST(BuiltInArt, CursorsAre32PixelPicturesWithAHotSpotOnTheShape) {
    for (int id : kCursors) {
        Bytes png;
        ASSERT_TRUE(platform::LoadResource("CURSOR", id, png)) << id;
        const QImage img = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG")
                               .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull()) << id;
        EXPECT_EQ(img.width(), 32) << id;
        EXPECT_EQ(img.height(), 32) << id;
        int clear = 0, solid = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int a = qAlpha(img.pixel(x, y));
                clear += a == 0;
                solid += a == 255;
            }
        EXPECT_GT(clear, 100) << id << ": a cursor needs a transparent surround";
        EXPECT_GT(solid, 30) << id;

        // The hot spot lives beside the picture as ".hot" text.
        const std::string key = platform::ResourcePath("CURSOR", id) + ".hot";
        QFile f(QString::fromStdString(key));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << key;
        const QByteArray hotText = f.readAll();
        int hx = -1, hy = -1;
        ASSERT_EQ(std::sscanf(hotText.constData(), "%d %d", &hx, &hy), 2) << key;
        ASSERT_TRUE(hx >= 0 && hx < 32 && hy >= 0 && hy < 32) << key;
        int nearest = 99;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(img.pixel(x, y)) > 128)
                    nearest = std::min(nearest, std::max(std::abs(x - hx), std::abs(y - hy)));
        EXPECT_LE(nearest, 2) << key << ": the hot spot should touch the picture";
    }
}

TEST(BuiltInArt, WavesSoundIsAQuietCleanLoopWithoutASeam) {
    const Bytes wav = Restore(227);
    ASSERT_GT(wav.size(), 44u);
    ASSERT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    ASSERT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    ASSERT_EQ(std::string(wav.begin() + 12, wav.begin() + 16), "fmt ");
    EXPECT_EQ(U16(wav, 20), 1) << "PCM";
    const int channels = U16(wav, 22);
    const int rate = static_cast<int>(U32(wav, 24));
    EXPECT_EQ(U16(wav, 34), 16);
    ASSERT_TRUE(channels == 1 || channels == 2);
    EXPECT_TRUE(rate == 22050 || rate == 44100);
    ASSERT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    const std::uint32_t bytes = U32(wav, 40);
    ASSERT_EQ(bytes + 44u, wav.size());
    const std::size_t frames = bytes / 2 / channels;
    const double seconds = static_cast<double>(frames) / rate;
    EXPECT_GE(seconds, 8.0);
    EXPECT_LE(seconds, 12.0);

    std::vector<std::int16_t> s(bytes / 2);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(U16(wav, 44 + 2 * i));
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(peak, 32768 / 4) << "far too quiet";

    // Played in a loop, the step from the last sample to the first must look like any other step.
    for (int c = 0; c < channels; ++c) {
        std::vector<int> steps;
        for (std::size_t i = 1; i < frames; ++i)
            steps.push_back(std::abs(s[i * channels + c] - s[(i - 1) * channels + c]));
        std::sort(steps.begin(), steps.end());
        const int seam = std::abs(s[c] - s[(frames - 1) * channels + c]);
        EXPECT_LE(seam, steps[steps.size() * 995 / 1000]) << "channel " << c;
    }
}

// The turn pass shows the skins unlit, so the skin carries the shading. Read where the meshes read it:
// the body's vertices that face up show a darker skin than those that face down, and the centre of each
// eye cap shows its dark pupil.
TEST(BuiltInArt, BuiltFishSkinsAreDarkAboveAndPaleBelowWhereTheirMeshesReadThem) {
    for (const BuiltFish& f : BuiltFishes()) {
        SCOPED_TRACE(f.name);
        const Bmp bmp = ParseBmp24(Restore(f.resource), f.name);
        ASSERT_TRUE(bmp.Ok());
        double back = 0, belly = 0;
        int backCount = 0, bellyCount = 0;
        for (const mesh::MeshVertex& v : f.tables[0].vertices) {
            const double luma = Sample(bmp, v.tex[0], v.tex[1]).Luma();
            if (v.normal[2] > 0.6) back += luma, ++backCount;
            if (v.normal[2] < -0.6) belly += luma, ++bellyCount;
        }
        ASSERT_GT(backCount, 5);
        ASSERT_GT(bellyCount, 5);
        back /= backCount;
        belly /= bellyCount;
        EXPECT_GT(belly, 0.6) << "a pale belly";
        EXPECT_LT(back, belly - 0.2) << "a darker back";

        const mesh::MeshTable& eyes = f.tables[f.eyeTable];
        for (int k = 0; k < static_cast<int>(eyes.strips.size()); ++k) {
            const mesh::MeshVertex& apex = eyes.At(k, 0, 0);
            EXPECT_LT(Sample(bmp, apex.tex[0], apex.tex[1]).Luma(), 0.15) << "eye strip " << k;
        }
    }
}

// Linear filtering at the edge of a rectangle reads the texel beyond it, so each part's paint runs on
// past its rectangle: the first texel outside (unless it belongs to another part) matches the last one
// inside, and never shows the atlas's ground.
TEST(BuiltInArt, BuiltFishSkinsCarryEachPartsPaintPastItsEdge) {
    for (const BuiltFish& f : BuiltFishes()) {
        SCOPED_TRACE(f.name);
        const Bmp bmp = ParseBmp24(Restore(f.resource), f.name);
        ASSERT_TRUE(bmp.Ok());
        const int n = bmp.width;
        ASSERT_EQ(bmp.height, n);
        const auto centre = [n](int i) { return (i + 0.5) / n; };
        const auto insideSome = [&](int x, int y) {
            for (const skinlayout::Region& r : f.atlas)
                if (centre(x) >= r.rect.s0 && centre(x) <= r.rect.s1 && centre(y) >= r.rect.t0 &&
                    centre(y) <= r.rect.t1)
                    return true;
            return false;
        };
        for (const skinlayout::Region& r : f.atlas) {
            SCOPED_TRACE(r.role);
            const int x0 = static_cast<int>(std::ceil(r.rect.s0 * n - 0.5));
            const int x1 = static_cast<int>(std::floor(r.rect.s1 * n - 0.5));
            const int y0 = static_cast<int>(std::ceil(r.rect.t0 * n - 0.5));
            const int y1 = static_cast<int>(std::floor(r.rect.t1 * n - 0.5));
            double worst = 0;
            int compared = 0;
            const auto compare = [&](int xi, int yi, int xo, int yo) {
                if (xo < 0 || yo < 0 || xo >= n || yo >= n || insideSome(xo, yo)) return;
                const Colour a = Texel(bmp, xi, yi), b = Texel(bmp, xo, yo);
                worst = std::max({worst, std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
                ++compared;
            };
            for (int y = y0; y <= y1; ++y) compare(x0, y, x0 - 1, y), compare(x1, y, x1 + 1, y);
            for (int x = x0; x <= x1; ++x) compare(x, y0, x, y0 - 1), compare(x, y1, x, y1 + 1);
            EXPECT_GT(compared, 0);
            EXPECT_LT(worst, 0.2) << "the paint changes at the edge by " << worst;
        }
    }
}

// --- The skin painter itself ------------------------------------------------------------------------

namespace {

// A canvas texel by texture coordinates.
assetgen::Rgba CanvasAt(const assetgen::Canvas& c, double s, double t) {
    const int x = std::clamp(static_cast<int>(s * c.Width()), 0, c.Width() - 1);
    const int y = std::clamp(static_cast<int>((1.0 - t) * c.Height()), 0, c.Height() - 1);
    return c.At(x, y);
}

// A texel of a region by its own coordinates (u, v in 0..1).
assetgen::Rgba RegionAt(const assetgen::Canvas& c, const skinlayout::Rect& r, double u, double v) {
    return CanvasAt(c, r.s0 + u * (r.s1 - r.s0), r.t0 + v * (r.t1 - r.t0));
}

double LumaOf(const assetgen::Rgba& p) {
    return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
}

// The texels whose centres lie in a rectangle.
std::vector<assetgen::Rgba> TexelsIn(const assetgen::Canvas& c, const skinlayout::Rect& r) {
    std::vector<assetgen::Rgba> out;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.S(x) >= r.s0 && c.S(x) < r.s1 && c.T(y) >= r.t0 && c.T(y) < r.t1) out.push_back(c.At(x, y));
    return out;
}

const skinlayout::Region& RegionOf(skinlayout::Atlas atlas, skinlayout::Part part) {
    for (const skinlayout::Region& r : atlas)
        if (r.part == part) return r;
    ADD_FAILURE() << "no such part";
    return *atlas.begin();
}

}  // namespace

// The generator's skins are what the painter paints, texel for texel, and painting again changes
// nothing: the shipped art is up to date and the same on every build.
TEST(SkinPainter, PaintsTheShippedSkinsTheSameEveryTime) {
    for (int kind : {3, 24, 9}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const assetgen::Canvas a = assetgen::PaintFishSkin(kind), b = assetgen::PaintFishSkin(kind);
        const std::vector<std::uint8_t> pa = a.ToBgrBottomUp(), pb = b.ToBgrBottomUp();
        EXPECT_EQ(pa, pb);
        const Bytes shipped = Restore(10000 + kind);
        ASSERT_GT(shipped.size(), 54u);
        EXPECT_TRUE(std::equal(pa.begin(), pa.end(), shipped.begin() + 54, shipped.end()))
            << "the compiled skin differs from what the painter paints";
    }
}

// Each part carries paint of its own, not a flat fill: shading, rays, bars or an iris.
TEST(SkinPainter, EveryPaintedRegionOfTheBuiltSkinsVaries) {
    for (int kind : {3, 24}) {
        const assetgen::Canvas c = assetgen::PaintFishSkin(kind);
        for (const skinlayout::Region& r : skinlayout::AtlasOfKind(kind)) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " " + r.role);
            double lo = 1, hi = 0, sum = 0, sum2 = 0;
            const std::vector<assetgen::Rgba> texels = TexelsIn(c, r.rect);
            ASSERT_GT(texels.size(), 20u);
            for (const assetgen::Rgba& p : texels) {
                const double l = LumaOf(p);
                lo = std::min(lo, l), hi = std::max(hi, l), sum += l, sum2 += l * l;
            }
            const double mean = sum / texels.size();
            EXPECT_GT(hi - lo, 0.15);
            EXPECT_GT(std::sqrt(std::max(0.0, sum2 / texels.size() - mean * mean)), 0.02);
        }
    }
}

// A translucent membrane is less than opaque between its rays and its colour is already laid over what
// shows through it; the body, the eyes and the opaque fins stay fully opaque.
TEST(SkinPainter, OnlyTranslucentFinsAreLessThanOpaque) {
    using skinlayout::Part;
    const assetgen::SkinLook look = assetgen::LookOfKind(3);
    const skinlayout::Atlas atlas = skinlayout::AtlasOfKind(3);
    const assetgen::Canvas c = assetgen::PaintSkin(atlas, look);
    for (const skinlayout::Region& r : atlas) {
        SCOPED_TRACE(r.role);
        double translucency = 0;
        for (const assetgen::PartFin& f : look.fins)
            if (f.part == r.part) translucency = f.look.translucency;
        double lo = 1;
        for (const assetgen::Rgba& p : TexelsIn(c, r.rect)) lo = std::min(lo, p.a);
        if (translucency > 0)
            EXPECT_NEAR(lo, 1.0 - translucency, 0.02) << "clearest between the rays";
        else
            EXPECT_EQ(lo, 1.0);
    }
    bool anyTranslucent = false;
    for (const assetgen::PartFin& f : look.fins) anyTranslucent |= f.look.translucency > 0;
    EXPECT_TRUE(anyTranslucent) << "the angelfish's pectoral fin is nearly clear";
}

// The look data reaches very different fish. Five demonstration looks, painted on one plain side-view
// plan, each checked for what makes it that fish.
TEST(SkinPainter, LooksReachVeryDifferentFish) {
    using namespace assetgen;
    using skinlayout::Mapping;
    using skinlayout::Part;
    static constexpr skinlayout::Region kPlan[] = {
        {Part::kBody, "body", Mapping::kSide, {0.05, 0.99, 0.39, 0.72}},
        {Part::kHead, "head", Mapping::kSide, {0.006, 0.093, 0.43, 0.60}},
        {Part::kDorsal, "dorsal", Mapping::kFin, {0.006, 0.53, 0.73, 0.99}},
        {Part::kAnal, "anal", Mapping::kFin, {0.54, 0.99, 0.73, 0.99}},
        {Part::kFin, "fin", Mapping::kFin, {0.48, 0.69, 0.07, 0.15}},
        {Part::kPectoral, "pectoral", Mapping::kFin, {0.32, 0.68, 0.16, 0.38}},
        {Part::kPelvic, "pelvic", Mapping::kFin, {0.006, 0.31, 0.006, 0.38}},
        {Part::kTail, "tail", Mapping::kFin, {0.70, 0.99, 0.006, 0.38}},
        {Part::kEye, "eye", Mapping::kEye, {0.32, 0.46, 0.006, 0.15}},
    };
    const skinlayout::Atlas atlas = skinlayout::AtlasOf(kPlan);
    const skinlayout::Rect body = RegionOf(atlas, Part::kBody).rect;
    const skinlayout::Rect dorsal = RegionOf(atlas, Part::kDorsal).rect;
    const skinlayout::Rect eye = RegionOf(atlas, Part::kEye).rect;
    const EyeLook plainEye{.surround = Hex(0x303030),
                           .ring = Hex(0x101010),
                           .irisCentre = Hex(0xE0C040),
                           .irisRim = Hex(0xA08020),
                           .pupil = Hex(0x050505)};
    const auto look = [&](Rgb belly, Rgb flank, Rgb back, std::vector<Marking> marks, FinLook fin) {
        return SkinLook{
            .seed = 77,
            .ground = flank,
            .body = {.belly = belly, .stops = {{flank, 0.1, 0.5}, {back, 0.6, 0.95}}, .markings = marks},
            .fin = fin,
            .eye = plainEye};
    };
    const FinLook clearFin{
        .root = Hex(0xC0C8D0), .base = Hex(0xE0E8F0), .translucency = 0.5, .seen = Hex(0xD0E0F0)};
    // A striped disc: black bars across a pale body.
    const Canvas disc = PaintSkin(
        atlas,
        look(Hex(0xF0F0E8), Hex(0xD8DCD8), Hex(0xA0A498),
             {BarRun{.colour = Hex(0x101014), .strength = 0.95, .count = 6, .half = 0.14, .soft = 0.03}},
             clearFin));
    // A silvery torpedo: bright, colourless, a dark back, a lateral line and a sheen.
    const Canvas torpedo = PaintSkin(
        atlas,
        look(Hex(0xF4F6F8), Hex(0xD4DAE0), Hex(0x405060),
             {Sheen{.light = {0.1, 0.1, 0.1}, .v = 0.45, .width = 0.1},
              Stripe{.colour = Hex(0x303840), .strength = 0.6, .at = 0.55, .half = 0.004, .soft = 0.004}},
             clearFin));
    // A spotted bottom-dweller: mottled brown with dark spots all over the back.
    const Canvas spotted = PaintSkin(
        atlas,
        look(Hex(0xC8B8A0), Hex(0x8A7A62), Hex(0x5A4A38),
             {Mottle{.colour = Hex(0x3A3028), .strength = 0.6, .size = 20},
              Spots{.colour = Hex(0x1A1410), .size = 9, .density = 0.6, .radius = 0.25, .v = {0.3, 0.4}}},
             FinLook{.root = Hex(0x6A5A48), .base = Hex(0x8A7A62)}));
    // A bright reef fish: saturated blue with yellow fins.
    const Canvas reef = PaintSkin(
        atlas,
        look(
            Hex(0x3070F0), Hex(0x1850E0), Hex(0x0830A0), {},
            FinLook{.root = Hex(0xF8D020), .base = Hex(0xF8E040), .tip = Hex(0xF0A010), .tipStrength = 0.6}));
    // A dark predator: near-black above and on the flank, slit-eyed.
    SkinLook dark =
        look(Hex(0x505860), Hex(0x202830), Hex(0x0A0E12),
             {BarRun{.colour = Hex(0x000000), .strength = 0.5, .count = 9, .slant = -0.8, .half = 0.12}},
             FinLook{.root = Hex(0x101418), .base = Hex(0x283038), .tip = Hex(0x000000), .tipStrength = 1.0});
    dark.eye.slit = 0.15;
    dark.eye.pupilRadius = 0.8;
    const Canvas predator = PaintSkin(atlas, dark);

    const auto bodyLuma = [&](const Canvas& c, double u, double v) {
        return LumaOf(RegionAt(c, body, u, v));
    };
    {  // The disc's flank alternates dark and light along the body, six times over.
        int crossings = 0;
        bool darkNow = bodyLuma(disc, 0.0, 0.5) < 0.4;
        for (int i = 1; i <= 300; ++i) {
            const bool d = bodyLuma(disc, i / 300.0, 0.5) < 0.4;
            crossings += d != darkNow;
            darkNow = d;
        }
        EXPECT_GE(crossings, 10) << "striped disc";
    }
    {  // The torpedo's flank is bright and grey; its back is darker than its belly.
        const Rgba flank = RegionAt(torpedo, body, 0.5, 0.45);
        EXPECT_GT(LumaOf(flank), 0.65);
        EXPECT_LT(std::max({flank.r, flank.g, flank.b}) - std::min({flank.r, flank.g, flank.b}), 0.15);
        EXPECT_GT(bodyLuma(torpedo, 0.5, 0.1) - bodyLuma(torpedo, 0.5, 0.9), 0.25) << "silvery torpedo";
    }
    {  // The bottom-dweller's upper body is spotted: dark texels in both halves, yet most texels not dark.
        int darkFront = 0, darkRear = 0, all = 0;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 20; ++j) {
                const double u = i / 100.0, v = 0.5 + j / 40.0;
                const bool d = bodyLuma(spotted, u, v) < 0.15;
                (u < 0.5 ? darkFront : darkRear) += d;
                ++all;
            }
        EXPECT_GT(darkFront, 20) << "spotted bottom-dweller";
        EXPECT_GT(darkRear, 20);
        EXPECT_LT(darkFront + darkRear, all / 2);
    }
    {  // The reef fish's fins stand out from its saturated body.
        const Rgba b = RegionAt(reef, body, 0.5, 0.5), f = RegionAt(reef, dorsal, 0.5, 0.5);
        EXPECT_GT(b.b - b.r, 0.4) << "bright reef fish";
        EXPECT_GT(std::hypot(f.r - b.r, f.g - b.g, f.b - b.b), 0.6);
    }
    {  // The predator is dark above and on its flank, and its eye has a narrow slit in a bright iris.
        EXPECT_LT(bodyLuma(predator, 0.5, 0.6), 0.2) << "dark predator";
        EXPECT_LT(bodyLuma(predator, 0.5, 0.9), 0.1);
        EXPECT_LT(LumaOf(RegionAt(predator, eye, 0.5, 0.5)), 0.1);
        EXPECT_GT(LumaOf(RegionAt(predator, eye, 0.38, 0.5)), 0.3);
    }
}
