/*
 * Reads fixed-function, texture and framebuffer state from the current GL context as lists of
 * doubles and reports in text where it differs. Take gathers a whole snapshot under names, and
 * DifferencesFrom matches two snapshots by those names. ReadGlQuery instead reads one described
 * value, which FrameStateDifferences holds against an expected one within a tolerance. A context
 * has to be current for the reading. Much texture state belongs to the active unit, so Take and
 * ReadGlQuery switch units as they read and put back the one they found.
 */
#include "GlStateSnapshot.h"

#include <epoxy/gl.h>

#include <cmath>
#include <sstream>

namespace {

// Appends named readings to the snapshot it refers to. Flags, integers and floats all become
// doubles, so one vector comparison serves for each kind.
class Reader {
public:
    explicit Reader(GlStateSnapshot& s) : m_s(s) {}
    void Enabled(const char* name, GLenum cap) { Put(name, {glIsEnabled(cap) ? 1.0 : 0.0}); }
    // GL writes as many values as the state has, whatever count says; 16 leaves room for a 4 x 4
    // matrix, and count picks how many are kept, so it must not exceed 16.
    void Ints(const char* name, GLenum what, int count) {
        GLint v[16] = {};
        glGetIntegerv(what, v);
        Put(name, std::vector<double>(v, v + count));
    }
    void Floats(const char* name, GLenum what, int count) {
        GLfloat v[16] = {};
        glGetFloatv(what, v);
        Put(name, std::vector<double>(v, v + count));
    }
    void Put(const std::string& name, std::vector<double> v) {
        m_s.values.emplace_back(name, std::move(v));
    }

private:
    GlStateSnapshot& m_s;
};

}  // namespace

GlStateSnapshot GlStateSnapshot::Take() {
    GlStateSnapshot s;
    Reader r(s);
    GLint activeUnit = GL_TEXTURE0;
    // Read before the loop below switches units, so the value recorded and later restored is the
    // caller's.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    r.Put("active texture unit", {static_cast<double>(activeUnit - GL_TEXTURE0)});
    r.Put("matrix mode", {static_cast<double>(matrixMode)});
    r.Ints("modelview depth", GL_MODELVIEW_STACK_DEPTH, 1);
    r.Ints("projection depth", GL_PROJECTION_STACK_DEPTH, 1);
    r.Floats("modelview", GL_MODELVIEW_MATRIX, 16);
    r.Floats("projection", GL_PROJECTION_MATRIX, 16);
    for (int unit = 0; unit < 3; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        const std::string u = "unit " + std::to_string(unit) + " ";
        r.Enabled((u + "texture 2D").c_str(), GL_TEXTURE_2D);
        r.Ints((u + "binding").c_str(), GL_TEXTURE_BINDING_2D, 1);
        r.Ints((u + "texture depth").c_str(), GL_TEXTURE_STACK_DEPTH, 1);
        r.Floats((u + "texture matrix").c_str(), GL_TEXTURE_MATRIX, 16);
        for (GLenum coord : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
            r.Enabled((u + "texgen " + std::to_string(coord - GL_TEXTURE_GEN_S)).c_str(), coord);
        GLint env = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
        r.Put(u + "env mode", {static_cast<double>(env)});
        // Recorded in combine mode alone, where these settings take effect. If just one of two
        // snapshots has them, DifferencesFrom lists them as (none) or (gone).
        if (env == GL_COMBINE) {
            for (GLenum p : {GL_COMBINE_RGB, GL_COMBINE_ALPHA, GL_SOURCE0_RGB, GL_SOURCE1_RGB, GL_SOURCE2_RGB,
                             GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB, GL_SOURCE0_ALPHA,
                             GL_SOURCE1_ALPHA, GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA}) {
                GLint v = 0;
                glGetTexEnviv(GL_TEXTURE_ENV, p, &v);
                r.Put(u + "combine " + std::to_string(p), {static_cast<double>(v)});
            }
            GLfloat scale[2] = {};
            glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &scale[0]);
            glGetTexEnvfv(GL_TEXTURE_ENV, GL_ALPHA_SCALE, &scale[1]);
            r.Put(u + "combine scales", {scale[0], scale[1]});
        }
        GLfloat envColour[4] = {};
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColour);
        r.Put(u + "env colour", {envColour[0], envColour[1], envColour[2], envColour[3]});
        GLint boundTexture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
        if (boundTexture != 0) {
            GLint compare = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
            r.Put(u + "bound compare mode", {static_cast<double>(compare)});
        }
    }
    glActiveTexture(static_cast<GLenum>(activeUnit));
    for (GLenum coord : {GL_S, GL_T, GL_R, GL_Q}) {
        GLfloat plane[4] = {};
        // Eye planes belong to a unit as well; this reads unit 0's, which is why the caller's unit
        // is restored a second time after the loop.
        glActiveTexture(GL_TEXTURE0);
        glGetTexGenfv(coord, GL_EYE_PLANE, plane);
        r.Put("unit 0 eye plane " + std::to_string(coord - GL_S), {plane[0], plane[1], plane[2], plane[3]});
    }
    glActiveTexture(static_cast<GLenum>(activeUnit));
    GLint clientUnit = GL_TEXTURE0;
    // The client unit, used by texture coordinate arrays, is separate from the active one and is
    // not moved by the switches above.
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientUnit);
    r.Put("client texture unit", {static_cast<double>(clientUnit - GL_TEXTURE0)});

    r.Enabled("alpha test", GL_ALPHA_TEST);
    r.Ints("alpha func", GL_ALPHA_TEST_FUNC, 1);
    r.Floats("alpha ref", GL_ALPHA_TEST_REF, 1);
    r.Enabled("blend", GL_BLEND);
    r.Ints("blend src", GL_BLEND_SRC, 1);
    r.Ints("blend dst", GL_BLEND_DST, 1);
    r.Enabled("depth test", GL_DEPTH_TEST);
    r.Ints("depth func", GL_DEPTH_FUNC, 1);
    r.Ints("depth mask", GL_DEPTH_WRITEMASK, 1);
    r.Ints("colour mask", GL_COLOR_WRITEMASK, 4);
    r.Enabled("cull face", GL_CULL_FACE);
    r.Enabled("scissor", GL_SCISSOR_TEST);
    r.Enabled("polygon offset fill", GL_POLYGON_OFFSET_FILL);
    r.Enabled("stencil", GL_STENCIL_TEST);
    r.Ints("viewport", GL_VIEWPORT, 4);
    r.Ints("framebuffer", GL_FRAMEBUFFER_BINDING, 1);
    r.Enabled("lighting", GL_LIGHTING);
    r.Enabled("light 0", GL_LIGHT0);
    r.Enabled("colour material", GL_COLOR_MATERIAL);
    r.Enabled("normalize", GL_NORMALIZE);
    r.Ints("shade model", GL_SHADE_MODEL, 1);
    // GL keeps the position in eye coordinates, as transformed when it was set, so the same
    // glLightfv call under another modelview matrix reads differently here.
    for (GLenum p : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION}) {
        GLfloat v[4] = {};
        glGetLightfv(GL_LIGHT0, p, v);
        r.Put("light 0 " + std::to_string(p), {v[0], v[1], v[2], v[3]});
    }
    r.Floats("light model ambient", GL_LIGHT_MODEL_AMBIENT, 4);
    r.Enabled("fog", GL_FOG);
    r.Floats("fog density", GL_FOG_DENSITY, 1);
    r.Floats("fog colour", GL_FOG_COLOR, 4);
    r.Ints("fog mode", GL_FOG_MODE, 1);
    r.Floats("current colour", GL_CURRENT_COLOR, 4);
    return s;
}

