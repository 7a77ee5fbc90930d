// The help overlay in solid 3D letters, and the outline font it is written in.
#include <epoxy/gl.h>
#include <GL/glu.h>

#include "render/SceneRenderer.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "geometry/ViewGeometry.h"
#include "scene/SceneState.h"

namespace {

constexpr int kFontLists = SceneGlObjects::kFontLists;
// Character 255 gets no outline: its list stays empty and does not advance.
constexpr int kFontCharacters = 255;
// Outlines are flattened at this size and scaled down to one em; curves stay smooth well beyond
// the size the help is ever drawn at.
constexpr int kOutlinePixels = 256;
// Formatted text longer than this is cut.
constexpr int kTextBuffer = 256;

struct Vec2 {
    double x = 0, y = 0;
};

// One glyph ready to be compiled: front-face triangles (counter-clockwise seen from +z), the closed
// outline contours, and the metrics in ems.
struct GlyphMesh {
    std::vector<Vec2> triangles;
    std::vector<std::vector<Vec2>> contours;
    bool outerCounterClockwise = true;
    GlyphMetricsFloat metrics;
    bool present = false;
};

// The upper half of the single-byte character set: codes 0x80..0x9F are typographic characters,
// the rest are the Latin-1 code points. 0 marks the codes that have no character.
char16_t CharacterForCode(int code) {
    static const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (code < 0x20 || code == 0x7F) return 0;  // control codes print nothing
    if (code >= 0x80 && code < 0xA0) return kHigh[code - 0x80];
    return static_cast<char16_t>(code);
}

// Collects the GLU tessellator's output as plain triangles.
struct Tessellation {
    std::vector<Vec2>* triangles = nullptr;
    std::deque<std::array<GLdouble, 3>> extraVertices;  // points the tessellator adds at crossings
};

void GLAPIENTRY TessVertex(void* vertex, void* data) {
    const auto* v = static_cast<const GLdouble*>(vertex);
    static_cast<Tessellation*>(data)->triangles->push_back({v[0], v[1]});
}

void GLAPIENTRY TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data) {
    auto* tess = static_cast<Tessellation*>(data);
    tess->extraVertices.push_back({coords[0], coords[1], coords[2]});
    *out = tess->extraVertices.back().data();
}

// Registering an edge-flag callback makes the tessellator emit separate triangles only.
void GLAPIENTRY TessEdgeFlag(GLboolean, void*) {}

void GLAPIENTRY TessBegin(GLenum, void*) {}
void GLAPIENTRY TessEnd(void*) {}

double SignedArea(const std::vector<Vec2>& contour) {
    double area = 0;
    for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
        const Vec2& p = contour[i];
        const Vec2& q = contour[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2;
}

// Fills the glyph's outline with triangles, the way a glyph is filled (non-zero winding).
std::vector<Vec2> TessellateContours(const std::vector<std::vector<Vec2>>& contours) {
    std::vector<Vec2> triangles;
    GLUtesselator* tess = gluNewTess();
    if (!tess) return triangles;
    Tessellation data;
    data.triangles = &triangles;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(TessBegin));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(TessEnd));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(TessVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(TessCombine));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(TessEdgeFlag));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    std::deque<std::array<GLdouble, 3>> points;  // stable addresses for the tessellator
    gluTessBeginPolygon(tess, &data);
    for (const auto& contour : contours) {
        gluTessBeginContour(tess);
        for (const Vec2& p : contour) {
            points.push_back({p.x, p.y, 0.0});
            gluTessVertex(tess, points.back().data(), points.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);

    triangles.resize(triangles.size() / 3 * 3);
    // Front faces look toward +z.
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Vec2 &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
        if ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) < 0)
            std::swap(triangles[i + 1], triangles[i + 2]);
    }
    return triangles;
}

