#pragma once
// A picture brought down to the size it is shown at as its pixels arrive, so that nothing the size
// of the whole picture is ever held. Pixel (x, y) of the w x h picture falls into pixel
// (x * fw / w, y * fh / h) of the fit, which is the average of all that fall into it; colours are
// averaged premultiplied by their coverage, so a see-through pixel lends none of its colour.
#include <cstdint>
#include <utility>
#include <vector>

#include "formats/PictureDecoder.h"

class CPictureReducer {
public:
    // `channels` is 3 (RGB) or 4 (RGBA, not premultiplied), for the pixels given and those made.
    // Rows come top first, each whole, unless `anyOrder`: then rows and parts of rows may come in any
    // order (an interlaced picture's passes), and the sums of the whole fit are held until the end.
    // The fit is at most the picture's size on each side. Throws std::bad_alloc when the sums cannot
    // be had.
    CPictureReducer(int width, int height, int fitWidth, int fitHeight, int channels, bool anyOrder);

    // `count` pixels of row y, at columns x0, x0 + dx, x0 + 2 dx, ...; each pixel is given once.
    void Add(int y, const std::uint8_t* pixels, int x0, int dx, int count);
    // The fit's pixels, once every pixel of the picture has been given.
    void Finish(UserPicturePixels& out);

    // The most the reducer holds for such a picture, in bytes, the pixels it makes included.
    static std::int64_t Holds(int width, int height, int fitWidth, int fitHeight, int channels,
                              bool anyOrder);

private:
    template <typename Sum>
    void AddTo(std::vector<Sum>& sums, int y, const std::uint8_t* pixels);
    template <typename Sum>
    void Flush(std::vector<Sum>& sums, int fitRow, int sumsRow);
    template <typename F>
    void WithSums(F&& f);
    void Runs(int x0, int dx, int count);

    int m_width, m_height, m_fitWidth, m_fitHeight, m_channels;
    bool m_anyOrder;
    bool m_whole;                                 // the fit is the picture: pixels are copied to their places
    int m_sumBytes;                               // each sum as wide as the most a cell can hold needs
    std::vector<int> m_cellEnd;                   // the picture's first column past each of the fit's
    std::vector<std::uint32_t> m_across, m_down;  // the picture's columns and rows in each of the fit's
    std::vector<std::uint16_t> m_sums16;
    std::vector<std::uint32_t> m_sums32;
    std::vector<std::uint64_t> m_sums64;
    int m_heldRow = -1;  // rows in order: the fit's row the sums hold
    // The runs of a row's pixels that share a cell, (cell, end of run), for the columns last given.
    std::vector<std::pair<int, int>> m_runs;
    int m_runsX0 = -1, m_runsDx = 0, m_runsCount = 0;
    std::vector<std::uint8_t> m_pixels;
};
