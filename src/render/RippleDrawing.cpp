/*
 * Walks the ripple's vertex grid cell by cell and sends each cell in immediate mode, under
 * whatever texture, matrices and colour the caller has set.
 */
#include <epoxy/gl.h>

#include "render/RippleDrawing.h"

void DrawRippleGrid(const CRippleEffect& ripple) {
    for (int i = 0; i < kRippleGridSize - 1; ++i) {
        for (int j = 0; j < kRippleGridSize - 1; ++j) {
            // The corners run round the cell's edge; in row order the outline would cross itself.
            const RippleVertex* corners[4] = {&ripple.Vertex(i, j), &ripple.Vertex(i, j + 1),
                                              &ripple.Vertex(i + 1, j + 1), &ripple.Vertex(i + 1, j)};
            glBegin(GL_POLYGON);
            for (const RippleVertex* v : corners) {
                glTexCoord2f(v->s, v->t);
                glVertex3f(v->x, v->y, 0.0f);
            }
            glEnd();
        }
    }
}