GlyphMesh BuildGlyph(const QRawFont& font, char16_t character) {
    GlyphMesh glyph;
    const QList<quint32> indexes = font.glyphIndexesForString(QString(QChar(character)));
    if (indexes.size() != 1 || indexes[0] == 0) return glyph;  // the face lacks it
    const quint32 index = indexes[0];
    const double scale = 1.0 / kOutlinePixels;
    const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes);
    const double advance = advances.isEmpty() ? 0.0 : advances[0].x() * scale;

    // Qt's outlines run y down from the baseline; the scene's y runs up.
    const QPainterPath path = font.pathForGlyph(index);
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        std::vector<Vec2> contour;
        for (const QPointF& p : polygon) {
            const Vec2 v{p.x() * scale, -p.y() * scale};
            if (!contour.empty() && std::abs(contour.back().x - v.x) < 1e-9 &&
                std::abs(contour.back().y - v.y) < 1e-9)
                continue;
            contour.push_back(v);
        }
        while (contour.size() > 1 && std::abs(contour.front().x - contour.back().x) < 1e-9 &&
               std::abs(contour.front().y - contour.back().y) < 1e-9)
            contour.pop_back();
        if (contour.size() >= 3) glyph.contours.push_back(std::move(contour));
    }

    // The contour that encloses the most area is an outer one; its turning sense tells which side
    // of every edge is the outside, whichever convention the face uses.
    double largest = 0;
    for (const auto& contour : glyph.contours) {
        const double area = SignedArea(contour);
        if (std::abs(area) > std::abs(largest)) largest = area;
    }
    glyph.outerCounterClockwise = largest >= 0;
    glyph.triangles = TessellateContours(glyph.contours);

    const QRectF box = path.boundingRect();
    glyph.metrics.blackBoxX = static_cast<float>(box.width() * scale);
    glyph.metrics.blackBoxY = static_cast<float>(box.height() * scale);
    glyph.metrics.originX = static_cast<float>(box.left() * scale);
    glyph.metrics.originY = static_cast<float>(-box.top() * scale);
    glyph.metrics.cellIncX = static_cast<float>(advance);
    glyph.metrics.cellIncY = 0.0f;
    glyph.present = true;
    return glyph;
}

// The font the glyphs are made from: the default face in bold, upright and plain, as outlines.
QFont OutlineFont() {
    QFont font = QGuiApplication::font();
    font.setStyleHint(QFont::SansSerif, QFont::ForceOutline);
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setPixelSize(kOutlinePixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool HasGuiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The face, opened once per process on the main thread when a glyph not made ahead is first asked
// for; none without a GUI application.
const QRawFont* OutlineFace() {
    static const std::optional<QRawFont> face = []() -> std::optional<QRawFont> {
        if (!HasGuiApplication()) return std::nullopt;
        QRawFont raw = QRawFont::fromFont(OutlineFont());
        if (!raw.isValid()) return std::nullopt;
        return raw;
    }();
    return face ? &*face : nullptr;
}

// Every character's glyph, made once per process: every view's context compiles its lists from
// them.
struct GlyphTable {
    std::vector<GlyphMesh> glyphs = std::vector<GlyphMesh>(kFontLists);
    std::bitset<kFontLists> made;
};

GlyphTable& Glyphs() {
    static GlyphTable table;
    return table;
}

// Makes a character's glyph from `face` unless it is made already; without a face it stays empty.
void MakeGlyph(GlyphTable& table, const QRawFont* face, int code) {
    if (table.made[code]) return;
    table.made[code] = true;
    if (face)
        if (const char16_t c = CharacterForCode(code)) table.glyphs[code] = BuildGlyph(*face, c);
}

// A character's glyph, made when first asked for unless it was made ahead.
const GlyphMesh& OutlineGlyph(int code) {
    GlyphTable& table = Glyphs();
    if (!table.made[code]) MakeGlyph(table, OutlineFace(), code);
    return table.glyphs[code];
}

void CompileGlyph(const GlyphMesh& glyph) {
    const double back = -kHelpLetterDepth;
    glBegin(GL_TRIANGLES);
    glNormal3f(0.0f, 0.0f, 1.0f);
    for (const Vec2& p : glyph.triangles) glVertex3d(p.x, p.y, 0.0);
    glNormal3f(0.0f, 0.0f, -1.0f);
    for (std::size_t i = 0; i + 2 < glyph.triangles.size(); i += 3) {
        glVertex3d(glyph.triangles[i].x, glyph.triangles[i].y, back);
        glVertex3d(glyph.triangles[i + 2].x, glyph.triangles[i + 2].y, back);
        glVertex3d(glyph.triangles[i + 1].x, glyph.triangles[i + 1].y, back);
    }
    glEnd();

    // The sides: one flat quad per outline edge, facing away from the letter.
    const double outward = glyph.outerCounterClockwise ? 1.0 : -1.0;
    glBegin(GL_QUADS);
    for (const auto& contour : glyph.contours) {
        for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
            const Vec2& p = contour[i];
            const Vec2& q = contour[(i + 1) % n];
            const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
            if (length <= 0) continue;
            glNormal3d(outward * dy / length, -outward * dx / length, 0.0);
            if (outward > 0) {
                glVertex3d(p.x, p.y, 0.0);
                glVertex3d(p.x, p.y, back);
                glVertex3d(q.x, q.y, back);
                glVertex3d(q.x, q.y, 0.0);
            } else {
                glVertex3d(q.x, q.y, 0.0);
                glVertex3d(q.x, q.y, back);
                glVertex3d(p.x, p.y, back);
                glVertex3d(p.x, p.y, 0.0);
            }
        }
    }
    glEnd();
    glTranslatef(glyph.metrics.cellIncX, 0.0f, 0.0f);
}

}  // namespace

