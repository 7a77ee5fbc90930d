#include <epoxy/gl.h>

#include "render/SeaFloorDrawing.h"

#include <string>

#include "render/TextureLoader.h"
#include "settings/Settings.h"

void CSeaFloorDrawing::Init(CSeaFloor& floor, int width, int depth, int amplitude) {
    const std::string dir = GetTempDir();
    // "Water" and "GuangXian" are kept for the look they were made for; neither is bound.
    LoadRcadBmpTexture(165, dir, "Water", &m_names.waterTex);
    LoadRcadBmpTexture(164, dir, "GuangXian", &m_names.rayTex);
    LoadRcadBmpTexture(262, dir, "guangban0", &m_names.causticTex);
    floor.InitGrid(width, depth, amplitude);
    BuildList(floor);
}

void CSeaFloorDrawing::SetTheme(CSeaFloor& floor, int theme) {
    if (floor.ChangeTheme(theme)) BuildList(floor);
}

void CSeaFloorDrawing::FitWindow(CSeaFloor& floor, int width, int height) {
    if (floor.FitWindow(width, height)) BuildList(floor);
}

void CSeaFloorDrawing::Draw() const {
    glCallList(m_names.list);
}

void CSeaFloorDrawing::BuildList(const CSeaFloor& floor) {
    // One list name for the floor's whole life: a theme change recompiles it in place.
    if (m_names.list == 0) m_names.list = glGenLists(1);
    ++m_listBuilds;
    glNewList(m_names.list, GL_COMPILE);
    glScalef(kSeaFloorScaleX, 1.0f, 1.0f);
    DrawStrips(floor, floor.Strips());
    glEndList();
}

void CSeaFloorDrawing::BuildClippedList(const CSeaFloor& floor, const float clip[16]) {
    if (m_names.clippedList == 0) m_names.clippedList = glGenLists(1);
    glNewList(m_names.clippedList, GL_COMPILE);
    glScalef(kSeaFloorScaleX, 1.0f, 1.0f);
    DrawStrips(floor, floor.Strips(clip));
    glEndList();
}

void CSeaFloorDrawing::DrawClipped() const {
    glCallList(m_names.clippedList);
}

void CSeaFloorDrawing::DrawStrips(const CSeaFloor& floor, const std::vector<SeabedStrip>& strips) const {
    float rgb[3];
    if (SeaFloorColour(floor.Theme(), rgb)) glColor3f(rgb[0], rgb[1], rgb[2]);
    // With no picture of its own the floor shows the theme's picture the scene pass bound. The strips'
    // texture coordinates stay theirs: what is drawn after the floor inherits the current coordinates
    // it had before it.
    glPushAttrib(GL_CURRENT_BIT);
    const float w = static_cast<float>(floor.Width()), d = static_cast<float>(floor.Depth());
    for (const SeabedStrip& strip : strips) {
        const int i = strip.row;
        const float s0 = static_cast<float>(floor.PictureRow(i)) / w;
        const float s1 = static_cast<float>(floor.PictureRow(i + 1)) / w;
        glBegin(GL_QUAD_STRIP);
        for (int j = strip.first; j <= strip.last; ++j) {
            const SeabedPoint a = floor.Point(i, j);
            const SeabedPoint b = floor.Point(i + 1, j);
            const float t = static_cast<float>(floor.PictureLine(j)) / d;
            // The scene pass binds the theme's picture on unit 1; without coordinates of its own there
            // the whole floor would show one texel of it.
            glTexCoord2f(s0, t);
            glMultiTexCoord2f(GL_TEXTURE1, s0, t);
            glVertex3f(a.x, a.y, a.z);
            glTexCoord2f(s1, t);
            glMultiTexCoord2f(GL_TEXTURE1, s1, t);
            glVertex3f(b.x, b.y, b.z);
        }
        glEnd();
    }
    glPopAttrib();
    glColor3f(1.0f, 1.0f, 1.0f);
}

void CSeaFloorDrawing::ShowCaustics(CSeaFloor& floor, int showA, int showB, int theme) const {
    CausticQuad q;
    if (!floor.StepCaustics(showA, showB, theme, q)) return;
    const float j0 = q.jitter, s = q.scroll;
    glBindTexture(GL_TEXTURE_2D, m_names.causticTex);
    glBegin(GL_QUADS);
    glTexCoord2f(j0, j0 - s);
    glVertex3f(-200.0f, -100.0f, -90.0f);
    glTexCoord2f(1.0f - j0, -s - j0);
    glVertex3f(70.0f, -100.0f, -90.0f);
    glTexCoord2f(1.0f + j0, 1.0f - s + j0);
    glVertex3f(70.0f, q.top, -90.0f);
    glTexCoord2f(-j0, 1.0f - s - j0);
    glVertex3f(-100.0f, q.top, -90.0f);
    glEnd();
}
