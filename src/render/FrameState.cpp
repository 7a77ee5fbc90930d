#include <epoxy/gl.h>
#include <GL/glu.h>

#include "render/FrameState.h"

#include <utility>

#include "geometry/ViewGeometry.h"

namespace {

using Values = std::vector<double>;

// The camera's matrices come out of glFrustum and gluLookAt in single precision.
constexpr double kMatrixTolerance = 1e-4;

// GL's light model ambient as it comes, which the one-pass shading takes away and gives back.
constexpr float kGlobalAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};

Values Floats(const float* v, int n) {
    return Values(v, v + n);
}

Values MatrixValues(const double m[16]) {
    return Values(m, m + 16);
}

class EntryList {
public:
    void Add(std::string what, GlQuery query, Values value, std::function<void()> set = nullptr,
             double tolerance = 0) {
        m_entries.push_back({std::move(what), query, std::move(value), tolerance, std::move(set)});
    }
    void Capability(std::string what, GLenum cap, bool on, int unit = -1) {
        Add(std::move(what), {GlQuery::kEnabled, cap, 1, unit}, {on ? 1.0 : 0.0},
            [cap, on] { on ? glEnable(cap) : glDisable(cap); });
    }
    void ClientArrayOff(std::string what, GLenum array) {
        Add(std::move(what), {GlQuery::kEnabled, array}, {0.0}, [array] { glDisableClientState(array); });
    }
    void Integer(std::string what, GLenum name, double value, std::function<void()> set) {
        Add(std::move(what), {GlQuery::kIntegers, name}, {value}, std::move(set));
    }
    // A depth the frame finds, but cannot set.
    void Depth(std::string what, GLenum name, int depth, int unit = -1) {
        Add(std::move(what), {GlQuery::kIntegers, name, 1, unit}, {static_cast<double>(depth)});
    }
    std::vector<FrameStateEntry> Take() { return std::move(m_entries); }

private:
    std::vector<FrameStateEntry> m_entries;
};

}  // namespace

