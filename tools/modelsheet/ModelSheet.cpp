// The model sheet: every built creature kind drawn from the side, from above and head-on, and once as
// the tank shows it mid-swim, into one PNG for review.
//
// Usage: quelvane_model_sheet OUT.png [SKIN_DIR] [--cell=WxH]
// SKIN_DIR holds the generated skins (fish<k>.bmp); each kind gets two rows: one lit, with a
// diagnostic skin painted from the model's own atlas plan (unclaimed texels magenta, so a coordinate
// outside its region shows at once), and one with the generated skin, unlit as in the tank.
// Needs an OpenGL context: run it under xvfb-run on a machine without a display.
#include <epoxy/gl.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QSurfaceFormat>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/fish/FishKinds.h"
#include "models/mesh/MeshBuilder.h"
#include "sim/FishBase.h"
#include "render/GlDrawSink.h"
#include "PlantSheet.h"

namespace {

int kCellW = 420, kCellH = 280;
constexpr int kLabelH = 22, kSkinSize = 256;
constexpr int kColumns = 4;
const char* const kColumnNames[kColumns] = {"side", "above", "head-on", "in the tank"};

// ---------------------------------------------------------------------------------------------------
// Skins
// ---------------------------------------------------------------------------------------------------

struct Rgb {
    double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

// Rows bottom-up: row r holds t = (r + 0.5) / size, as the game uploads its bitmaps.
std::vector<std::uint8_t> LayoutSkin(std::span<const mesh::SkinRegion> layout) {
    std::vector<std::uint8_t> px(kSkinSize * kSkinSize * 4);
    for (int row = 0; row < kSkinSize; ++row) {
        for (int col = 0; col < kSkinSize; ++col) {
            const double s = (col + 0.5) / kSkinSize, t = (row + 0.5) / kSkinSize;
            Rgb c{1, 0, 1};  // nobody's
            for (const mesh::SkinRegion& r : layout) {
                // Painted a texel and a half beyond the rectangle, as filtering reads that far.
                constexpr double m = 1.5 / kSkinSize;
                const double s0 = std::min(r.rect.s0, r.rect.s1) - m, s1 = std::max(r.rect.s0, r.rect.s1) + m;
                const double t0 = std::min(r.rect.t0, r.rect.t1) - m, t1 = std::max(r.rect.t0, r.rect.t1) + m;
                if (s < s0 || s > s1 || t < t0 || t > t1) continue;
                const double u = std::clamp((s - r.rect.s0) / (r.rect.s1 - r.rect.s0), 0.0, 1.0);
                const double v = std::clamp((t - r.rect.t0) / (r.rect.t1 - r.rect.t0), 0.0, 1.0);
                const std::string role = r.role;
                if (role == "body") {
                    // Belly pale, back dark, a bar every tenth of the length and a line along the flank.
                    c = Mix({0.93, 0.90, 0.78}, {0.16, 0.34, 0.38}, std::pow(v, 1.3));
                    if (std::fmod(u * 10, 1.0) < 0.12) c = Mix(c, {0.05, 0.05, 0.08}, 0.55);
                    if (std::fabs(v - 0.5) < 0.012) c = {0.85, 0.25, 0.15};
                    if (u < 0.06) c = Mix(c, {0.9, 0.6, 0.2}, 0.5);  // the snout
                } else if (role == "eye") {
                    const double d = std::hypot(u - 0.5, v - 0.5) * 2;
                    c = d < 0.45  ? Rgb{0.02, 0.02, 0.02}
                        : d < 0.8 ? Rgb{0.95, 0.75, 0.1}
                                  : Rgb{0.95, 0.95, 0.95};
                } else {
                    // Fin membrane: rays along t, root darker than the edge.
                    c = Mix({0.80, 0.45, 0.15}, {0.98, 0.85, 0.55}, v);
                    if (std::fmod(u * 14, 1.0) < 0.18) c = Mix(c, {0.35, 0.15, 0.05}, 0.6);
                }
            }
            std::uint8_t* p = &px[(static_cast<std::size_t>(row) * kSkinSize + col) * 4];
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0, 1.0) * 255);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0, 1.0) * 255);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0, 1.0) * 255);
            p[3] = 255;
        }
    }
    return px;
}

