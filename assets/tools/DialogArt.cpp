// quelvane_dialogart OUTDIR SKINDIR
//
// The pictures of the dialogs, made at build time after the skins (SKINDIR holds the generated
// fish<k>.bmp and cao<i>.bmp):
//   BITMAP/129, BITMAP/269   the fish and the plant grid: every built kind drawn in its cell from
//                            the side with its own skin; a kind that draws nothing leaves its cell empty
//   ICON/133 ... ICON/232    the tool bar's icons, 40 x 40 PNG with alpha
//   CURSOR/281 (+ .hot)      the hand over the dialogs' buttons
//   BITMAP/142 ... 148       the skinned frame: caption bar ends and slice, close box, border tile
//   BITMAP/272               the aquarium dialog's one-pixel corner
//   BITMAP/274 ... 277       check off and on, radio on and off, 16 x 16 PNG with alpha
//   ICON/128                 the application's icon
//   ICON/183, ICON/184       the own-picture switch, off and on: a framed picture, 20 x 20
// The models are drawn through the drawing recorder and filled by a small software rasteriser, so
// no display is needed and the bytes are the same on every run.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PlantSheet.h"
#include "models/fish/FishKinds.h"
#include "settings/FishKindCount.h"
#include "settings/PlantKindCount.h"
#include "sim/DrawSink.h"

