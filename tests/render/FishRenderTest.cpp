// Fish drawn for real: an offscreen OpenGL context, the turn pass's texture state (replace, the skin
// carries the colour), the tank's camera, pixels read back.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "Paint.h"
#include "models/fish/Fish00.h"
#include "models/fish/Fish02.h"
#include "models/fish/Fish01.h"
#include "models/fish/Fish03.h"
#include "models/fish/Fish04.h"
#include "models/fish/Fish05.h"
#include "models/fish/Fish21.h"
#include "models/fish/Fish22.h"
#include "models/fish/Fish06.h"
#include "models/fish/Fish08.h"
#include "models/fish/Fish09.h"
#include "models/fish/Fish17.h"
#include "models/fish/Fish23.h"
#include "models/fish/Fish10.h"
#include "models/fish/Fish11.h"
#include "models/fish/Fish12.h"
#include "models/fish/Fish13.h"
#include "models/fish/Fish14.h"
#include "models/fish/Fish16.h"
#include "models/fish/Fish19.h"
#include "models/fish/Fish20.h"
#include "models/fish/Fish24.h"
#include "models/fish/Fish15.h"
#include "models/fish/Fish18.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kSkin = 128;

using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb kBackground{0, 0, 64};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255};

class FishRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!s_gl.Create()) return;
        GLuint fbo = 0, colour = 0, depth = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        s_ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    static void TearDownTestSuite() { s_gl.Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(s_ready) << "no offscreen OpenGL context";
        ASSERT_TRUE(s_gl.MakeCurrent());
        platform::RandReset();
    }

    // The turn pass's state on a cleared frame, the tank's camera (the frustum of the view).
    void BeginFrame() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double aspect = double(kWidth) / kHeight;
        glFrustum(-0.4 * aspect, 0.4 * aspect, -0.4, 0.4, 1, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Counts of each colour in the frame.
    std::map<Rgb, int> ReadColours() {
        glFinish();
        std::vector<std::uint8_t> px(kWidth * kHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        std::map<Rgb, int> counts;
        for (std::size_t i = 0; i < px.size(); i += 4) ++counts[{px[i], px[i + 1], px[i + 2]}];
        return counts;
    }

    // A skin of pure colours, read without filtering, so every fish pixel is one of them.
    static GLuint Upload(const std::vector<Rgb>& texels) {
        std::vector<std::uint8_t> rgba;
        for (const Rgb& c : texels) rgba.insert(rgba.end(), {c[0], c[1], c[2], 255});
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSkin, kSkin, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        return tex;
    }

    static GLuint CheckerSkin() {
        std::vector<Rgb> t;
        for (int row = 0; row < kSkin; ++row)
            for (int col = 0; col < kSkin; ++col) t.push_back(((row / 8 + col / 8) % 2) ? kRed : kGreen);
        return Upload(t);
    }

    // The model's atlas plan painted by role: body red, eyes blue, fins green, the rest magenta. Each
    // region reaches a texel beyond its rectangle, as a coordinate on its edge may read that texel.
    static GLuint PlanSkin(std::span<const mesh::SkinRegion> layout) {
        std::vector<Rgb> t;
        for (int row = 0; row < kSkin; ++row) {
            for (int col = 0; col < kSkin; ++col) {
                const double s = (col + 0.5) / kSkin, tt = (row + 0.5) / kSkin, m = 1.0 / kSkin;
                Rgb c = kMagenta;
                for (const mesh::SkinRegion& r : layout) {
                    if (s < r.rect.s0 - m || s > r.rect.s1 + m || tt < r.rect.t0 - m || tt > r.rect.t1 + m)
                        continue;
                    const std::string role = r.role;
                    c = role == "body" ? kRed : role == "eye" ? kBlue : kGreen;
                }
                t.push_back(c);
            }
        }
        return Upload(t);
    }

    static inline rendertest::OffscreenGl s_gl;
    static inline bool s_ready = false;
};

// Every creature kind has a built class that draws, made and drawn the way the turn pass does
// it: a new fish, its swim box, the kind's texture bound, the modelview at the creature, one Draw. Every
// fish pixel carries a texel's colour.
TEST_F(FishRender, EveryKindHasAClassThatDrawsPixelsInItsTexturesColours) {
    const GLuint skin = CheckerSkin();
    for (int kind = 0; kind < kCreatureKindCount; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const FishKindOps* ops = FishKindTable(kind);
        if (!ops || !ops->create || !ops->setSwimBox || !ops->draw) {
            ADD_FAILURE() << "no built class draws this kind";
            continue;
        }
        // A new fish takes its start values from the shared generator: start it over, so each kind's
        // pose is its own and does not depend on the kinds drawn before it.
        platform::RandReset();
        auto fish = ops->create();
        fish->m_pos = {0, kind == 24 ? -30.5f : 0.0f, 50};
        ops->setSwimBox(*fish, -50, 50, 3, kind == 24 ? -30.5f : -22, -75, -80);
        BeginFrame();
        glBindTexture(GL_TEXTURE_2D, skin);
        glPushMatrix();
        glTranslatef(0, 0, -12);
        ops->draw(*fish, 0, 0);
        glPopMatrix();
        std::map<Rgb, int> colours = ReadColours();
        const int red = colours[kRed], green = colours[kGreen];
        colours.erase(kRed);
        colours.erase(kGreen);
        colours.erase(kBackground);
        // The slimmest fish, kind 11's, covers about 1200 pixels; every other kind more than 1500.
        EXPECT_GT(red + green, kind == 11 ? 1000 : 1500) << "the fish covers too little of the frame";
        EXPECT_GT(red, 100);
        EXPECT_GT(green, 100);
        EXPECT_TRUE(colours.empty()) << colours.size() << " colours that are neither skin nor background";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    platform::RandReset();  // leave the generator as the fixture set it up
    glDeleteTextures(1, &skin);
}

// The models seen from the side, each part reading its own region of the skin: the body shows its paint,
// fins theirs and the eyes theirs, and no coordinate falls outside every region (no magenta).
TEST_F(FishRender, SidesShowBodyFinsAndEyesFromTheirOwnRegions) {
    struct Case {
        const char* name;
        std::span<const mesh::SkinRegion> layout;
        std::function<void()> draw;
        float distance;
        int finsPerBody = 2;  // fin pixels may outnumber the body's this many times
        bool eyes = true;     // false: the eye is painted on the body
    };
    CFish00 fantail;
    CFish02 livebearer;
    CFish01 disc;
    CFish03 angel;
    CFish04 gourami;
    CFish06 butterfly;
    CFish08 characin;
    CFish09 sleeper;
    CFish21 barb;
    CFish22 paletteFish;
    CFish24 predator;
    CFish05 cichlid;
    CFish17 shark;
    CFish23 banded;
    CFish10 mackerel;
    CFish19 soldier;
    CFish20 damsel;
    CFish11 catfish;
    CFish12 rainbow;
    CFish18 hatchet;
    CFish15 veiltail;
    CFish13 reefFish;
    CFish14 dolphin;
    const Case cases[] = {
        // A fantail's and a livebearer's fins are larger than their bodies.
        {"CFish00", CFish00::SkinLayout(), [&] { fantail.DrawRestPose(); }, 6, 4},
        {"CFish02", CFish02::SkinLayout(), [&] { livebearer.DrawRestPose(); }, 5, 4},
        {"CFish01", CFish01::SkinLayout(), [&] { disc.DrawRestPose(); }, 6},
        {"CFish03", CFish03::SkinLayout(), [&] { angel.DrawRestPose(); }, 6},
        {"CFish04", CFish04::SkinLayout(), [&] { gourami.DrawRestPose(); }, 8},
        {"CFish06", CFish06::SkinLayout(), [&] { butterfly.DrawRestPose(); }, 6},
        {"CFish08", CFish08::SkinLayout(), [&] { characin.DrawRestPose(); }, 6},
        {"CFish09", CFish09::SkinLayout(), [&] { sleeper.DrawRestPose(); }, 6},
        {"CFish21", CFish21::SkinLayout(), [&] { barb.DrawRestPose(); }, 6},
        {"CFish22", CFish22::SkinLayout(), [&] { paletteFish.DrawRestPose(); }, 6},
        {"CFish24", CFish24::SkinLayout(), [&] { predator.DrawRestPose(); }, 12},
        {"CFish05", CFish05::SkinLayout(), [&] { cichlid.DrawRestPose(); }, 6},
        {"CFish17", CFish17::SkinLayout(), [&] { shark.DrawRestPose(); }, 6},
        {"CFish23", CFish23::SkinLayout(), [&] { banded.DrawRestPose(); }, 6},
        {"CFish10", CFish10::SkinLayout(), [&] { mackerel.DrawRestPose(); }, 6},
        {"CFish19", CFish19::SkinLayout(), [&] { soldier.DrawRestPose(); }, 6, 2, false},
        {"CFish20", CFish20::SkinLayout(), [&] { damsel.DrawRestPose(); }, 6},
        {"CFish11", CFish11::SkinLayout(), [&] { catfish.DrawRestPose(); }, 5},
        {"CFish12", CFish12::SkinLayout(), [&] { rainbow.DrawRestPose(); }, 6},
        {"CFish18", CFish18::SkinLayout(), [&] { hatchet.DrawRestPose(); }, 6},
        // A veiltail's fins are far larger than its body.
        {"CFish15", CFish15::SkinLayout(), [&] { veiltail.DrawRestPose(); }, 6, 6},
        {"CFish13", CFish13::SkinLayout(), [&] { reefFish.DrawRestPose(); }, 6},
        {"CFish14", CFish14::SkinLayout(), [&] { dolphin.DrawRestPose(); }, 6, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GLuint skin = PlanSkin(c.layout);
        BeginFrame();
        glBindTexture(GL_TEXTURE_2D, skin);
        glTranslatef(0, 0, -c.distance);
        glRotatef(-90, 1, 0, 0);  // back up, its left side toward the camera
        c.draw();
        std::map<Rgb, int> colours = ReadColours();
        EXPECT_EQ(colours[kMagenta], 0) << "texture coordinates outside every region";
        EXPECT_GT(colours[kRed], 3000) << "body";
        EXPECT_GT(colours[kGreen], 800) << "fins";
        if (c.eyes) {
            EXPECT_GT(colours[kBlue], 10) << "eye";
        }
        EXPECT_GT(colours[kRed], colours[kGreen] / c.finsPerBody);
        glDeleteTextures(1, &skin);
    }
}

// The fish of kinds 0, 2, 5, 17 and 23 with the skins the program ships (the asset generator's), drawn as
// the turn pass draws a new fish in the tank: every pixel of them is one of their skin's texels, and they
// read as different fish: a red-orange fantail, a grey livebearer with a blue fan tail, a cichlid with a
// fiery belly, a plain silver shark-like fish, a silver fish with a black band.
TEST_F(FishRender, ShippedSkinsCoverThePictureAndTellTheKindsApart) {
    struct Coverage {
        int fish = 0, fromSkin = 0, redOrange = 0, blue = 0, grey = 0, dark = 0;
    };
    const auto draw = [&](int kind) {
        const assetgen::Canvas canvas = assetgen::PaintFishSkin(kind);
        std::vector<std::uint8_t> rgba;
        std::set<Rgb> skin;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const assetgen::Rgba& p = canvas.At(x, y);
                const Rgb c{assetgen::ToByte(p.r), assetgen::ToByte(p.g), assetgen::ToByte(p.b)};
                rgba.insert(rgba.end(), {c[0], c[1], c[2], 255});
                skin.insert(c);
            }
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, canvas.Width(), canvas.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        platform::RandReset();
        const FishKindOps& ops = *FishKindTable(kind);
        auto fish = ops.create();
        ops.setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
        fish->m_pitchTarget = 0;
        BeginFrame();
        glBindTexture(GL_TEXTURE_2D, tex);
        glPushMatrix();
        glTranslatef(0, 0, -9);
        ops.draw(*fish, 0, 0);
        glPopMatrix();
        Coverage c;
        for (const auto& [colour, n] : ReadColours()) {
            if (colour == kBackground) continue;
            const int r = colour[0], g = colour[1], b = colour[2];
            c.fish += n;
            if (skin.count(colour)) c.fromSkin += n;
            if (r > g + 50 && r > b + 80) c.redOrange += n;
            if (b > r + 40 && b > g) c.blue += n;
            if (std::abs(r - g) < 25 && std::abs(g - b) < 30 && r > 90) c.grey += n;
            if (r < 60 && g < 60 && b < 60) c.dark += n;
        }
        glDeleteTextures(1, &tex);
        return c;
    };
    const Coverage fantail = draw(0), livebearer = draw(2);
    for (const Coverage& c : {fantail, livebearer}) {
        EXPECT_GT(c.fish, 2000);
        EXPECT_EQ(c.fromSkin, c.fish) << "colours that are not the skin's";
    }
    EXPECT_GT(fantail.redOrange, fantail.fish / 3);
    EXPECT_LT(fantail.blue, fantail.fish / 50);
    EXPECT_GT(livebearer.blue, livebearer.fish / 10);
    EXPECT_GT(livebearer.grey, livebearer.fish / 10);
    EXPECT_LT(livebearer.redOrange, livebearer.fish / 3);

    const Coverage cichlid = draw(5), shark = draw(17), banded = draw(23);
    for (const Coverage& c : {cichlid, shark, banded}) {
        EXPECT_GT(c.fish, 1500);
        EXPECT_EQ(c.fromSkin, c.fish) << "colours that are not the skin's";
    }
    EXPECT_GT(cichlid.redOrange, cichlid.fish / 20);  // the belly
    EXPECT_GT(shark.grey, shark.fish / 3);
    EXPECT_LT(shark.redOrange, shark.fish / 50);
    EXPECT_LT(shark.dark, shark.fish / 4);  // only the fins' margins
    EXPECT_GT(banded.grey, banded.fish / 4);
    EXPECT_GT(banded.dark, banded.fish / 30);  // the band

    // The shark catfish: silver and slate grey with dark stripes and dusky fins, nothing warm.
    const Coverage catfish = draw(11);
    EXPECT_GT(catfish.fish, 1500);
    EXPECT_EQ(catfish.fromSkin, catfish.fish) << "colours that are not the skin's";
    EXPECT_GT(catfish.grey, catfish.fish / 5);
    EXPECT_GT(catfish.dark, catfish.fish / 20);
    EXPECT_LT(catfish.redOrange, catfish.fish / 100);
    EXPECT_LT(catfish.blue, catfish.fish / 20);

    // A turquoise reef fish, neither grey nor red; a grey dolphin with no warm colour.
    const Coverage reef = draw(13), dolphin = draw(14);
    for (const Coverage& c : {reef, dolphin}) {
        EXPECT_GT(c.fish, 1500);
        EXPECT_EQ(c.fromSkin, c.fish) << "colours that are not the skin's";
    }
    EXPECT_LT(reef.grey, reef.fish / 5);
    EXPECT_LT(reef.redOrange, reef.fish / 4);
    EXPECT_GT(dolphin.grey, dolphin.fish / 20);
    EXPECT_LT(dolphin.redOrange, dolphin.fish / 50);
    EXPECT_LT(dolphin.blue, dolphin.fish / 10);

    // A rainbowfish: steel blue over the head and front, orange over the rear and the fins.
    const Coverage rainbow = draw(12);
    EXPECT_GT(rainbow.fish, 1500);
    EXPECT_EQ(rainbow.fromSkin, rainbow.fish) << "colours that are not the skin's";
    EXPECT_GT(rainbow.blue, rainbow.fish / 15);
    EXPECT_GT(rainbow.redOrange, rainbow.fish / 8);
}

// The hidden stand-by fish of kind 3 is drawn 1000 units behind the camera: nothing of it shows, and the
// colour it leaves current is white.
TEST_F(FishRender, StandByFishBehindTheCameraLeavesNoPixelAndAWhiteColour) {
    const GLuint skin = CheckerSkin();
    CFish03 hidden;
    BeginFrame();
    glColor3f(0.2f, 0.3f, 0.4f);
    glBindTexture(GL_TEXTURE_2D, skin);
    glPushMatrix();
    glTranslatef(0, 0, 1000);
    hidden.Draw(0);
    glPopMatrix();
    std::map<Rgb, int> colours = ReadColours();
    EXPECT_EQ(colours[kBackground], kWidth * kHeight);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1);
    EXPECT_EQ(colour[1], 1);
    EXPECT_EQ(colour[2], 1);
    glDeleteTextures(1, &skin);
}

// The lionhead from the side: each part reads its own region of the skin (but for the one corner
// coordinate of its rear ring, whose quads reach across the atlas), and the whole fish, eyes and all,
// turns with its yaw: the eyes lie toward -x at a yaw of 0 and toward +x at 180.
TEST_F(FishRender, LionheadReadsItsRegionsAndTurnsAsAWhole) {
    const GLuint skin = PlanSkin(CFish16::SkinLayout());
    {
        CFish16 lionhead;
        BeginFrame();
        glBindTexture(GL_TEXTURE_2D, skin);
        glTranslatef(0, 0, -6);
        glRotatef(-90, 1, 0, 0);
        lionhead.DrawRestPose();
        std::map<Rgb, int> colours = ReadColours();
        EXPECT_GT(colours[kRed], 3000) << "body";
        EXPECT_GT(colours[kGreen], 800) << "fins";
        EXPECT_GT(colours[kBlue], 10) << "eye";
        EXPECT_LT(colours[kMagenta], colours[kRed] / 50);
    }
    const auto eyeColumn = [&](int yaw) {
        CFish16 fish;
        fish.SetSwimBox(-50, 50, 3, -22, -75, -80);
        fish.m_pitchTarget = 0;
        fish.m_heading = yaw;
        fish.m_yaw = static_cast<float>(yaw);
        fish.m_turnTarget = static_cast<float>(yaw);
        fish.m_turnDone = true;
        fish.m_segmentsDone = true;
        fish.m_segmentYaw.fill(yaw);
        BeginFrame();
        glBindTexture(GL_TEXTURE_2D, skin);
        glTranslatef(0, 0, -6);
        fish.Draw(0);
        glFinish();
        std::vector<std::uint8_t> px(kWidth * kHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        double sum = 0;
        int n = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const Rgb c{px[4 * i], px[4 * i + 1], px[4 * i + 2]};
            if (c == kBlue) {
                sum += i % kWidth;
                ++n;
            }
        }
        EXPECT_GT(n, 5) << "yaw " << yaw;
        return n ? sum / n : 0.0;
    };
    EXPECT_LT(eyeColumn(0), kWidth * 0.35);
    EXPECT_GT(eyeColumn(180), kWidth * 0.65);
    glDeleteTextures(1, &skin);
}

// Kind 15's variants that trace fins in lines: variant 2 draws its sail's and veil's rays as lines and
// its tail's rim as a loop besides the strips, and a variant that the class does not know draws no
// tail at all.
TEST_F(FishRender, Kind15LineVariantsAndTheTaillessFish) {
    const GLuint skin = CheckerSkin();
    const auto covered = [&](int variant) {
        CFish15 f;
        f.m_variant = variant;
        BeginFrame();
        glBindTexture(GL_TEXTURE_2D, skin);
        glTranslatef(0, 0, -6);
        glRotatef(-90, 1, 0, 0);
        f.DrawRestPose();
        std::map<Rgb, int> colours = ReadColours();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return colours[kRed] + colours[kGreen];
    };
    const int plain = covered(0), lines = covered(2), tailless = covered(5);
    EXPECT_GT(plain, 3000);
    EXPECT_GT(lines, 3000);
    EXPECT_LT(tailless, plain * 4 / 5) << "the tail is a large share of this fish";
    glDeleteTextures(1, &skin);
}

}  // namespace
