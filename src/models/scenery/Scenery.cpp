/*
 * Fills a scenery object's parameters from the shared random generator, in index order, and gives
 * the leaf ring plant a linearly filtered texture read from a bitmap.
 */
#include <epoxy/gl.h>

#include "models/scenery/Scenery.h"

#include "platform/Random.h"
#include "scene/TextureLoader.h"

template <int N>
CRandomSeeded<N>::CRandomSeeded() {
    for (int& d : m_draws) d = platform::Rand();
}

template class CRandomSeeded<8>;

bool CLeafRingPlant::InitGL() {
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    LoadBmpIntoTexture("KikuM0.mp_0.bmp");
    return true;
}