namespace {

// Builds two large model grids and a set of small hand-placed pictures, and writes them all into
// the output tree. For a grid, a callback records one kind's drawing and loads its skin, Triangles
// turns the record into triangles, and Rasterise scales them into the kind's cell over the
// background already painted there. The small pictures are painted with QPainter at fixed
// coordinates, so changing a size constant doesn't rescale their contents. main runs the whole
// sequence and folds the result of each write into one exit code.
constexpr int kCellW = 100, kCellH = 90, kLeft = 2, kTop = 32, kColumns = 5;
// A grid model's box of 84 x 62 pixels is therefore filled as 252 x 186 samples, nine to a pixel,
// which smooths the model's edges.
constexpr int kSuper = 3;  // samples per pixel along each axis

// One projected corner, still in model units with y pointing up. s and t are texture coordinates,
// and shade multiplies the skin's colour. Rasterise keeps the sample with the smaller depth.
struct Vtx {
    float x, y, depth, s, t, shade;
};

// The recorded primitives as triangles, seen from the model's -y side: x right, z up.
std::vector<std::array<Vtx, 3>> Triangles(const DrawRecorder& rec) {
    std::vector<std::array<Vtx, 3>> tris;
    const float light[3] = {0.35f, -0.8f, 0.5f};
    const float len = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    auto vtx = [&](int i) {
        const auto& v = rec.vertices[static_cast<std::size_t>(i)];
        float shade = 1.0f;
        // Vertices flagged plain or textureOnly skip the lighting and show the skin at full
        // brightness.
        if (!v.plain && !v.textureOnly) {
            const float n =
                std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
            // A zero-length normal would divide by zero below, so such a vertex keeps shade 1.
            if (n > 1e-6f) {
                const float d =
                    (v.normal[0] * light[0] + v.normal[1] * light[1] + v.normal[2] * light[2]) / (n * len);
                // The absolute value lights both faces of a sheet alike, whichever way its normal
                // points. The result runs from 0.55 to 1.0: a normal of (0, -1, 0) gives d = 0.8 /
                // 1.006 = 0.795 and a shade of about 0.91.
                shade = 0.55f + 0.45f * std::fabs(d);
            }
        }
        return Vtx{v.placed[0], v.placed[2], -v.placed[1], v.texCoord[0], v.texCoord[1], shade};
    };
    for (const auto& p : rec.primitives) {
        const int f = p.firstVertex, n = p.vertexCount;
        // Corner numbers are relative to the primitive's first vertex, so the cases below can
        // count from 0.
        auto add = [&](int a, int b, int c) { tris.push_back({vtx(f + a), vtx(f + b), vtx(f + c)}); };
        switch (p.mode) {
            case kDrawTriangles:
                // The bound drops an incomplete group at the end: 7 vertices give two triangles
                // and the last vertex is ignored.
                for (int i = 0; i + 2 < n; i += 3) add(i, i + 1, i + 2);
                break;
            case kDrawTriangleStrip:
                // Every second triangle of a strip has the opposite winding. That needs no swap
                // here, because Rasterise divides by the signed area and accepts both.
                for (int i = 0; i + 2 < n; ++i) add(i, i + 1, i + 2);
                break;
            case kDrawTriangleFan:
            case kDrawPolygon:
                // Each triangle shares vertex 0, so n vertices give n - 2 triangles. For a polygon
                // this covers the right area when the outline is convex.
                for (int i = 1; i + 1 < n; ++i) add(0, i, i + 1);
                break;
            case kDrawQuads:
                // Each quad is cut along the diagonal from its first to its third corner.
                for (int i = 0; i + 3 < n; i += 4) {
                    add(i, i + 1, i + 2);
                    add(i, i + 2, i + 3);
                }
                break;
            case kDrawQuadStrip:
                // Vertices arrive in pairs, so the outline of a quad runs 0, 1, 3, 2 and the step
                // is two: 6 vertices make two quads sharing the middle pair.
                for (int i = 0; i + 3 < n; i += 2) {
                    add(i, i + 1, i + 3);
                    add(i, i + 3, i + 2);
                }
                break;
            // Other modes contribute no triangles.
            default:
                break;
        }
    }
    return tris;
}

// A skin as the tank samples it: repeat wrap, t from the bottom row; black texels are see-through.
struct Skin {
    QImage image;
    // Returns false for a see-through texel and leaves out untouched. Without an image it gives an
    // even grey, so a model whose skin couldn't be loaded still shows its shape.
    bool Sample(float s, float t, QColor& out) const {
        if (image.isNull()) {
            out = QColor(200, 200, 200);
            return true;
        }
        const int w = image.width(), h = image.height();
        // The remainder keeps the sign of a negative number, hence the correction below. With w =
        // 64, s = 1.25 gives 80 % 64 = 16, while s = -0.25 gives -16 and then 48.
        int x = static_cast<int>(std::floor(s * w)) % w;
        // QImage counts rows from the top, so t is flipped: with h = 64, t = 0.25 reads row 48.
        int y = static_cast<int>(std::floor((1.0f - t) * h)) % h;
        if (x < 0) x += w;
        if (y < 0) y += h;
        const QRgb p = image.pixel(x, y);
        // All three channels must be below 4: (3, 3, 3) is a hole, but (4, 0, 0) is drawn.
        if (qRed(p) < 4 && qGreen(p) < 4 && qBlue(p) < 4) return false;
        out = QColor(p);
        return true;
    }
};

// Draws the recorded model into a box of the picture, as large as fits, centred.
void Rasterise(QImage& picture, const QRect& box, const DrawRecorder& rec, const Skin& skin) {
    const auto tris = Triangles(rec);
    // With no triangles the bounds below would stay inverted and the scale would mean nothing.
    if (tris.empty()) return;
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const auto& tri : tris)
        for (const Vtx& v : tri) {
            lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
            lo[1] = std::min(lo[1], v.y), hi[1] = std::max(hi[1], v.y);
        }
    // The floor keeps a model that is flat along one axis from causing a division by zero in the
    // scale.
    const float w = std::max(hi[0] - lo[0], 1e-3f), h = std::max(hi[1] - lo[1], 1e-3f);
    const int W = box.width() * kSuper, H = box.height() * kSuper;
    // The tighter axis decides, which keeps the proportions. In 252 x 186 samples, a model 4 wide
    // and 1 high gets min(63, 186) = 63, filling the width and using 63 rows.
    const float scale = std::min(W / w, H / h);
    // The slack is split evenly: in that example oy = (186 - 63) / 2 = 61.5.
    const float ox = (W - w * scale) * 0.5f, oy = (H - h * scale) * 0.5f;

