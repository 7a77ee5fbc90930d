#pragma once
// A mutator for the PNG targets that keeps a PNG a PNG, so the fuzzing reaches the pixels: libpng
// refuses nearly every plain byte mutation on a chunk's checksum before a row is read. It works on
// the chunks and on the inflated rows, then writes every length and checksum right and deflates the
// rows again. Now and then it mutates the plain bytes all the same (damaged files matter too), and it
// falls back to that when the input is no PNG whose chunks it can split.
//
// A target uses it by defining LLVMFuzzerCustomMutator as fuzz::MutatePng.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "PngFile.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {

namespace png {

// The most rows the mutator inflates or makes: the targets compare small pictures pixel by pixel.
inline constexpr std::size_t kMostRowBytes = 1 << 20;

// Calls `f` with where each filtered row starts (its filter byte), pass by pass, for a header of at
// most kMostRowBytes rows and columns; gives the bytes of all the rows, or more than kMostRowBytes
// when they are more.
template <typename F>
std::uint64_t ForEachRow(const Bytes& ihdr, F&& f) {
    const std::uint64_t w = Be32(ihdr.data()), h = Be32(ihdr.data() + 4);
    const int depth = ihdr[8], colourType = ihdr[9];
    const int samples = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const int whole[4] = {0, 0, 1, 1};
    std::uint64_t at = 0;
    for (int p = 0; p < (ihdr[12] == 1 ? 7 : 1); ++p) {
        const int* pass = ihdr[12] == 1 ? passes[p] : whole;
        const std::uint64_t width = (w + pass[2] - 1 - pass[0]) / pass[2];
        const std::uint64_t height = (h + pass[3] - 1 - pass[1]) / pass[3];
        if (width == 0) continue;
        for (std::uint64_t y = 0; y < height && at <= kMostRowBytes; ++y) {
            f(static_cast<std::size_t>(at));
            at += 1 + (width * samples * depth + 7) / 8;
        }
    }
    return at;
}

// The bytes of filtered rows the header asks for (every pass's rows, a filter byte each); 0 when it
// is no picture's header or the rows are more than the mutator makes.
inline std::size_t RowBytes(const Bytes& ihdr) {
    if (ihdr.size() != 13) return 0;
    const std::uint64_t w = Be32(ihdr.data()), h = Be32(ihdr.data() + 4);
    if (w == 0 || h == 0 || w > kMostRowBytes || h > kMostRowBytes || ihdr[8] == 0 || ihdr[8] > 16) return 0;
    const std::uint64_t total = ForEachRow(ihdr, [](std::size_t) {});
    return total <= kMostRowBytes ? static_cast<std::size_t>(total) : 0;
}

// Every colour type with the depths it allows.
inline constexpr std::uint8_t kKinds[][2] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                                             {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};

class CMutator {
public:
    CMutator(std::vector<Chunk>& chunks, unsigned seed) : m_chunks(chunks), m_random(seed) {}

    // The rows most often, then a chunk's data, the header, a chunk added, dropped or moved.
    void Mutate() {
        const std::size_t pick = Below(12);
        if (pick < 4)
            MutateRows();
        else if (pick < 6)
            MutateChunkData();
        else if (pick < 8)
            MutateHeader();
        else if (pick < 10)
            AddChunk();
        else if (pick < 11)
            DropChunk();
        else
            MoveChunk();
    }

private:
    std::size_t Below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    Chunk* Find(const char* type) {
        for (Chunk& c : m_chunks)
            if (Is(c, type)) return &c;
        return nullptr;
    }

    // The bytes mutated by libFuzzer's own mutations, to at most `most` bytes.
    static void MutateBytes(Bytes& b, std::size_t most) {
        const std::size_t size = b.size();
        b.resize(std::max(most, size));
        b.resize(LLVMFuzzerMutate(b.data(), size, b.size()));
    }

    // The rows of all image data chunks, inflated.
    Bytes Rows() {
        Bytes deflated;
        for (const Chunk& c : m_chunks)
            if (Is(c, "IDAT")) deflated.insert(deflated.end(), c.data.begin(), c.data.end());
        return Inflate(deflated, kMostRowBytes);
    }

    // The rows deflated again into one to three image data chunks where the first one was.
    void PutRows(const Bytes& rows) {
        const Bytes deflated = Deflate(rows, static_cast<int>(Below(10)));
        std::size_t first = m_chunks.size();
        for (std::size_t i = 0; i < m_chunks.size(); ++i)
            if (Is(m_chunks[i], "IDAT")) {
                first = std::min(first, i);
            }
        if (first == m_chunks.size()) first = std::min<std::size_t>(1, m_chunks.size());
        std::erase_if(m_chunks, [](const Chunk& c) { return Is(c, "IDAT"); });
        first = std::min(first, m_chunks.size());
        const std::size_t pieces = 1 + Below(3);
        std::vector<Chunk> idat;
        for (std::size_t k = 0, from = 0; k < pieces; ++k) {
            const std::size_t to =
                k + 1 == pieces ? deflated.size() : from + Below(deflated.size() - from + 1);
            idat.push_back({{'I', 'D', 'A', 'T'}, Bytes(deflated.begin() + from, deflated.begin() + to)});
            from = to;
        }
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(first), idat.begin(), idat.end());
    }

    // The rows made as many as the header asks, what is there repeated or cut (mostly: rows that end
    // early or run on matter too), and each row's filter one PNG has.
    void FitRows(Bytes& rows) {
        const Chunk* header = Find("IHDR");
        const std::size_t want = header ? RowBytes(header->data) : 0;
        if (want == 0) return;
        if (rows.empty()) rows.push_back(0);
        const std::size_t had = rows.size();
        if (Below(16) != 0) {
            rows.resize(want);
            for (std::size_t i = had; i < want; ++i) rows[i] = rows[i % had];
        }
        ForEachRow(header->data, [&](std::size_t at) {
            if (at < rows.size()) rows[at] %= 5;
        });
    }