GLuint Upload(const std::uint8_t* rgba, int w, int h) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return tex;
}

// The generated skin, bottom row first as the game's bitmap loader sees it; 0 when there is none.
GLuint GeneratedSkin(const QString& dir, int kind) {
    if (dir.isEmpty()) return 0;
    const QString path = dir + "/fish" + QString::number(kind) + ".bmp";
    QImage img(path);
    if (img.isNull()) return 0;
    img = img.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
    return Upload(img.constBits(), img.width(), img.height());
}

// ---------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------

// Where a pose puts the model's vertices, to frame each view.
struct Bounds {
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
};
Bounds RecordBounds(const std::function<void()>& draw) {
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        draw();
    }
    Bounds b;
    for (const auto& v : rec.vertices)
        for (int a = 0; a < 3; ++a) {
            b.lo[a] = std::min(b.lo[a], v.pos[a]);
            b.hi[a] = std::max(b.hi[a], v.pos[a]);
        }
    return b;
}

void BeginCell(int col, int row, int sheetH, bool lit) {
    const int x = col * kCellW, y = sheetH - (row + 1) * (kCellH + kLabelH) + 0;
    glViewport(x, y, kCellW, kCellH);
    glScissor(x, y, kCellW, kCellH);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.12f, 0.22f, 0.30f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    if (lit) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_NORMALIZE);
        glEnable(GL_COLOR_MATERIAL);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        const GLfloat ambient[] = {0.35f, 0.35f, 0.35f, 1}, diffuse[] = {0.8f, 0.8f, 0.8f, 1};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glColor3f(1, 1, 1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    } else {
        glDisable(GL_LIGHTING);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
}