    std::vector<float> depth(static_cast<std::size_t>(W) * H, 1e30f);
    std::vector<QColor> colour(static_cast<std::size_t>(W) * H);
    std::vector<bool> hit(static_cast<std::size_t>(W) * H, false);
    for (const auto& tri : tris) {
        float px[3], py[3];
        for (int i = 0; i < 3; ++i) {
            px[i] = ox + (tri[i].x - lo[0]) * scale;
            // Model y grows upward and picture rows grow downward, so the highest point maps to
            // the top.
            py[i] = oy + (hi[1] - tri[i].y) * scale;
        }
        // Twice the signed area; its sign tells the winding. Dividing the edge products by it
        // makes the weights positive inside the triangle for either winding.
        const float area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
        // A triangle seen edge-on covers no samples and would divide by zero.
        if (std::fabs(area) < 1e-6f) continue;
        // The bounding box is clamped to the sample buffers, because rounding outward can step
        // past their edges.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}))));
        const int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}))));
        const int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Coverage is tested at the centre of the sample.
                const float cx = x + 0.5f, cy = y + 0.5f;
                float b[3];
                b[0] = ((px[1] - cx) * (py[2] - cy) - (px[2] - cx) * (py[1] - cy)) / area;
                b[1] = ((px[2] - cx) * (py[0] - cy) - (px[0] - cx) * (py[2] - cy)) / area;
                b[2] = 1.0f - b[0] - b[1];
                // A weight of exactly 0 counts as inside, so neighbouring triangles leave no gap
                // along a shared edge; the depth test settles samples that both cover.
                if (b[0] < 0 || b[1] < 0 || b[2] < 0) continue;
                const float d = b[0] * tri[0].depth + b[1] * tri[1].depth + b[2] * tri[2].depth;
                const std::size_t i = static_cast<std::size_t>(y) * W + x;
                // On equal depth the triangle recorded first stays.
                if (d >= depth[i]) continue;
                QColor c;
                // Plain linear weights are exact here because the projection is parallel, with no
                // perspective to correct for.
                const float s = b[0] * tri[0].s + b[1] * tri[1].s + b[2] * tri[2].s;
                const float t = b[0] * tri[0].t + b[1] * tri[1].t + b[2] * tri[2].t;
                // This must come before the depth is stored: a see-through texel that wrote its
                // depth would hide what is drawn behind it later.
                if (!skin.Sample(s, t, c)) continue;
                const float shade = b[0] * tri[0].shade + b[1] * tri[1].shade + b[2] * tri[2].shade;
                depth[i] = d;
                colour[i] = QColor(std::min(255, static_cast<int>(c.red() * shade)),
                                   std::min(255, static_cast<int>(c.green() * shade)),
                                   std::min(255, static_cast<int>(c.blue() * shade)));
                hit[i] = true;
            }
    }
    // Down to the picture's pixels, over what is there.
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            // Sums of the hit samples only; n says how many of the nine they are.
            int n = 0, r = 0, g = 0, bl = 0;
            for (int sy = 0; sy < kSuper; ++sy)
                for (int sx = 0; sx < kSuper; ++sx) {
                    const std::size_t i = static_cast<std::size_t>(y * kSuper + sy) * W + (x * kSuper + sx);
                    if (!hit[i]) continue;
                    ++n, r += colour[i].red(), g += colour[i].green(), bl += colour[i].blue();
                }
            // A pixel the model doesn't touch keeps its exact background.
            if (n == 0) continue;
            const QColor under = picture.pixelColor(box.left() + x, box.top() + y);
            const int all = kSuper * kSuper;
            // Missed samples count as background. With 5 hits whose reds sum to 1000 over a red of
            // 90, the result is (1000 + 90 * 4) / 9 = 151.
            picture.setPixelColor(
                box.left() + x, box.top() + y,
                QColor((r + under.red() * (all - n)) / all, (g + under.green() * (all - n)) / all,
                       (bl + under.blue() * (all - n)) / all));
        }
}

// Cells run left to right and then down, counting kinds from 0: kind 7 is column 2 of row 1, so
// its corner is at (202, 122).
QRect CellRect(int kind) {
    return QRect(kLeft + kCellW * (kind % kColumns), kTop + kCellH * (kind / kColumns), kCellW, kCellH);
}

