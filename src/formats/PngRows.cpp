#include "formats/PngRows.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "formats/PictureReduce.h"

namespace {

// What the reading changes lives here, at an address libpng holds, so nothing of it is lost when an
// error jumps back.
struct PngRowsState {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    const std::atomic<bool>* cancel = nullptr;
    bool calledOff = false;
    // A palette picture's rows come as indices, one byte each, looked up here in `palette` (RGBA).
    bool indexed = false;
    int channels = 3;  // of the pixels made
    std::array<png_byte, 4 * PNG_MAX_PALETTE_LENGTH> palette{};
    std::vector<png_byte> indices;
    std::vector<png_byte> row;
    CPictureReducer* reducer = nullptr;
    // The row libpng is reading: where its pixels go in the picture.
    int rowY = 0, rowX0 = 0, rowDx = 1;
    png_uint_32 rowColumns = 0;
    bool lastRow = false;    // it is the picture's last
    bool rowsEnded = false;  // the last row is in and libpng's reading was stopped there
};

bool CalledOff(PngRowsState& s) {
    if (s.cancel && s.cancel->load(std::memory_order_relaxed)) s.calledOff = true;
    return s.calledOff;
}

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
    PngRowsState& s = *static_cast<PngRowsState*>(png_get_io_ptr(png));
    if (CalledOff(s) || length > s.bytes.size() - s.at) png_error(png, nullptr);
    std::memcpy(out, s.bytes.data() + s.at, length);
    s.at += length;
}

// libpng would print why it gave up, and its warnings, on standard error; the caller says it once.
[[noreturn]] void Silent(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void Unsaid(png_structp, png_const_charp) {}

// A palette picture's entries as RGBA, a transparency table libpng took giving their alpha. An index
// past the palette's end is the file's error: such a pixel shows entry 0, as Qt's reader shows it
// (libpng's own expansion would make it black, opaque whatever entry 0's alpha).
void TakePalette(png_structp png, png_infop info, PngRowsState& s) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (!png_get_tRNS(png, info, &alpha, &alphas, nullptr)) alphas = 0;
    s.channels = alphas > 0 ? 4 : 3;
    for (int i = 0; i < PNG_MAX_PALETTE_LENGTH; ++i) {
        const int entry = i < count ? i : 0;
        png_byte* to = s.palette.data() + 4 * i;
        if (count > 0) to[0] = colours[entry].red, to[1] = colours[entry].green, to[2] = colours[entry].blue;
        to[3] = entry < alphas ? alpha[entry] : 255;
    }
}

// A row of palette indices made into the palette's colours.
template <int C>
void LookUp(PngRowsState& s, png_uint_32 columns) {
    png_byte* to = s.row.data();
    for (png_uint_32 x = 0; x < columns; ++x, to += C)
        std::memcpy(to, s.palette.data() + 4 * s.indices[x], C);
}

// The row libpng read, into the reducer.
void TakeRow(PngRowsState& s) {
    if (s.indexed) {
        if (s.channels == 4)
            LookUp<4>(s, s.rowColumns);
        else
            LookUp<3>(s, s.rowColumns);
    }
    s.reducer->Add(s.rowY, s.row.data(), s.rowX0, s.rowDx, static_cast<int>(s.rowColumns));
}

// libpng calls this for every row once its own changes to it are made. After the last row it would
// inflate all the stream still holds, looking for its end, and a stream can go on for gigabytes in a
// few bytes of file. The last row is taken here and the reading stopped before libpng goes on, so
// nothing after the picture is inflated.
void EndWithLastRow(png_structp png, png_row_infop info, png_bytep data) {
    PngRowsState& s = *static_cast<PngRowsState*>(png_get_io_ptr(png));
    if (!s.lastRow) return;
    std::vector<png_byte>& to = s.indexed ? s.indices : s.row;
    std::memcpy(to.data(), data, std::min<std::size_t>(info->rowbytes, to.size()));
    s.rowsEnded = true;
    png_error(png, nullptr);
}