// One orthographic view of the resting pose. The view matrices take the model's frame (x along the
// body, z up) to the eye: side = seen from its -y side, above = from +z, head-on = from -x.
void DrawView(int view, const std::function<void()>& pose, const Bounds& b) {
    // The model's axes that become the screen's right and up in each view.
    const int right[3] = {0, 0, 1}, up[3] = {2, 1, 2};
    const bool flipRight[3] = {false, false, true};
    const int a = right[view], u = up[view];
    double cx = 0.5 * (b.lo[a] + b.hi[a]), cy = 0.5 * (b.lo[u] + b.hi[u]);
    if (flipRight[view]) cx = -cx;
    double half = std::max((b.hi[a] - b.lo[a]) * 0.5 * kCellH / kCellW, (b.hi[u] - b.lo[u]) * 0.5) * 1.15;
    half = std::max(half, 0.01);
    const double aspect = double(kCellW) / kCellH;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(cx - half * aspect, cx + half * aspect, cy - half, cy + half, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat light[] = {0.3f, 0.6f, 1.0f, 0};  // from the viewer, a little above
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    if (view == 0) glRotatef(-90, 1, 0, 0);
    if (view == 2) {
        glRotatef(-90, 1, 0, 0);
        glRotatef(90, 0, 0, 1);
    }
    pose();
}

// The tank's camera: the fish at a distance, drawn by its own pass.
void DrawInTank(const std::function<void()>& pass, const Bounds& b) {
    const double aspect = double(kCellW) / kCellH;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.4 * aspect, 0.4 * aspect, -0.4, 0.4, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat light[] = {0.3f, 0.6f, 1.0f, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    float size = 0;
    for (int a = 0; a < 3; ++a) size = std::max(size, b.hi[a] - b.lo[a]);
    glTranslatef(0, 0, -1.6f * size);
    pass();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [SKIN_DIR]\n", argv[0]);
        return 2;
    }
    // Without any display Qt would abort before a word of explanation; come up without one and say so.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString out, skinDir;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith("--cell=")) {
            const QStringList wh = a.mid(7).split('x');
            if (wh.size() == 2) {
                kCellW = std::clamp(wh[0].toInt(), 64, 4096);
                kCellH = std::clamp(wh[1].toInt(), 64, 4096);
            }
        } else if (out.isEmpty()) {
            out = a;
        } else {
            skinDir = a;
        }
    }

    QSurfaceFormat fmt;
    fmt.setRenderableType(QSurfaceFormat::OpenGL);
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    fmt.setVersion(2, 1);
    QOffscreenSurface surface;
    surface.setFormat(fmt);
    surface.create();
    QOpenGLContext context;
    context.setFormat(fmt);
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::fprintf(stderr, "model sheet: no OpenGL context (run it under xvfb-run without a display)\n");
        return 1;
    }
    UseGlDrawSink();

    // Every built kind from the kind table; a kind that draws gets all four views, lit with its plan
    // skin and unlit with its generated one.
    struct Row {
        int kind;
        const FishKindOps* entry;  // null: the class draws nothing
        bool generated;
    };
    std::vector<Row> rows;
    for (int k = 0; k < kCreatureKindCount; ++k) {
        const FishKindOps* ops = FishKindTable(k);
        if (!ops || !ops->draw) continue;
        const FishKindOps* e = (ops->drawRestPose && ops->skinLayout) ? ops : nullptr;
        if (e) rows.push_back({k, e, false});
        rows.push_back({k, e, true});
    }
    const std::span<const SheetPlantKind> plants = SheetPlantKinds();
    const int rowCount = static_cast<int>(rows.size() + plants.size());
    // The sheet is one render target: with many kinds the cells shrink to keep it within the largest
    // one the driver offers, and within what common image tools open (16,000 pixels a side).
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    constexpr int kLargestPicture = 16000;
    maxSize = maxSize > 0 ? std::min<int>(maxSize, kLargestPicture) : kLargestPicture;
    if (kColumns * kCellW > maxSize) {
        const int cellW = maxSize / kColumns;
        kCellH = std::max(64, kCellH * cellW / kCellW);
        kCellW = cellW;
    }
    if (maxSize > 0 && rowCount * (kCellH + kLabelH) > maxSize) {
        const int cellH = std::max(64, maxSize / rowCount - kLabelH);
        kCellW = std::max(64, kCellW * cellH / kCellH);
        kCellH = cellH;
    }
    const int sheetW = kColumns * kCellW, sheetH = rowCount * (kCellH + kLabelH);

    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sheetW, sheetH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sheetW, sheetH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "model sheet: framebuffer incomplete\n");
        return 1;
    }
    glClearColor(0.05f, 0.05f, 0.06f, 1);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, sheetW, sheetH);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<QString> labels;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const FishKindOps* ops = FishKindTable(row.kind);
        GLuint tex = 0;
        QString skinName;
        if (row.generated) {
            tex = GeneratedSkin(skinDir, row.kind);
            skinName = tex ? "generated skin, unlit as in the tank" : "no generated skin: plan skin, unlit";
        }
        if (!tex && row.entry) {
            const auto px = LayoutSkin(row.entry->skinLayout());
            tex = Upload(px.data(), kSkinSize, kSkinSize);
            if (!row.generated) skinName = "plan skin, lit";
        }
        // What one Draw of a fresh fish sends, for reading against the class's mesh.
        int verticesPerDraw = 0;
        {
            std::unique_ptr<CFishBase> probe = ops->create();
            ops->setSwimBox(*probe, -50, 50, 3, row.kind == kPredatorFishKind ? kPredatorFloor : -22, -75, -80);
            probe->m_pos = {0, 0, -75};
            DrawRecorder once;
            {
                ScopedDrawSink scope(once);
                ops->draw(*probe, 0, 0);
            }
            verticesPerDraw = static_cast<int>(once.vertices.size());
        }
        if (row.generated)
            std::printf("fish kind %d: %s, %d vertices per Draw\n", row.kind, FishKindClassName(row.kind),
                        verticesPerDraw);
        labels.push_back(QString("kind %1 (%2): %3, %4 vertices per Draw")
                             .arg(row.kind)
                             .arg(FishKindClassName(row.kind))
                             .arg(skinName)
                             .arg(verticesPerDraw));

        // A fish of the kind, animated a little and with its jaws open for the tank view.
        std::unique_ptr<CFishBase> fish = ops->create();
        ops->setSwimBox(*fish, -50, 50, 3, row.kind == kPredatorFishKind ? kPredatorFloor : -22, -75, -80);
        fish->m_pos = {0, 0, -75};
        DrawRecorder sink;
        {
            ScopedDrawSink scope(sink);
            for (int i = 0; i < 12; ++i) ops->draw(*fish, 0, 0);
        }

        for (int col = 0; col < kColumns; ++col) {
            if (col < 3 && !row.entry) continue;
            // The views of the model with the mouth shut; the tank view with it open.
            fish->m_flap = col < 3;
            BeginCell(col, static_cast<int>(r), sheetH, !row.generated);
            glBindTexture(GL_TEXTURE_2D, tex);
            if (col < 3) {
                const auto pose = [&] { row.entry->drawRestPose(*fish); };
                DrawView(col, pose, RecordBounds(pose));
            } else {
                const auto pass = [&] { ops->draw(*fish, 0, 0); };
                const auto pose = [&] {
                    row.entry ? row.entry->drawRestPose(*fish) : ops->draw(*fish, 0, 0);
                };
                DrawInTank(pass, RecordBounds(pose));
            }
            glDisable(GL_LIGHTING);
            glDisable(GL_SCISSOR_TEST);
        }
        if (tex) glDeleteTextures(1, &tex);
    }

    // The plants below the fish: lit as the plant layer draws them, with their own texture.
    for (std::size_t p = 0; p < plants.size(); ++p) {
        const SheetPlantKind& plant = plants[p];
        const int r = static_cast<int>(rows.size() + p);
        GLuint tex = 0;
        if (!skinDir.isEmpty() && plant.texturePrefix) {
            QImage img(skinDir + "/" + plant.texturePrefix + QString::number(plant.texture) + ".bmp");
            if (!img.isNull()) {
                img = img.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
                tex = Upload(img.constBits(), img.width(), img.height());
            }
        }
        // One line per row on the output too, so an empty or missing model shows without the picture.
        const int vertices = PlantVerticesPerDraw(plant.kind);
        std::printf("plant kind %d: %s, %d vertices per Draw\n", plant.kind, plant.className, vertices);
        labels.push_back(QString("plant kind %1: %2 %3, %4 vertices per Draw, %5%6%7")
                             .arg(plant.kind)
                             .arg(plant.className)
                             .arg(plant.caption)
                             .arg(vertices)
                             .arg(plant.texturePrefix ? plant.texturePrefix : "untextured")
                             .arg(plant.texturePrefix ? QString::number(plant.texture) : QString())
                             .arg(tex || !plant.texturePrefix ? "" : " (no generated texture)"));
        Bounds b;
        if (!PlantSheetBounds(plant.kind, b.lo, b.hi)) continue;
        for (int col = 0; col < kColumns; ++col) {
            BeginCell(col, r, sheetH, true);
            glBindTexture(GL_TEXTURE_2D, tex);
            if (col < 3)
                DrawView(
                    col, [&] { DrawPlantKindForSheet(plant.kind); }, b);
            else {
                // Centred on what the tank's drawing places, wherever the plant's own offsets put it.
                Bounds t;
                if (!PlantTankBounds(plant.kind, t.lo, t.hi)) t = b;
                DrawInTank(
                    [&] {
                        glTranslatef(-0.5f * (t.lo[0] + t.hi[0]), -0.5f * (t.lo[1] + t.hi[1]),
                                     -0.5f * (t.lo[2] + t.hi[2]));
                        DrawPlantKindInTank(plant.kind);
                    },
                    t);
            }
            glDisable(GL_LIGHTING);
            glDisable(GL_SCISSOR_TEST);
        }
        if (tex) glDeleteTextures(1, &tex);
    }
    glFinish();

    QImage sheet(sheetW, sheetH, QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, sheetW, sheetH, GL_RGBA, GL_UNSIGNED_BYTE, sheet.bits());
    sheet = sheet.mirrored(false, true);
    {
        QPainter p(&sheet);
        p.setPen(QColor(230, 230, 230));
        QFont f = p.font();
        f.setPixelSize(14);
        p.setFont(f);
        for (std::size_t r = 0; r < labels.size(); ++r) {
            const int y = static_cast<int>(r) * (kCellH + kLabelH);
            p.drawText(6, y + 16, labels[r]);
            for (int c = 0; c < kColumns; ++c)
                p.drawText(c * kCellW + kCellW - 110, y + kLabelH + 16, kColumnNames[c]);
        }
    }
    if (!sheet.save(out)) {
        std::fprintf(stderr, "model sheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("model sheet: %s (%d rows)\n", qPrintable(out), rowCount);
    return 0;
}