// The grid: a water band above, one tinted cell per kind with a light corner for its count, and the
// model of every built kind.
QImage GridPicture(int kinds, QColor tint, const std::function<bool(int, DrawRecorder&, Skin&)>& model) {
    // Rounds up, so a partly filled last row still gets its space: 11 kinds need 3 rows.
    const int rows = (kinds + kColumns - 1) / kColumns;
    QImage picture(kLeft * 2 + kCellW * kColumns, kTop + kCellH * rows + 2, QImage::Format_RGB32);
    picture.fill(QColor(115, 115, 115));
    {
        // The enclosing block ends this painter before Rasterise writes pixels straight into the
        // same image.
        QPainter p(&picture);
        QLinearGradient band(0, 0, 0, kTop);
        band.setColorAt(0, QColor(34, 86, 112));
        band.setColorAt(1, QColor(58, 128, 150));
        p.fillRect(QRect(0, 0, picture.width(), kTop), band);
        for (int k = 0; k < kinds; ++k) {
            const QRect c = CellRect(k);
            QLinearGradient water(c.topLeft(), c.bottomLeft());
            water.setColorAt(0, tint.lighter(112));
            water.setColorAt(1, tint.darker(118));
            p.fillRect(c, water);
            p.setPen(tint.darker(160));
            // A one-pixel outline covers one column and row more than the rectangle's size, so the
            // rectangle is shrunk to keep the line inside its own cell.
            p.drawRect(c.adjusted(0, 0, -1, -1));
            p.fillRect(QRect(c.left() + 1, c.top() + 1, 22, 19), tint.lighter(135));
        }
    }
    for (int k = 0; k < kinds; ++k) {
        // Recorder and skin are new for each kind, so no vertices or texture carry over from the
        // previous one.
        DrawRecorder rec;
        Skin skin;
        if (!model(k, rec, skin)) continue;
        const QRect c = CellRect(k);
        // The margins are 8 at each side, 22 above and 6 below. The light corner ends 20 rows
        // down, so the model never covers it.
        Rasterise(picture, QRect(c.left() + 8, c.top() + 22, kCellW - 16, kCellH - 28), rec, skin);
    }
    return picture;
}