void CSceneRenderer::CompileFontList(int code) {
    const unsigned listBase = m_gl.fontListBase;
    if (listBase == 0 || m_fontListsCompiled[code]) return;
    m_fontListsCompiled[code] = true;
    const GlyphMesh& glyph = OutlineGlyph(code);
    m_glyphMetrics[code] = glyph.metrics;
    if (!glyph.present) return;
    glNewList(listBase + code, GL_COMPILE);
    CompileGlyph(glyph);
    glEndList();
}

void CSceneRenderer::MakeHelpGlyphsAhead() {
    if (!HasGuiApplication()) return;
    // A face of this thread's own: a face is used on the thread that opened it. The glyphs are the
    // same whichever face of the font makes them.
    const QRawFont face = QRawFont::fromFont(OutlineFont());
    if (!face.isValid()) return;
    GlyphTable& table = Glyphs();
    // The lines but the last, the settings' web address.
    const auto lines = HelpLines("");
    for (int i = 0; i + 1 < kHelpLineCount; ++i)
        for (const char* c = lines[i].text; *c; ++c) MakeGlyph(table, &face, static_cast<unsigned char>(*c));
}

// Only the names are taken here; each list is compiled when a text first needs it, so a view
// makes only the characters it writes. A list holds the same whenever it is compiled.
void CSceneRenderer::BuildOutlineFont() {
    m_fontListsCompiled.reset();
    for (GlyphMetricsFloat& metrics : m_glyphMetrics) metrics = GlyphMetricsFloat{};
    m_gl.fontListBase = glGenLists(kFontLists);
    // Character 255 has no outline: its list stays empty and does not advance.
    for (int code = kFontCharacters; code < kFontLists; ++code) m_fontListsCompiled[code] = true;
}

void CSceneRenderer::PrintOutlineText(const char* format, ...) {
    // Without the font's lists the codes would name other display lists.
    if (!format || m_gl.fontListBase == 0) return;
    char text[kTextBuffer];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (written <= 0) return;
    const GLsizei length = static_cast<GLsizei>(std::strlen(text));
    for (GLsizei i = 0; i < length; ++i) CompileFontList(static_cast<unsigned char>(text[i]));
    glPushAttrib(GL_LIST_BIT);
    glListBase(m_gl.fontListBase);
    glCallLists(length, GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

void CSceneRenderer::DrawHelpText() {
    CHelpState& help = m_state.Help();
    if (!help.CountFrame()) return;
    for (const HelpLine& line : help.Lines()) {
        glPushMatrix();
        glTranslatef(line.x, line.y, line.z);
        PrintOutlineText("%s", line.text);
        glPopMatrix();
    }
}
