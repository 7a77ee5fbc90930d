/*
 * Shrinks a picture by box averaging while its rows arrive. Add finds which fit cell each pixel
 * falls into and adds it to that cell's sums; Flush divides a finished row of sums into m_pixels,
 * and Finish flushes what is left and moves the pixels out. With rows in order a single row of
 * sums is reused, so a change of fit row triggers the flush; with any order every fit row keeps
 * its sums until Finish. When the fit equals the picture, no sums exist and pixels are copied
 * straight to their places.
 */
#include "formats/PictureReduce.h"

#include <algorithm>
#include <cstring>

namespace {

// c * a / 255, rounded as Qt rounds it, so a reduced picture matches one reduced from Qt's
// premultiplied rows.
inline std::uint32_t Premultiply(std::uint32_t c, std::uint32_t a) {
    // For c = 200, a = 128: t = 25600, then (25600 + 100 + 128) >> 8 = 100, with no division. With
    // a = 255 the result is c itself, which is why SumRun may skip the call for opaque pixels.
    const std::uint32_t t = c * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// Rounds up for a >= 0 and b > 0.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

// Bytes a sum needs: 255 for each pixel a cell can hold, in each channel. A reduction by up to 16 x
// 16 sums in 16 bits, so the sums of a whole fit held for an interlaced picture stay small.
int SumBytes(int width, int height, int fitWidth, int fitHeight) {
    // A cell spans at most the rounded-up ratio on each side: 10 columns into 3 fall as 4, 3 and
    // 3. At 16 x 16 the most is 65280, which still fits 16 bits; 17 x 16 gives 69360 and needs 32.
    const std::int64_t most = CeilDiv(width, fitWidth) * CeilDiv(height, fitHeight) * 255;
    return most <= 0xFFFF ? 2 : most <= 0xFFFFFFFFll ? 4 : 8;
}

// Pixels [from, to) of a row summed into one cell's sums. Opaque pixels, the most of any picture,
// need no premultiplying. A run is at most a row, so its sums fit 32 bits.
template <int C, typename Sum>
inline void SumRun(const std::uint8_t* pixels, int from, int to, Sum* cell) {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (const std::uint8_t *p = pixels + static_cast<std::size_t>(from) * C,
                            *end = pixels + static_cast<std::size_t>(to) * C;
         p != end; p += C) {
        if constexpr (C == 4) {
            const std::uint32_t a = p[3];
            if (a == 255) {
                s0 += p[0], s1 += p[1], s2 += p[2];
            } else {
                s0 += Premultiply(p[0], a), s1 += Premultiply(p[1], a), s2 += Premultiply(p[2], a);
            }
            s3 += a;
        } else {
            s0 += p[0], s1 += p[1], s2 += p[2];
        }
    }
    // The narrowing loses nothing, since SumBytes chose Sum to hold a full cell.
    cell[0] = static_cast<Sum>(cell[0] + s0), cell[1] = static_cast<Sum>(cell[1] + s1),
    cell[2] = static_cast<Sum>(cell[2] + s2);
    if constexpr (C == 4) cell[3] = static_cast<Sum>(cell[3] + s3);
}

}  // namespace

CPictureReducer::CPictureReducer(int width, int height, int fitWidth, int fitHeight, int channels,
                                 bool anyOrder)
    : m_width(width),
      m_height(height),
      m_fitWidth(fitWidth),
      m_fitHeight(fitHeight),
      m_channels(channels),
      m_anyOrder(anyOrder),
      m_whole(fitWidth == width && fitHeight == height),
      m_sumBytes(SumBytes(width, height, fitWidth, fitHeight)) {
    m_pixels.resize(static_cast<std::size_t>(fitWidth) * fitHeight * channels);
    if (m_whole) return;
    m_across.assign(fitWidth, 0);
    // Each cell's end is written when the next cell begins, so the last one keeps this initial
    // value, the picture's width. For 10 columns into 3 the ends become 4, 7 and 10.
    m_cellEnd.assign(fitWidth, width);
    int previous = 0;
    for (int x = 0; x < width; ++x) {
        const int cell = static_cast<int>(static_cast<std::int64_t>(x) * fitWidth / width);
        // As the fit is no larger than the picture, no cell is skipped and each count is at least
        // 1, which Flush relies on when it divides.
        ++m_across[cell];
        if (cell != previous) m_cellEnd[previous] = x;
        previous = cell;
    }
    m_down.assign(fitHeight, 0);
    for (int y = 0; y < height; ++y) ++m_down[static_cast<std::int64_t>(y) * fitHeight / height];
    const std::size_t sums =
        static_cast<std::size_t>(anyOrder ? fitHeight : 1) * static_cast<std::size_t>(fitWidth) * channels;
    WithSums([&](auto& s) { s.assign(sums, 0); });
}

// Mirrors the constructor's allocations and must change together with them.
std::int64_t CPictureReducer::Holds(int width, int height, int fitWidth, int fitHeight, int channels,
                                    bool anyOrder) {
    const std::int64_t made = static_cast<std::int64_t>(fitWidth) * fitHeight * channels;
    if (fitWidth == width && fitHeight == height) return made;
    const std::int64_t sums = (anyOrder ? fitHeight : 1) * static_cast<std::int64_t>(fitWidth) * channels *
                              SumBytes(width, height, fitWidth, fitHeight);
    // The runs, the cells' ends and counts.
    return made + sums + 8 * static_cast<std::int64_t>(fitWidth) + 4 * (2 * fitWidth + fitHeight);
}

// Hands f the one sum vector in use; the other two stay empty. f is compiled for all three widths,
// so it has to be generic.
template <typename F>
void CPictureReducer::WithSums(F&& f) {
    if (m_sumBytes == 2)
        f(m_sums16);
    else if (m_sumBytes == 4)
        f(m_sums32);
    else
        f(m_sums64);
}

// Splits the given columns into stretches that share a cell, so that AddTo needs no division per
// pixel. With width 10, fit 3, x0 = 1, dx = 2 and count = 5, columns 1, 3, 5, 7, 9 give the runs
// (0, 2), (1, 3), (2, 5). The ends index the pixels given, not the picture's columns.
void CPictureReducer::Runs(int x0, int dx, int count) {
    if (x0 == m_runsX0 && dx == m_runsDx && count == m_runsCount) return;
    m_runs.clear();
    for (int i = 0; i < count;) {
        const int cell = static_cast<int>(static_cast<std::int64_t>(x0 + i * dx) * m_fitWidth / m_width);
        // The first i whose column x0 + i * dx reaches the cell's end. It is always past the
        // current i, whose column lies inside the cell, so the loop moves on.
        const int end = std::min<int>(count, static_cast<int>(CeilDiv(m_cellEnd[cell] - x0, dx)));
        m_runs.emplace_back(cell, end);
        i = end;
    }
    m_runsX0 = x0, m_runsDx = dx, m_runsCount = count;
}

void CPictureReducer::Add(int y, const std::uint8_t* pixels, int x0, int dx, int count) {
    const int c = m_channels;
    if (m_whole) {
        std::uint8_t* row = m_pixels.data() + static_cast<std::size_t>(y) * m_fitWidth * c;
        if (dx == 1) {
            std::memcpy(row + static_cast<std::size_t>(x0) * c, pixels, static_cast<std::size_t>(count) * c);
            return;
        }
        // The pixels given are packed together, while their places in the row are dx apart.
        for (int i = 0; i < count; ++i)
            std::memcpy(row + static_cast<std::size_t>(x0 + i * dx) * c,
                        pixels + static_cast<std::size_t>(i) * c, c);
        return;
    }
    // The rows of a pass share their columns, so their runs are found once.
    Runs(x0, dx, count);
    WithSums([&](auto& s) { AddTo(s, y, pixels); });
}

template <typename Sum>
void CPictureReducer::AddTo(std::vector<Sum>& sums, int y, const std::uint8_t* pixels) {
    const int c = m_channels;
    const int fitRow = static_cast<int>(static_cast<std::int64_t>(y) * m_fitHeight / m_height);
    // A new fit row means the held one is complete, which is true only if rows come top first. At
    // the first row nothing is held yet (-1), so there is nothing to flush.
    if (!m_anyOrder && fitRow != m_heldRow) {
        if (m_heldRow >= 0) Flush(sums, m_heldRow, 0);
        m_heldRow = fitRow;
    }
    Sum* row = sums.data() + static_cast<std::size_t>(m_anyOrder ? fitRow : 0) * m_fitWidth * c;
    int from = 0;
    for (const auto& [cell, end] : m_runs) {
        if (c == 4)
            SumRun<4>(pixels, from, end, row + static_cast<std::size_t>(cell) * 4);
        else
            SumRun<3>(pixels, from, end, row + static_cast<std::size_t>(cell) * 3);
        from = end;
    }
}

template <typename Sum>
void CPictureReducer::Flush(std::vector<Sum>& sums, int fitRow, int sumsRow) {
    const int c = m_channels;
    Sum* row = sums.data() + static_cast<std::size_t>(sumsRow) * m_fitWidth * c;
    std::uint8_t* out = m_pixels.data() + static_cast<std::size_t>(fitRow) * m_fitWidth * c;
    for (int x = 0; x < m_fitWidth; ++x) {
        // The number of picture pixels in this cell; adding n / 2 before dividing rounds to
        // nearest.
        const std::uint64_t n = static_cast<std::uint64_t>(m_across[x]) * m_down[fitRow];
        const Sum* s = row + static_cast<std::size_t>(x) * c;
        std::uint8_t* o = out + static_cast<std::size_t>(x) * c;
        if (c == 3) {
            for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>((s[k] + n / 2) / n);
            continue;
        }
        const std::uint64_t alpha = s[3];
        o[3] = static_cast<std::uint8_t>((alpha + n / 2) / n);
        // Dividing by the alpha sum instead of n undoes the premultiplying. An opaque pixel of 255
        // and a clear one sum to 255 in colour and alpha, giving alpha 128 and colour 255, not a
        // darkened 128. A wholly clear cell has no alpha to divide by and becomes 0.
        for (int k = 0; k < 3; ++k)
            o[k] = alpha ? static_cast<std::uint8_t>(
                               std::min<std::uint64_t>((s[k] * std::uint64_t{255} + alpha / 2) / alpha, 255))
                         : 0;
    }
    // Rows in order: the sums start again for the next row.
    if (!m_anyOrder) std::fill(row, row + static_cast<std::size_t>(m_fitWidth) * c, Sum{0});
}

void CPictureReducer::Finish(UserPicturePixels& out) {
    if (!m_whole) {
        WithSums([&](auto& sums) {
            if (m_anyOrder) {
                for (int y = 0; y < m_fitHeight; ++y) Flush(sums, y, y);
            } else if (m_heldRow >= 0) {
                // AddTo flushes a row only when a later one begins, so the last fit row is still
                // in the sums here.
                Flush(sums, m_heldRow, 0);
            }
        });
    }
    out.width = m_fitWidth;
    out.height = m_fitHeight;
    out.channels = m_channels;
    // The pixels leave with the result, so the reducer cannot take rows after this.
    out.pixels = std::move(m_pixels);
    m_pixels.clear();
}