// The header and the chunks before the image data read, and the rows' form set: eight bits a channel,
// RGB or RGBA, or a palette's indices. libpng's errors jump out of here, so nothing in this frame may
// need destroying.
bool ReadInfo(png_structp png, png_infop info, const PngLayout& layout, PngRowsState& s) {
    png_read_info(png, info);
    // The header libpng read is the one the walk read.
    png_uint_32 w = 0, h = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
    if (static_cast<std::int64_t>(w) != layout.width || static_cast<std::int64_t>(h) != layout.height ||
        depth != layout.bitDepth || colourType != layout.colourType ||
        (interlace == PNG_INTERLACE_ADAM7) != layout.interlaced)
        return false;
    // Whether there is a transparent colour is libpng's to say: it passes over a tRNS chunk it finds
    // invalid (more entries than the palette, none, the wrong size for the colour type, after the
    // image data), and the picture is then opaque.
    s.indexed = colourType == PNG_COLOR_TYPE_PALETTE;
    if (s.indexed) {
        // Indices below 8 bits unpacked to a byte each.
        png_set_packing(png);
        TakePalette(png, info, s);
    } else {
        // Small depths widened, a transparent colour made alpha, 16 bits rounded down, grey made
        // colour.
        png_set_expand(png);
        if (depth == 16) png_set_scale_16(png);
        if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    }
    png_set_read_user_transform_fn(png, EndWithLastRow);
    // Without libpng's interlace handling each pass's rows come as they are stored: the pass's own
    // pixels, which go to their places in the picture.
    png_read_update_info(png, info);
    const int given = png_get_channels(png, info);
    if (!s.indexed) s.channels = given;
    return png_get_bit_depth(png, info) == 8 && given == (s.indexed ? 1 : s.channels) &&
           (s.channels == 3 || s.channels == 4) && s.channels <= PngRowsMostChannels(layout) &&
           png_get_rowbytes(png, info) == static_cast<std::size_t>(layout.width) * given;
}

// Every row of every pass into the reducer, the last one taken where the reading stops. libpng's
// errors jump out of here, so nothing in this frame may need destroying.
bool ReadAllRows(png_structp png, const PngLayout& layout, PngRowsState& s) {
    const png_uint_32 w = layout.width, h = layout.height;
    const int passes = layout.interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1;
    // The last pass with pixels: libpng skips a pass with none.
    int lastPass = 0;
    for (int pass = 0; pass < passes; ++pass)
        if (!layout.interlaced || (PNG_PASS_COLS(w, pass) > 0 && PNG_PASS_ROWS(h, pass) > 0)) lastPass = pass;
    for (int pass = 0; pass <= lastPass; ++pass) {
        int x0 = 0, dx = 1, y0 = 0, dy = 1;
        png_uint_32 columns = w, rows = h;
        if (layout.interlaced) {
            x0 = PNG_PASS_START_COL(pass), dx = 1 << PNG_PASS_COL_SHIFT(pass);
            y0 = PNG_PASS_START_ROW(pass), dy = 1 << PNG_PASS_ROW_SHIFT(pass);
            columns = PNG_PASS_COLS(w, pass), rows = PNG_PASS_ROWS(h, pass);
            if (columns == 0 || rows == 0) continue;
        }
        for (png_uint_32 r = 0; r < rows; ++r) {
            if (CalledOff(s)) return false;
            s.rowY = y0 + static_cast<int>(r) * dy, s.rowX0 = x0, s.rowDx = dx, s.rowColumns = columns;
            s.lastRow = pass == lastPass && r + 1 == rows;
            png_read_row(png, s.indexed ? s.indices.data() : s.row.data(), nullptr);
            TakeRow(s);
        }
    }
    // The last row ended the reading before this (EndWithLastRow).
    return true;
}

// The two places that set libpng's jump; their frames hold nothing that needs destroying either.
bool ReadInfoGuarded(png_structp png, png_infop info, const PngLayout& layout, PngRowsState& s) {
    if (setjmp(png_jmpbuf(png))) return false;
    return ReadInfo(png, info, layout, s);
}
bool ReadRowsGuarded(png_structp png, const PngLayout& layout, PngRowsState& s) {
    if (setjmp(png_jmpbuf(png))) {
        if (!s.rowsEnded) return false;
        TakeRow(s);
        return true;
    }
    return ReadAllRows(png, layout, s);
}