// Lists what changed from other to this snapshot, one line each, or returns an empty string when
// nothing did: a depth func of 513 in other and 515 here gives "depth func: 513 -> 515". Values
// are compared exactly.
std::string GlStateSnapshot::DifferencesFrom(const GlStateSnapshot& other) const {
    std::ostringstream out;
    for (const auto& [name, v] : values) {
        const std::vector<double>* theirs = nullptr;
        for (const auto& [otherName, otherValue] : other.values)
            if (otherName == name) theirs = &otherValue;
        if (theirs && *theirs == v) continue;
        out << name << ":";
        if (theirs)
            for (double d : *theirs) out << " " << d;
        else
            out << " (none)";
        out << " ->";
        for (double d : v) out << " " << d;
        out << "\n";
    }
    // The loop above goes by this snapshot's names, so entries found in other alone need a pass of
    // their own.
    for (const auto& [otherName, otherValue] : other.values) {
        bool found = false;
        for (const auto& [name, v] : values) found = found || name == otherName;
        if (!found) out << otherName << ": (gone)\n";
    }
    return out.str();
}

// A negative unit reads on whichever unit is active. The count applies to integer and float
// queries and must not exceed 16; the other kinds have a fixed number of values.
std::vector<double> ReadGlQuery(const GlQuery& query) {
    GLint activeUnit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    if (query.unit >= 0) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(query.unit));
    // Zeroed so that a query GL rejects, which writes nothing, yields zeros and not stray memory.
    GLint ints[16] = {};
    GLfloat floats[16] = {};
    std::vector<double> v;
    switch (query.kind) {
        case GlQuery::kEnabled:
            v = {glIsEnabled(query.name) ? 1.0 : 0.0};
            break;
        case GlQuery::kIntegers:
            glGetIntegerv(query.name, ints);
            v.assign(ints, ints + query.count);
            break;
        case GlQuery::kFloats:
            glGetFloatv(query.name, floats);
            v.assign(floats, floats + query.count);
            break;
        case GlQuery::kTexEnv:
            glGetTexEnviv(GL_TEXTURE_ENV, query.name, ints);
            v = {static_cast<double>(ints[0])};
            break;
        case GlQuery::kTexGenMode:
            glGetTexGeniv(query.name, GL_TEXTURE_GEN_MODE, ints);
            v = {static_cast<double>(ints[0])};
            break;
        case GlQuery::kLight0:
            glGetLightfv(GL_LIGHT0, query.name, floats);
            v.assign(floats, floats + 4);
            break;
        case GlQuery::kBoundTexParameter:
            glGetTexParameteriv(GL_TEXTURE_2D, query.name, ints);
            v = {static_cast<double>(ints[0])};
            break;
    }
    glActiveTexture(static_cast<GLenum>(activeUnit));
    return v;
}

// Maps each entry that is off to its expected and found values; an empty map means everything
// matched. With tolerance 0.01, expected 0.5 and found 0.505 agree.
std::map<std::string, std::string> FrameStateDifferences(const std::vector<FrameStateEntry>& entries) {
    std::map<std::string, std::string> off;
    for (const FrameStateEntry& entry : entries) {
        const std::vector<double> found = ReadGlQuery(entry.query);
        // A differing count is off at once and skips the loop, which would otherwise index past
        // the shorter list.
        bool same = found.size() == entry.value.size();
        for (std::size_t i = 0; same && i < found.size(); ++i)
            same = std::abs(found[i] - entry.value[i]) <= entry.tolerance;
        if (same) continue;
        std::ostringstream line;
        for (double d : entry.value) line << " " << d;
        line << " ->";
        for (double d : found) line << " " << d;
        // Keyed by what, so of two failing entries with the same text the later one's line
        // remains.
        off[entry.what] = line.str();
    }
    return off;
}