    void MutateRows() {
        Bytes rows = Rows();
        MutateBytes(rows, rows.size() * 2 + 64);
        FitRows(rows);
        PutRows(rows);
    }

    // The data of a chunk but the header's and the image data's, which have mutations of their own;
    // now and then theirs as they are stored.
    void MutateChunkData() {
        if (m_chunks.empty()) return;
        Chunk& c = m_chunks[AnyChunk()];
        const bool header = Is(c, "IHDR");
        Bytes rows = header ? Rows() : Bytes{};
        MutateBytes(c.data, c.data.size() * 2 + 16);
        // A header mutated as bytes gets its rows fitted to it too.
        if (header) {
            FitRows(rows);
            PutRows(rows);
        }
    }

    // Another size, kind or interlace in the header, the rows fitted to it.
    void MutateHeader() {
        Chunk* header = Find("IHDR");
        if (!header || header->data.size() != 13) return MutateChunkData();
        Bytes& h = header->data;
        Bytes rows = Rows();
        std::size_t paletteEntries = 0;
        switch (Below(4)) {
            case 0:
                h[3] = static_cast<std::uint8_t>(1 + Below(40)), h[0] = h[1] = h[2] = 0;
                break;
            case 1:
                h[7] = static_cast<std::uint8_t>(1 + Below(40)), h[4] = h[5] = h[6] = 0;
                break;
            case 2: {
                const auto& kind = kKinds[Below(std::size(kKinds))];
                h[9] = kind[0], h[8] = kind[1];
                // Mostly a palette for a palette picture, as long as its depth allows.
                if (kind[0] == 3 && !Find("PLTE") && Below(8) != 0) paletteEntries = 1u << kind[1];
                break;
            }
            default:
                h[12] = h[12] == 1 ? 0 : 1;
                break;
        }
        if (paletteEntries > 0) {
            Chunk palette{{'P', 'L', 'T', 'E'}, Bytes(3 * paletteEntries)};
            for (std::uint8_t& v : palette.data) v = static_cast<std::uint8_t>(Below(256));
            const std::ptrdiff_t at = std::min<std::ptrdiff_t>(1, std::ssize(m_chunks));
            m_chunks.insert(m_chunks.begin() + at, std::move(palette));
        }
        FitRows(rows);
        PutRows(rows);
    }

    // A chunk of a kind the pixels may depend on, of a size valid or not, anywhere after the header.
    void AddChunk() {
        static const char* const kTypes[] = {"tRNS", "tRNS", "tRNS", "PLTE", "PLTE", "gAMA", "sRGB",
                                             "sBIT", "bKGD", "cHRM", "iCCP", "tEXt", "pHYs", "IEND"};
        const char* type = kTypes[Below(std::size(kTypes))];
        Chunk c{{type[0], type[1], type[2], type[3]}, {}};
        const Chunk* header = Find("IHDR");
        const int colourType = header && header->data.size() == 13 ? header->data[9] : 0;
        const int depth = header && header->data.size() == 13 ? header->data[8] : 8;
        std::size_t size = Below(17);
        if (Is(c, "tRNS")) {
            // The size its colour type asks, a palette's entries, or more, none, or another type's.
            const std::size_t sizes[] = {0,  1,   2,   6,
                                         16, 256, 300, static_cast<std::size_t>(1) << std::min(depth, 8)};
            size = Below(3) == 0     ? sizes[Below(std::size(sizes))]
                   : colourType == 2 ? 6
                   : colourType == 0 ? 2
                                     : 1 + Below(256);
        } else if (Is(c, "PLTE")) {
            size = 3 * (1 + Below(256)) + (Below(8) == 0 ? Below(3) : 0);
        }
        c.data.resize(size);
        for (std::uint8_t& v : c.data) v = static_cast<std::uint8_t>(Below(4) == 0 ? 255 : Below(256));
        const std::size_t at = m_chunks.size() < 2 ? m_chunks.size() : 1 + Below(m_chunks.size() - 1);
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(at), std::move(c));
    }

    // Mostly a chunk but the header and the image data, whose loss only ends the reading early.
    std::size_t AnyChunk() {
        std::vector<std::size_t> others;
        for (std::size_t i = 0; i < m_chunks.size(); ++i)
            if (!Is(m_chunks[i], "IHDR") && !Is(m_chunks[i], "IDAT")) others.push_back(i);
        return others.empty() || Below(8) == 0 ? Below(m_chunks.size()) : others[Below(others.size())];
    }

    void DropChunk() {
        if (m_chunks.size() > 1) m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(AnyChunk()));
    }

    // A chunk moved, or copied, to another place.
    void MoveChunk() {
        if (m_chunks.size() < 2) return;
        const std::size_t from = AnyChunk();
        Chunk c = m_chunks[from];
        if (Below(2) == 0) m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(from));
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(Below(m_chunks.size() + 1)),
                        std::move(c));
    }

    std::vector<Chunk>& m_chunks;
    std::minstd_rand m_random;
};

}  // namespace png

inline std::size_t MutatePng(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    std::vector<png::Chunk> chunks;
    if (seed % 16 == 0 || !png::Split(data, size, chunks)) return LLVMFuzzerMutate(data, size, maxSize);
    png::CMutator(chunks, seed).Mutate();
    const png::Bytes out = png::Join(chunks);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace fuzz