// The fuzz build alone reads past a wrong checksum (fuzz/README.md).
#ifdef QUELVANE_FUZZ_BUILD
constexpr bool kChecksums = false;
#else
constexpr bool kChecksums = true;
#endif

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// Whether the chunk libpng's reading stopped in, part read (the picture's last rows came from it),
// has the check value of all its bytes, as libpng checks every chunk it reads to the end. The chunks
// after it are no part of the picture and are not looked at.
bool ChunkStoppedInIsWhole(std::span<const std::uint8_t> b, std::size_t stoppedAt) {
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::size_t length = Be32(b, at), end = at + 12 + length;
        if (stoppedAt <= at || end > b.size()) return true;
        if (stoppedAt < end)
            return crc32(0, b.data() + at + 4, static_cast<uInt>(length + 4)) == Be32(b, end - 4);
        at = end;
    }
    return true;
}

class CPngReadStruct {
public:
    explicit CPngReadStruct(PngRowsState& s) {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, Silent, Unsaid);
        if (m_png) m_info = png_create_info_struct(m_png);
    }
    ~CPngReadStruct() {
        if (m_png) png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    }
    CPngReadStruct(const CPngReadStruct&) = delete;
    CPngReadStruct& operator=(const CPngReadStruct&) = delete;
    png_structp png() const { return m_png; }
    png_infop info() const { return m_info; }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

}  // namespace

int PngRowsMostChannels(const PngLayout& layout) {
    return (layout.colourType & PNG_COLOR_MASK_ALPHA) || layout.transparency ? 4 : 3;
}

std::int64_t PngRowsHolds(const PngLayout& layout, int fitWidth, int fitHeight) {
    const int channels = PngRowsMostChannels(layout);
    const std::int64_t w = layout.width;
    // libpng's row and the row before it, sized for its widest transformation (8 bytes a pixel),
    // inflate's state and window, and its structures.
    const std::int64_t library = 2 * (8 * w + 64) + (64 << 10);
    return library + channels * w + (layout.colourType == PNG_COLOR_TYPE_PALETTE ? w : 0) +
           CPictureReducer::Holds(layout.width, layout.height, fitWidth, fitHeight, channels,
                                  layout.interlaced);
}

PngRowsRead ReadPngRows(std::span<const std::uint8_t> bytes, const PngLayout& layout, int fitWidth,
                        int fitHeight, const std::atomic<bool>* cancel, UserPicturePixels& out,
                        std::size_t* handed) {
    PngRowsState s;
    s.bytes = bytes;
    s.cancel = cancel;
    CPngReadStruct read(s);
    if (!read.png() || !read.info()) throw std::bad_alloc();
    png_set_read_fn(read.png(), &s, ReadBytes);
    png_set_compression_buffer_size(read.png(), kPngDataPiece);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // The whole window, whatever the stream's header says, as other readers take it.
    png_set_option(read.png(), PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
#ifdef QUELVANE_FUZZ_BUILD
    // The fuzz build alone (fuzz/README.md): no checksum stops a mutated input before its rows.
    png_set_crc_action(read.png(), PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    png_set_option(read.png(), PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
    // No pixel needs the text, the profile or any other chunk but the palette and the transparency:
    // they are passed over unread (an unknown critical chunk still stops the reading).
    png_set_keep_unknown_chunks(read.png(), PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    if (!ReadInfoGuarded(read.png(), read.info(), layout, s))
        return s.calledOff ? PngRowsRead::kCalledOff : PngRowsRead::kDamaged;
    // Everything the rows need is had before libpng reads them, so nothing is allocated between its
    // jumps: the pixels in the channels libpng's reading gives, within what the plan reckoned for.
    CPictureReducer reducer(layout.width, layout.height, fitWidth, fitHeight, s.channels, layout.interlaced);
    s.reducer = &reducer;
    s.row.resize(static_cast<std::size_t>(layout.width) * s.channels);
    if (s.indexed) s.indices.resize(static_cast<std::size_t>(layout.width));
    const bool rows = ReadRowsGuarded(read.png(), layout, s);
    if (handed) *handed = s.at;
    if (!rows) return s.calledOff ? PngRowsRead::kCalledOff : PngRowsRead::kDamaged;
    if (kChecksums && !ChunkStoppedInIsWhole(bytes, s.at)) return PngRowsRead::kDamaged;
    reducer.Finish(out);
    return PngRowsRead::kRead;
}