// A file that can't be read gives a null image and no error; Skin::Sample then falls back to grey.
QImage LoadSkin(const std::string& dir, const std::string& name) {
    QImage image(QString::fromStdString(dir + "/" + name + ".bmp"));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

// False means an empty cell: the kind has no table entry, has no rest pose, or recorded no
// vertices. A missing skin doesn't count as a failure.
bool FishModel(const std::string& skins, int kind, DrawRecorder& rec, Skin& skin) {
    const FishKindOps* ops = FishKindTable(kind);
    if (!ops || !ops->drawRestPose) return false;
    auto fish = ops->create();
    {
        // The inner block closes the sink's scope before the record is examined.
        ScopedDrawSink scope(rec);
        ops->drawRestPose(*fish);
    }
    skin.image = LoadSkin(skins, "fish" + std::to_string(kind));
    return !rec.vertices.empty();
}

// The skin is chosen by the texture number in the sheet's entry, not by the kind, unlike the fish.
// The first entry for the kind decides, and a kind without one leaves its cell empty.
bool PlantModel(const std::string& skins, int kind, DrawRecorder& rec, Skin& skin) {
    for (const SheetPlantKind& p : SheetPlantKinds()) {
        if (p.kind != kind) continue;
        {
            ScopedDrawSink scope(rec);
            DrawPlantKindForSheet(kind);
        }
        skin.image = LoadSkin(skins, "cao" + std::to_string(p.texture));
        return !rec.vertices.empty();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Icons and the hand cursor
// ---------------------------------------------------------------------------------------------------

constexpr int kIcon = 40;

QImage Blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it must be cleared before painting.
    image.fill(Qt::transparent);
    return image;
}

// The pen is centred on the path, so half the outline lies outside the shape. The pen and brush
// stay set afterwards, and callers that go on painting must choose their own.
void Outlined(QPainter& p, const QPainterPath& path, QColor fill, qreal outline = 1.6) {
    p.setPen(QPen(QColor(20, 28, 36), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// A closed outline centred on (cx, cy) with its nose to the left and its tail to the right, len
// long in all. The control points sit at h but the curve reaches only three quarters of that: for
// len 24, h is 7.68 and the body rises 5.76 from the middle line, slightly less than the tail's
// 6.14.
QPainterPath FishShape(qreal cx, qreal cy, qreal len) {
    QPainterPath fish;
    const qreal h = len * 0.32;
    fish.moveTo(cx - len * 0.5, cy);
    fish.cubicTo(cx - len * 0.3, cy - h, cx + len * 0.15, cy - h, cx + len * 0.28, cy);
    fish.lineTo(cx + len * 0.5, cy - h * 0.8);
    fish.lineTo(cx + len * 0.5, cy + h * 0.8);
    fish.lineTo(cx + len * 0.28, cy);
    fish.cubicTo(cx + len * 0.15, cy + h, cx - len * 0.3, cy + h, cx - len * 0.5, cy);
    return fish;
}

// The shapes are laid out for a 40 x 40 square, and later ones cover earlier ones. An id with no
// case gives a fully transparent picture.
QImage Icon(int id) {
    QImage image = Blank(kIcon);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
        case 133: {  // feed: a shaker dropping pellets
            QPainterPath can;
            can.addRoundedRect(QRectF(9, 5, 16, 18), 3, 3);
            Outlined(p, can, QColor(230, 180, 60));
            QPainterPath cap;
            cap.addRect(QRectF(9, 5, 16, 5));
            Outlined(p, cap, QColor(200, 60, 40));
            for (const QPointF c : {QPointF(14, 28), QPointF(20, 31), QPointF(26, 27), QPointF(23, 35)}) {
                QPainterPath pellet;
                pellet.addEllipse(c, 2.4, 2.4);
                Outlined(p, pellet, QColor(150, 90, 40), 1.0);
            }
            break;
        }
        case 160: {  // touch: a fingertip at a fish
            Outlined(p, FishShape(24, 26, 22), QColor(250, 150, 50));
            QPainterPath finger;
            finger.addRoundedRect(QRectF(5, 4, 7, 20), 3.5, 3.5);
            p.save();
            // Shifting to (8, 4), turning and shifting back rotates the finger about that point
            // instead of the picture's corner. The saved state keeps the turn from affecting later
            // drawing.
            p.translate(8, 4);
            p.rotate(-35);
            p.translate(-8, -4);
            Outlined(p, finger, QColor(245, 205, 170));
            p.restore();
            break;
        }
        case 180: {  // add or delete fish
            Outlined(p, FishShape(17, 24, 24), QColor(90, 170, 230));
            QPainterPath plus;
            plus.addRect(QRectF(27, 5, 4, 14));
            plus.addRect(QRectF(22, 10, 14, 4));
            // Merging the two bars removes their inner edges, which the outline would otherwise
            // draw across the middle of the plus.
            Outlined(p, plus.simplified(), QColor(80, 200, 90), 1.2);
            break;
        }
        case 136: {  // camera
            QPainterPath body;
            body.addRoundedRect(QRectF(5, 12, 30, 19), 3, 3);
            body.addRect(QRectF(13, 8, 10, 5));
            Outlined(p, body.simplified(), QColor(70, 80, 95));
            QPainterPath lens;
            lens.addEllipse(QPointF(20, 21.5), 6.5, 6.5);
            Outlined(p, lens, QColor(120, 190, 230));
            break;
        }
        case 232: {  // ripple
            p.setBrush(Qt::NoBrush);
            // Radii 4, 10 and 16. Each ring is stroked wide and dark, then narrower and light,
            // which leaves a dark rim of 0.8 on both sides.
            for (int r = 4; r <= 16; r += 6) {
                p.setPen(QPen(QColor(20, 28, 36), 3.6));
                p.drawEllipse(QPointF(20, 21), r, r * 0.6);
                p.setPen(QPen(QColor(110, 200, 240), 2.0));
                p.drawEllipse(QPointF(20, 21), r, r * 0.6);
            }
            break;
        }
        case 128: {  // the application: a fish in a bubble of water
            QPainterPath drop;
            drop.addEllipse(QPointF(20, 20), 17, 17);
            Outlined(p, drop, QColor(70, 150, 200));
            Outlined(p, FishShape(20, 21, 24), QColor(250, 150, 50));
            p.setPen(QPen(QColor(230, 245, 255), 1.4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(11, 11), 2.2, 2.2);
            p.drawEllipse(QPointF(15, 7), 1.4, 1.4);
            break;
        }
        case 137: {  // aquarium settings: a tank with water and a plant
            QPainterPath tank;
            tank.addRect(QRectF(5, 9, 30, 23));
            Outlined(p, tank, QColor(215, 235, 240));
            // Filled inside the tank's outline and starting 6 below its top, so a strip of air
            // remains.
            p.fillRect(QRectF(6, 15, 28, 16), QColor(70, 150, 200));
            QPainterPath weed;
            weed.moveTo(11, 31);
            weed.cubicTo(8, 25, 14, 22, 11, 17);
            p.setPen(QPen(QColor(40, 140, 60), 2.4, Qt::SolidLine, Qt::RoundCap));
            // Outlined left a brush set, and an open path would be filled with it as if closed.
            p.setBrush(Qt::NoBrush);
            p.drawPath(weed);
            Outlined(p, FishShape(24, 23, 11), QColor(250, 150, 50), 1.0);
            break;
        }
        default:
            break;
    }
    return image;
}

// A pointing hand, 32 x 32, its fingertip the hot spot.
QImage HandCursor() {
    QImage image = Blank(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(9, 2, 6, 16), 3, 3);  // the pointing finger
    hand.addRoundedRect(QRectF(15, 10, 5, 10), 2.5, 2.5);
    hand.addRoundedRect(QRectF(20, 11, 5, 10), 2.5, 2.5);
    hand.addRoundedRect(QRectF(9, 14, 18, 14), 4, 4);    // the palm
    hand.addRoundedRect(QRectF(4, 14, 7, 5), 2.5, 2.5);  // the thumb
    // The overlapping parts are merged so that a single outline runs around the whole hand.
    Outlined(p, hand.simplified(), QColor(250, 250, 250), 1.5);
    return image;
}

// The skinned frame's caption bar, 28 rows: dark green rims around a silver face, so the blue caption
// text reads on it.
QColor CaptionRow(int y) {
    if (y < 3 || y > 24) return QColor(0, 72 + 12 * std::min(y, 27 - y), 36);
    const int v = 232 - (y - 3) * 2;  // silver, a little darker toward the bottom
    return QColor(v, v, std::min(255, v + 6));
}

// Every column starts out the same, so pieces of different widths meet without a seam. The left
// cap reaches x = 38 and the right one begins 30 before the end, so a capped piece has to be wider
// than that.
QImage CaptionPiece(int width, bool leftCap, bool rightCap) {
    QImage image(width, 28, QImage::Format_RGB888);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, CaptionRow(y));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0, 84, 42);
    if (leftCap) {
        // A green end with a small fish badge.
        p.fillRect(QRect(0, 0, 26, 28), green);
        QPainterPath round;
        round.addEllipse(QRectF(14, 0, 24, 28));
        p.fillPath(round, green);
        p.setPen(QPen(QColor(192, 196, 204), 1.2));
        p.setBrush(QColor(250, 150, 50));
        p.drawPath(FishShape(17, 14, 22));
    }
    if (rightCap) {
        p.fillRect(QRect(width - 16, 0, 16, 28), green);
        QPainterPath round;
        round.addEllipse(QRectF(width - 30, 0, 24, 28));
        p.fillPath(round, green);
    }
    return image;
}

// The close box: a silver bar with a dark cross on its right end, 60 x 21.
QImage CloseBox() {
    QImage image(60, 21, QImage::Format_RGB888);
    QPainter p(&image);
    for (int y = 0; y < 21; ++y)
        p.fillRect(QRect(0, y, 60, 1), QColor(214 - 3 * y, 214 - 3 * y, 222 - 3 * y));
    p.setPen(QColor(0, 84, 42));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, 59, 20));
    // Painted after the green outline, so it covers the outline's right end. Antialiasing is
    // switched on only afterwards, for the slanted lines.
    p.fillRect(QRect(39, 0, 21, 21), QColor(90, 96, 104));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 24), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(44, 5), QPointF(55, 16));
    p.drawLine(QPointF(55, 5), QPointF(44, 16));
    return image;
}