std::vector<FrameStateEntry> FrameStateEntries(const FrameGlState& frame) {
    EntryList e;
    static const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Unit 0 holds the shadow map with its comparison on and generates its lookup's coordinates (the
    // lit pass takes the planes under the camera); its own pictures are off, and replace the colour
    // where a pass turns them on. Units 1 and 2 are off: the scene pass turns unit 1 on, modulating.
    for (int unit = 0; unit < 3; ++unit) {
        const std::string u = "unit " + std::to_string(unit) + " ";
        const bool shadow = unit == 0;
        e.Capability(u + "texture 2D", GL_TEXTURE_2D, false, unit);
        const GLenum coords[] = {GL_S, GL_T, GL_R, GL_Q};
        const GLenum gens[] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
        for (int c = 0; c < 4; ++c) {
            const std::string name = u + "texgen " + "STRQ"[c];
            e.Capability(name, gens[c], shadow, unit);
            if (!shadow) continue;
            const GLenum coord = coords[c];
            e.Add(name + " mode", {GlQuery::kTexGenMode, coord, 1, unit}, {GL_EYE_LINEAR},
                  [coord] { glTexGeni(coord, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR); });
        }
        if (unit < 2) {
            const GLint env = shadow ? GL_REPLACE : GL_MODULATE;
            e.Add(u + "env mode", {GlQuery::kTexEnv, GL_TEXTURE_ENV_MODE, 1, unit},
                  {static_cast<double>(env)}, [env] { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, env); });
        }
        if (shadow) {
            const unsigned map = frame.shadowTexture;
            e.Add(u + "binding", {GlQuery::kIntegers, GL_TEXTURE_BINDING_2D, 1, unit},
                  {static_cast<double>(map)}, [map] { glBindTexture(GL_TEXTURE_2D, map); });
            e.Add(u + "shadow map's comparison",
                  {GlQuery::kBoundTexParameter, GL_TEXTURE_COMPARE_MODE, 1, unit}, {GL_COMPARE_R_TO_TEXTURE},
                  [] { glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE); });
        }
        e.Add(u + "texture matrix", {GlQuery::kFloats, GL_TEXTURE_MATRIX, 16, unit}, MatrixValues(kIdentity),
              [] {
                  glMatrixMode(GL_TEXTURE);
                  glLoadIdentity();
              });
        e.Depth(u + "texture stack depth", GL_TEXTURE_STACK_DEPTH, 1, unit);
    }

    // The camera's projection and view, each on a stack of one, the view's matrix current; no
    // attributes pushed, and the frame rendered, not selected.
    const Frustum f = ViewFrustum(frame.windowWidth, frame.windowHeight);
    double projection[16], view[16];
    FrustumMatrix(f, projection);
    const LookAt camera = CameraLook(frame.zoom);
    LookAtMatrix(camera, view);
    e.Add(
        "projection", {GlQuery::kFloats, GL_PROJECTION_MATRIX, 16}, MatrixValues(projection),
        [f] {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glFrustum(f.left, f.right, f.bottom, f.top, f.zNear, f.zFar);
        },
        kMatrixTolerance);
    e.Add(
        "modelview", {GlQuery::kFloats, GL_MODELVIEW_MATRIX, 16}, MatrixValues(view),
        [camera] {
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, camera.targetX, camera.targetY, camera.targetZ,
                      camera.upX, camera.upY, camera.upZ);
        },
        kMatrixTolerance);
    e.Integer("matrix mode", GL_MATRIX_MODE, GL_MODELVIEW, [] { glMatrixMode(GL_MODELVIEW); });
    e.Depth("modelview stack depth", GL_MODELVIEW_STACK_DEPTH, 1);
    e.Depth("projection stack depth", GL_PROJECTION_STACK_DEPTH, 1);
    e.Depth("attribute stack depth", GL_ATTRIB_STACK_DEPTH, 0);
    e.Depth("client attribute stack depth", GL_CLIENT_ATTRIB_STACK_DEPTH, 0);
    e.Integer("render mode", GL_RENDER_MODE, GL_RENDER, [] { glRenderMode(GL_RENDER); });

    // The window's whole viewport in the window's own framebuffer.
    const int w = frame.windowWidth, h = frame.windowHeight;
    e.Add("viewport", {GlQuery::kIntegers, GL_VIEWPORT, 4},
          {0, 0, static_cast<double>(w), static_cast<double>(h)}, [w, h] { glViewport(0, 0, w, h); });
    e.Integer("framebuffer", GL_FRAMEBUFFER_BINDING_EXT, 0,
              [] { glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0); });

    // The lit light: light 0 above the tank (placed in eye space as start-up placed it), its colours
    // taking the material's ambient and diffuse from the current colour, smooth shading.
    e.Capability("lighting", GL_LIGHTING, true);
    e.Capability("light 0", GL_LIGHT0, true);
    e.Add("light 0 ambient", {GlQuery::kLight0, GL_AMBIENT, 4}, Floats(kLightAmbient.data(), 4),
          [] { glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient.data()); });
    e.Add("light 0 diffuse", {GlQuery::kLight0, GL_DIFFUSE, 4}, Floats(kLightDiffuse.data(), 4),
          [] { glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse.data()); });
    e.Add("light 0 specular", {GlQuery::kLight0, GL_SPECULAR, 4}, Floats(kLightSpecular.data(), 4),
          [] { glLightfv(GL_LIGHT0, GL_SPECULAR, kLightSpecular.data()); });
    e.Add("light 0 position", {GlQuery::kLight0, GL_POSITION, 4}, Floats(kLightPosition.data(), 4), [] {
        glPushMatrix();
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition.data());
        glPopMatrix();
    });
    e.Add("light model ambient", {GlQuery::kFloats, GL_LIGHT_MODEL_AMBIENT, 4}, Floats(kGlobalAmbient, 4),
          [] { glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kGlobalAmbient); });
    e.Capability("colour material", GL_COLOR_MATERIAL, true);
    e.Integer("colour material face", GL_COLOR_MATERIAL_FACE, GL_FRONT,
              [] { glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE); });
    e.Integer("colour material parameter", GL_COLOR_MATERIAL_PARAMETER, GL_AMBIENT_AND_DIFFUSE,
              [] { glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE); });
    e.Capability("normalize", GL_NORMALIZE, true);
    e.Integer("shade model", GL_SHADE_MODEL, GL_SMOOTH, [] { glShadeModel(GL_SMOOTH); });

    // No blending, with the bubbles' additive factors set; no alpha test, passing what is not
    // transparent once on. Depth tested (less or equal) and written, every colour written, filled
    // and smoothed polygons of both faces, lines one pixel wide, no scissor, stencil or offset.
    e.Capability("blend", GL_BLEND, false);
    const auto blendFunc = [] { glBlendFunc(GL_SRC_ALPHA, GL_ONE); };
    e.Integer("blend source", GL_BLEND_SRC, GL_SRC_ALPHA, blendFunc);
    e.Integer("blend destination", GL_BLEND_DST, GL_ONE, blendFunc);
    e.Capability("alpha test", GL_ALPHA_TEST, false);
    const auto alphaFunc = [] { glAlphaFunc(GL_GREATER, 0.0f); };
    e.Integer("alpha function", GL_ALPHA_TEST_FUNC, GL_GREATER, alphaFunc);
    e.Add("alpha reference", {GlQuery::kFloats, GL_ALPHA_TEST_REF}, {0.0}, alphaFunc);
    e.Capability("depth test", GL_DEPTH_TEST, true);
    e.Integer("depth function", GL_DEPTH_FUNC, GL_LEQUAL, [] { glDepthFunc(GL_LEQUAL); });
    e.Integer("depth mask", GL_DEPTH_WRITEMASK, GL_TRUE, [] { glDepthMask(GL_TRUE); });
    e.Add("colour mask", {GlQuery::kIntegers, GL_COLOR_WRITEMASK, 4}, {1, 1, 1, 1},
          [] { glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); });
    e.Add("polygon mode", {GlQuery::kIntegers, GL_POLYGON_MODE, 2}, {GL_FILL, GL_FILL},
          [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); });
    e.Capability("polygon smooth", GL_POLYGON_SMOOTH, true);
    e.Add("line width", {GlQuery::kFloats, GL_LINE_WIDTH}, {1.0}, [] { glLineWidth(1.0f); });
    e.Capability("cull face", GL_CULL_FACE, false);
    e.Capability("scissor", GL_SCISSOR_TEST, false);
    e.Capability("stencil", GL_STENCIL_TEST, false);
    e.Capability("polygon offset fill", GL_POLYGON_OFFSET_FILL, false);

    // Black exponential fog as thick as the setting; off at none.
    const float density = frame.fogSetting * 0.0005f;
    e.Capability("fog", GL_FOG, frame.fogSetting != 0);
    e.Add("fog density", {GlQuery::kFloats, GL_FOG_DENSITY}, {density},
          [density] { glFogf(GL_FOG_DENSITY, density); });
    e.Integer("fog mode", GL_FOG_MODE, GL_EXP, [] { glFogi(GL_FOG_MODE, GL_EXP); });
    static const float kBlack[] = {0.0f, 0.0f, 0.0f, 1.0f};
    e.Add("fog colour", {GlQuery::kFloats, GL_FOG_COLOR, 4}, Floats(kBlack, 4),
          [] { glFogfv(GL_FOG_COLOR, kBlack); });

    // No vertex arrays (those of unit 0's coordinates among them): the drawing sink turns its own on
    // and off around each draw.
    e.Integer("client texture unit", GL_CLIENT_ACTIVE_TEXTURE, GL_TEXTURE0,
              [] { glClientActiveTexture(GL_TEXTURE0); });
    e.ClientArrayOff("vertex array", GL_VERTEX_ARRAY);
    e.ClientArrayOff("normal array", GL_NORMAL_ARRAY);
    e.ClientArrayOff("colour array", GL_COLOR_ARRAY);
    e.ClientArrayOff("texture coordinate array", GL_TEXTURE_COORD_ARRAY);

    // Last, as setting the units' own state leaves the last of them active.
    e.Integer("active texture unit", GL_ACTIVE_TEXTURE, GL_TEXTURE0, [] { glActiveTexture(GL_TEXTURE0); });
    return e.Take();
}

void SetFrameState(const FrameGlState& frame) {
    for (const FrameStateEntry& entry : FrameStateEntries(frame)) {
        if (!entry.set) continue;
        if (entry.query.unit >= 0) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(entry.query.unit));
        entry.set();
    }
}