// The border tile, 9 x 4: dark green, lighter toward its middle column and its middle rows. Laid
// down a pixel apart, its top row makes the side borders and its first columns the bottom one.
QImage BorderTile() {
    QImage image(9, 4, QImage::Format_RGB888);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) {
            // The lift is 30 in the middle column of rows 1 and 2. In a corner it is 30 - 28 - 8 =
            // -6, giving green 64 and blue 32, so the channels stay in range.
            const int lift = 30 - 7 * std::abs(x - 4) - (y == 0 || y == 3 ? 8 : 0);
            image.setPixelColor(x, y, QColor(0, 70 + lift, 35 + lift / 2));
        }
    return image;
}

QImage OnePixel(QColor colour) {
    QImage image(1, 1, QImage::Format_RGB888);
    image.setPixelColor(0, 0, colour);
    return image;
}

// Check (274 off, 275 on) and radio (277 off, 276 on) pictures of the aquarium dialog.
QImage Toggle(bool radio, bool on) {
    QImage image = Blank(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 48, 64), 1.2));
    p.setBrush(QColor(250, 250, 250));
    if (radio)
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    else
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (!on) return image;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 150, 60));
    if (radio) {
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    } else {
        QPainterPath tick;
        tick.moveTo(3.5, 8);
        tick.lineTo(6.5, 11.5);
        tick.lineTo(12.5, 4);
        // The tick is a stroke, so it needs a pen again after the outline was turned off for the
        // filled dot.
        p.setPen(QPen(QColor(0, 150, 60), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

// The format is passed explicitly because the output names have no extension to derive it from.
// The target directory must already exist, as saving doesn't create it.
bool Save(const QImage& image, const std::string& path, const char* format) {
    if (image.save(QString::fromStdString(path), format)) return true;
    std::fprintf(stderr, "quelvane_dialogart: cannot write %s\n", path.c_str());
    return false;
}

// The own-picture switch: a framed landscape, grey while off (183), in colour with a green lamp while
// on (184).
QImage OwnPictureIcon(bool on) {
    QImage image = Blank(20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame = on ? QColor(150, 100, 40) : QColor(120, 120, 120);
    const QColor sky = on ? QColor(120, 190, 240) : QColor(200, 200, 200);
    const QColor hill = on ? QColor(60, 160, 70) : QColor(150, 150, 150);
    p.setPen(QPen(QColor(30, 30, 30), 1.0));
    p.setBrush(frame);
    p.drawRect(QRectF(1.5, 3.5, 17, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(QRectF(4, 6, 12, 8));
    QPainterPath land;
    land.moveTo(4, 14);
    land.lineTo(8, 9);
    land.lineTo(11, 12);
    land.lineTo(13, 10);
    land.lineTo(16, 14);
    land.closeSubpath();
    p.fillPath(land, hill);
    // Drawn last, because the lamp overlaps the frame's top right corner.
    if (on) {
        p.setBrush(QColor(0, 230, 0));
        p.setPen(QPen(QColor(0, 90, 0), 1.0));
        p.drawEllipse(QRectF(13.5, 0.5, 6, 6));
    }
    return image;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 if some output could not be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quelvane_dialogart OUTDIR SKINDIR\n");
        return 2;
    }
    const std::string out = argv[1], skins = argv[2];
    bool ok = true;
    const QImage fish =
        GridPicture(kCreatureKindCount, QColor(165, 218, 189),
                    [&](int k, DrawRecorder& rec, Skin& skin) { return FishModel(skins, k, rec, skin); });
    const QImage plants =
        GridPicture(kPlantKindCount, QColor(181, 181, 181),
                    [&](int k, DrawRecorder& rec, Skin& skin) { return PlantModel(skins, k, rec, skin); });
    // The call stands to the right of &=, so each picture is attempted even after an earlier one
    // failed, and one run reports all the failed paths.
    ok &= Save(fish, out + "/BITMAP/129", "BMP");
    ok &= Save(plants, out + "/BITMAP/269", "BMP");
    ok &= Save(CloseBox(), out + "/BITMAP/142", "BMP");
    ok &= Save(CaptionPiece(55, true, false), out + "/BITMAP/143", "BMP");
    // With no caps, this slice is just the bar's row colours, two pixels wide.
    ok &= Save(CaptionPiece(2, false, false), out + "/BITMAP/144", "BMP");
    ok &= Save(CaptionPiece(129, false, true), out + "/BITMAP/147", "BMP");
    ok &= Save(BorderTile(), out + "/BITMAP/148", "BMP");
    ok &= Save(OnePixel(QColor(156, 156, 173)), out + "/BITMAP/272", "BMP");
    ok &= Save(Toggle(false, false), out + "/BITMAP/274", "PNG");
    ok &= Save(Toggle(false, true), out + "/BITMAP/275", "PNG");
    ok &= Save(Toggle(true, true), out + "/BITMAP/276", "PNG");
    ok &= Save(Toggle(true, false), out + "/BITMAP/277", "PNG");
    for (int id : {128, 133, 136, 137, 160, 180, 232})
        ok &= Save(Icon(id), out + "/ICON/" + std::to_string(id), "PNG");
    ok &= Save(OwnPictureIcon(false), out + "/ICON/183", "PNG");
    ok &= Save(OwnPictureIcon(true), out + "/ICON/184", "PNG");
    ok &= Save(HandCursor(), out + "/CURSOR/281", "PNG");
    if (FILE* hot = std::fopen((out + "/CURSOR/281.hot").c_str(), "w")) {
        // The hot spot as x and y, matching the fingertip in HandCursor.
        std::fputs("12 2\n", hot);
        std::fclose(hot);
    } else {
        ok = false;
    }
    return ok ? 0 : 1;
}
