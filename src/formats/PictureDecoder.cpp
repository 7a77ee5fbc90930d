#include "formats/PictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/PictureReduce.h"
#include "formats/PngRows.h"

namespace {

// The picture's bytes as the reader sees them: they end at once when the decoding is called off, so
// a reader in the middle of a big photo gives up within a few rows.
class CCancellableBuffer : public QBuffer {
public:
    CCancellableBuffer(QByteArray* data, const std::atomic<bool>* cancel) : QBuffer(data), m_cancel(cancel) {}

protected:
    qint64 readData(char* data, qint64 size) override {
        if (m_cancel && m_cancel->load(std::memory_order_relaxed)) return -1;
        return QBuffer::readData(data, size);
    }

private:
    const std::atomic<bool>* m_cancel;
};

UserPicturePixels Refused(const char* why) {
    UserPicturePixels p;
    p.error = why;
    return p;
}

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// What a JPEG's frame header and scans say, for the memory and the time its decoding takes.
struct JpegLayout {
    int width = 0, height = 0;
    // A progressive JPEG, or one of several scans, is decoded from all its coefficients at once.
    bool wholeCoefficients = false;
    std::int64_t coefficientBytes = 0;
    std::int64_t blocks = 0;  // of every component
    std::int64_t visits = 0;  // blocks walked by all the scans together
    // Blocks the data cannot hold: the most a scan coding DC coefficients has fewer bits for (Huffman
    // coding spends at least one on each), and all blocks of a component no scan gives its DC.
    std::int64_t blocksBeyondData = 0;
};

struct JpegComponent {
    int id = 0;
    std::int64_t blocks = 0;        // as a scan of it alone walks them
    std::int64_t paddedBlocks = 0;  // in whole units of the largest sampling, as a scan of several does
    bool dcGiven = false;
};

void ReadJpegFrame(std::span<const std::uint8_t> b, std::size_t at, std::size_t length, bool progressive,
                   JpegLayout& layout, std::vector<JpegComponent>& components) {
    if (length < 8) return;
    layout.height = (b[at + 3] << 8) | b[at + 4];
    layout.width = (b[at + 5] << 8) | b[at + 6];
    layout.wholeCoefficients = layout.wholeCoefficients || progressive;
    const std::size_t count = std::min<std::size_t>(b[at + 7], (length - 8) / 3);
    int hMax = 1, vMax = 1;
    for (std::size_t c = 0; c < count; ++c) {
        hMax = std::max(hMax, b[at + 9 + 3 * c] >> 4);
        vMax = std::max(vMax, b[at + 9 + 3 * c] & 15);
    }
    const std::int64_t w = layout.width, hgt = layout.height;
    // 64 coefficients of two bytes a block, the blocks padded to whole units of the largest sampling.
    layout.coefficientBytes = 0;
    for (std::size_t c = 0; c < count; ++c) {
        const int h = std::max(b[at + 9 + 3 * c] >> 4, 1), v = std::max(b[at + 9 + 3 * c] & 15, 1);
        JpegComponent component;
        component.id = b[at + 8 + 3 * c];
        component.blocks = ((w * h + hMax - 1) / hMax + 7) / 8 * (((hgt * v + vMax - 1) / vMax + 7) / 8);
        component.paddedBlocks =
            (w + 8 * hMax - 1) / (8 * hMax) * h * ((hgt + 8 * vMax - 1) / (8 * vMax) * v);
        layout.coefficientBytes += component.paddedBlocks * 128;
        layout.blocks += component.blocks;
        components.push_back(component);
    }
}

// The JPEG reader fills whatever is missing with grey and calls that a picture. A whole JPEG runs
// from its start marker through one frame header, its segments and scans to the end marker, every
// segment inside the file; a file that ends on the way (truncated, or a segment running past the
// end) is damaged. The scans are reckoned on the way: what each walks, and what its data can hold.
bool JpegIsWhole(std::span<const std::uint8_t> b, JpegLayout* layout = nullptr) {
    const std::size_t n = b.size();
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    JpegLayout facts;
    std::vector<JpegComponent> components;
    bool frame = false, progressive = false;
    std::size_t at = 2;
    int scans = 0;
    for (;;) {
        // The next marker; stray bytes between segments are skipped, as the reader does.
        while (at < n && b[at] != 0xFF) ++at;
        while (at < n && b[at] == 0xFF) ++at;
        if (at >= n) return false;
        const std::uint8_t marker = b[at++];
        if (marker == 0xD9) {
            facts.wholeCoefficients = facts.wholeCoefficients || scans > 1;
            for (const JpegComponent& c : components)
                if (!c.dcGiven) facts.blocksBeyondData += c.blocks;
            if (layout) *layout = facts;
            return scans > 0;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (at + 2 > n) return false;
        const std::size_t length = (b[at] << 8) | b[at + 1];
        if (length < 2 || at + length > n) return false;
        // Frame headers: every start-of-frame marker but the table and extension ones. The reader
        // takes one frame, and no scan before it.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (frame) return false;
            frame = true;
            progressive = (marker & 3) == 2;
            ReadJpegFrame(b, at, length, progressive, facts, components);
        }
        const std::size_t segment = at;
        at += length;
        if (marker != 0xDA) continue;
        // A scan: its components, the band it codes, then its data up to the next marker that is not
        // a stuffed byte or a restart.
        if (!frame || length < 3) return false;
        const std::size_t count = b[segment + 2];
        if (count < 1 || count > 4 || length != 6 + 2 * count) return false;
        ++scans;
        const bool codesDc = !progressive || b[segment + 3 + 2 * count] == 0;
        std::int64_t walked = 0;
        for (std::size_t k = 0; k < count; ++k)
            for (JpegComponent& c : components)
                if (c.id == b[segment + 3 + 2 * k]) {
                    walked += count == 1 ? c.blocks : c.paddedBlocks;
                    c.dcGiven = c.dcGiven || codesDc;
                    break;
                }
        const std::size_t data = at;
        for (;; ++at) {
            if (at + 1 >= n) return false;
            if (b[at] != 0xFF) continue;
            const std::uint8_t next = b[at + 1];
            if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7)) continue;
            break;
        }
        facts.visits += walked;
        if (codesDc)
            facts.blocksBeyondData =
                std::max(facts.blocksBeyondData, walked - 8 * static_cast<std::int64_t>(at - data));
    }
}

// Run-length encoded pixels, walked to their end-of-picture code; false when the codes run past
// the file. `painted` counts the pixels of the w x h picture the codes give, each code cut at the
// end of its row as the reader cuts it; the codes only move forward, so none is counted twice.
bool BmpRleIsWhole(std::span<const std::uint8_t> b, std::size_t at, bool fourBit, std::int64_t w,
                   std::int64_t h, std::int64_t& painted) {
    const std::size_t n = b.size();
    std::int64_t x = 0, y = 0;
    painted = 0;
    auto paint = [&](std::int64_t count) {
        const std::int64_t given = y < h ? std::clamp<std::int64_t>(w - x, 0, count) : 0;
        painted += given;
        x += given;
    };
    while (at + 2 <= n) {
        const std::uint8_t count = b[at], code = b[at + 1];
        at += 2;
        if (count != 0) {  // a run of one colour
            paint(count);
            continue;
        }
        if (code == 1) return true;
        if (code == 0) {  // end of line
            x = 0;
            ++y;
            continue;
        }
        if (code == 2) {  // move right and up, past pixels it leaves as they are
            if (at + 2 > n) return false;
            x += b[at];
            y += b[at + 1];
            at += 2;
            continue;
        }
        // `code` literal pixels, padded to a whole 16-bit word.
        paint(code);
        const std::size_t bytes = fourBit ? (code + 1u) / 2u : code;
        at += (bytes + 1u) & ~std::size_t{1};
    }
    return false;
}

// The BMP reader reads what it finds after a pixel-data offset it does not check and keeps a short
// picture. A whole BMP has its pixels inside the file: all rows of an uncompressed one, all codes
// of a run-length encoded one. `unpainted` is told the pixels a run-length encoded one leaves out:
// the reader leaves them as whatever its memory held.
bool BmpIsWhole(std::span<const std::uint8_t> b, std::int64_t* unpainted = nullptr) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t offset = Le32(b, 10), header = Le32(b, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (header == 12) {
        width = Le16(b, 18);
        height = Le16(b, 20);
        bits = Le16(b, 24);
    } else {
        if (header < 40 || b.size() < 34) return false;
        width = static_cast<std::int32_t>(Le32(b, 18));
        height = static_cast<std::int32_t>(Le32(b, 22));
        bits = Le16(b, 28);
        compression = Le32(b, 30);
    }
    if (offset < 14ull + header || offset >= b.size() || width <= 0 || height == 0) return false;
    if (unpainted) *unpainted = 0;
    if (compression == 1 || compression == 2) {
        std::int64_t painted = 0;
        if (!BmpRleIsWhole(b, offset, compression == 2, width, std::abs(height), painted)) return false;
        // Both sides fit 31 bits, so the product fits 62.
        if (unpainted) *unpainted = width * std::abs(height) - painted;
        return true;
    }
    // In 64 bits: 16-bit depths times 31-bit widths fit; the rows are counted by division.
    const std::int64_t rowBytes = (static_cast<std::int64_t>(bits) * width + 31) / 32 * 4;
    const std::int64_t room = static_cast<std::int64_t>(b.size()) - offset;
    return rowBytes > 0 && std::abs(height) <= room / rowBytes;
}

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

bool PngRefused(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

// The reader's messages on this thread while it decodes: held back (the user hears of a refused
// picture once, from the dialog), and a JPEG whose data ended early noted. Qt's readers say so only
// through their warnings, and fill the rest with grey.
struct ReaderMessages {
    bool endedEarly = false;
};
thread_local ReaderMessages* t_readerMessages = nullptr;
QtMessageHandler g_previousHandler = nullptr;
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (ReaderMessages* held = t_readerMessages; held && type != QtFatalMsg) {
        if (text.contains(QLatin1String("premature end"), Qt::CaseInsensitive)) held->endedEarly = true;
        return;
    }
    if (g_previousHandler) g_previousHandler(type, context, text);
}

// The JPEG reader's warnings are what tell a short file; a logging rule must not silence them.
void KeepJpegWarnings(QLoggingCategory* category) {
    if (g_previousFilter) g_previousFilter(category);
    if (std::strcmp(category->categoryName(), "qt.gui.imageio.jpeg") == 0)
        category->setEnabled(QtWarningMsg, true);
}

void ListenToReaders() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_previousFilter = QLoggingCategory::installFilter(KeepJpegWarnings);
        g_previousHandler = qInstallMessageHandler(OnQtMessage);
    });
}

class CHeldReaderMessages {
public:
    CHeldReaderMessages() {
        ListenToReaders();
        t_readerMessages = &m_messages;
    }
    ~CHeldReaderMessages() { t_readerMessages = nullptr; }
    bool EndedEarly() const { return m_messages.endedEarly; }

private:
    ReaderMessages m_messages;
};

// How a picture will be decoded, and the most memory that takes.
struct DecodePlan {
    QSize stored;                // as the file holds it
    QSize fit;                   // the pixels made, as shown
    bool turned = false;         // a quarter turn: the fit is the stored picture's transposed
    bool readerReduces = false;  // the reader decodes straight to the fit (JPEG)
    std::int64_t peak = 0;       // bytes
};

bool SizeInRange(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxUserPictureSide && height <= kMaxUserPictureSide &&
           width * height <= kMaxUserPicturePixels;
}

std::int64_t Rows(std::int64_t width, std::int64_t bitsPerPixel, std::int64_t height) {
    return (width * bitsPerPixel + 31) / 32 * 4 * height;
}

// Reckons the decode of a JPEG or BMP from the header: the reader's whole image in the format it
// picks for the file's kind and depth (four bytes a pixel, one for palette pictures), what the reader
// keeps beside it, and our conversions. `why` says why not otherwise.
bool PlanDecode(std::span<const std::uint8_t> bytes, QImageReader& reader, int fitWidth, int fitHeight,
                DecodePlan& plan, std::string& why) {
    // A PNG never comes here: it has a reader of its own.
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "bmp") {
        why = "not a JPEG, BMP or PNG picture";
        return false;
    }
    JpegLayout jpeg;
    std::int64_t bmpUnpainted = 0;
    if ((format == "jpeg" && !JpegIsWhole(bytes, &jpeg)) ||
        (format == "bmp" && !BmpIsWhole(bytes, &bmpUnpainted))) {
        why = "damaged or cut short";
        return false;
    }
    // A top-down BMP tells its height as negative.
    const QSize told = reader.size();
    const QSize stored(std::abs(told.width()), std::abs(told.height()));
    if (told.width() < 1 || !SizeInRange(stored.width(), stored.height())) {
        why = "dimensions out of range";
        return false;
    }
    // The size claimed, against what the bytes give, before the reader allocates or walks anything
    // for it.
    if (format == "jpeg" && jpeg.blocksBeyondData > 0) {
        why = "its data ends early";
        return false;
    }
    if (format == "jpeg" && jpeg.visits > kMaxJpegScansABlock * jpeg.blocks) {
        why = "too many scans";
        return false;
    }
    if (format == "bmp" && bmpUnpainted > 0) {
        why = "its data ends early";
        return false;
    }

    // Turned as a photo's orientation tag says; the fit holds for the picture as shown.
    reader.setAutoTransform(true);
    const QImageIOHandler::Transformations transformation = reader.transformation();
    plan.stored = stored;
    plan.turned = transformation & QImageIOHandler::TransformationRotate90;
    const QSize shown = plan.turned ? stored.transposed() : stored;
    plan.fit = shown;
    if (fitWidth > 0) plan.fit.setWidth(std::min(plan.fit.width(), fitWidth));
    if (fitHeight > 0) plan.fit.setHeight(std::min(plan.fit.height(), fitHeight));
    // The JPEG reader reduces while it decodes, by its DCT scaling; the BMP reader cannot.
    plan.readerReduces = plan.fit != shown && format == "jpeg";

    const std::int64_t w = stored.width(), h = stored.height();
    const std::int64_t fitPixels = static_cast<std::int64_t>(plan.fit.width()) * plan.fit.height();
    std::int64_t peak = static_cast<std::int64_t>(bytes.size());
    std::int64_t image = 0;  // the reader's whole picture
    if (format == "jpeg") {
        if (jpeg.wholeCoefficients) peak += jpeg.coefficientBytes;
        // Reduced while decoded by the largest of 1/2, 1/4, 1/8 that keeps the fit, then scaled to it.
        std::int64_t scale = 1;
        if (plan.readerReduces) {
            const QSize asked = plan.turned ? plan.fit.transposed() : plan.fit;
            const std::int64_t room =
                std::min(w / std::max(asked.width(), 1), h / std::max(asked.height(), 1));
            while (scale < 8 && scale * 2 <= room) scale *= 2;
            peak += fitPixels * 4;
        }
        image = Rows((w + scale - 1) / scale, 32, (h + scale - 1) / scale);
    } else {
        const std::uint32_t bits = bytes.size() >= 30 ? Le16(bytes, Le32(bytes, 14) == 12 ? 24 : 28) : 32;
        image = Rows(w, bits <= 8 ? 8 : 32, h);
    }
    peak += image;
    // A turn or mirror of the whole picture is a copy of it.
    if (!plan.readerReduces && transformation != QImageIOHandler::TransformationNone) peak += image;
    // Our conversion: one row of the reader's picture at a time, and the reducer.
    const QSize given = plan.readerReduces ? plan.fit : shown;
    peak += 4 * w + CPictureReducer::Holds(given.width(), given.height(), plan.fit.width(), plan.fit.height(),
                                           4, false);
    plan.peak = peak;
    if (peak > static_cast<std::int64_t>(kUserPictureAllocationMb) << 20) {
        why = "too big to decode within the memory budget";
        return false;
    }
    return true;
}

// The reader's picture in 8-bit RGB or RGBA, reduced to `fit` one row at a time, so nothing the
// picture's size is held beside it. False when called off.
bool ReduceRows(const QImage& image, QSize fit, bool alpha, UserPicturePixels& p,
                const std::atomic<bool>* cancel) {
    const int w = image.width(), h = image.height();
    CPictureReducer reducer(w, h, fit.width(), fit.height(), alpha ? 4 : 3, false);
    const QVector<QRgb> colours = image.colorTable();
    const QImage::Format format = alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    for (int y = 0; y < h; ++y) {
        if (y % 64 == 0 && cancel && cancel->load(std::memory_order_relaxed)) return false;
        QImage line(image.constScanLine(y), w, 1, image.bytesPerLine(), image.format());
        if (!colours.isEmpty()) line.setColorTable(colours);
        reducer.Add(y, line.convertToFormat(format).constScanLine(0), 0, 1, w);
    }
    reducer.Finish(p);
    return true;
}

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(std::span<const std::uint8_t> b) {
    return b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0;
}

// A PNG's plan: its chunks walked and its size checked before libpng sees it, the fit, and what
// reading it into the fit holds. `why` says why not otherwise.
bool PlanPng(std::span<const std::uint8_t> bytes, int fitWidth, int fitHeight, PngLayout& layout, QSize& fit,
             std::int64_t& peak, std::string& why) {
    if (!WalkPngChunks(bytes, &layout, &why)) return false;
    if (!SizeInRange(layout.width, layout.height)) {
        why = "dimensions out of range";
        return false;
    }
    fit = QSize(layout.width, layout.height);
    if (fitWidth > 0) fit.setWidth(std::min(fit.width(), fitWidth));
    if (fitHeight > 0) fit.setHeight(std::min(fit.height(), fitHeight));
    peak = static_cast<std::int64_t>(bytes.size()) + PngRowsHolds(layout, fit.width(), fit.height());
    if (peak > static_cast<std::int64_t>(kUserPictureAllocationMb) << 20) {
        why = "too big to decode within the memory budget";
        return false;
    }
    return true;
}

UserPicturePixels DecodePng(std::span<const std::uint8_t> bytes, int fitWidth, int fitHeight,
                            const std::atomic<bool>* cancel) {
    PngLayout layout;
    QSize fit;
    std::int64_t peak = 0;
    std::string why;
    if (!PlanPng(bytes, fitWidth, fitHeight, layout, fit, peak, why)) return Refused(why.c_str());
    UserPicturePixels p;
    PngRowsRead read = PngRowsRead::kDamaged;
    try {
        read = ReadPngRows(bytes, layout, fit.width(), fit.height(), cancel, p);
    } catch (const std::bad_alloc&) {
        return Refused("out of memory");
    }
    if (read == PngRowsRead::kCalledOff) return Refused("called off");
    if (read == PngRowsRead::kDamaged) return Refused("damaged or cut short");
    return p;
}

}  // namespace

bool WalkPngChunks(std::span<const std::uint8_t> b, PngLayout* layout, std::string* why) {
    if (!IsPng(b)) return PngRefused(why, "not a PNG");
    // Deflate inflates at most about a thousandfold.
    constexpr std::int64_t kInflation = 1032;
    PngLayout facts;
    std::int64_t plainText = 0, packedText = 0, imageData = 0;
    bool header = false, data = false, profile = false;
    for (std::size_t at = 8;;) {
        if (b.size() - at < 12) return PngRefused(why, "a chunk runs past the end of the file");
        const std::uint32_t length = Be32(b, at);
        const std::string_view type(reinterpret_cast<const char*>(b.data() + at + 4), 4);
        if (length > 0x7FFFFFFFu || length > b.size() - at - 12)
            return PngRefused(why, "a chunk runs past the end of the file");
        const std::span<const std::uint8_t> body = b.subspan(at + 8, length);
        at += 12 + static_cast<std::size_t>(length);
        if (!header) {
            if (type != "IHDR" || length != 13) return PngRefused(why, "no header first");
            facts.width = static_cast<int>(std::min<std::uint32_t>(Be32(body, 0), 0x7FFFFFFF));
            facts.height = static_cast<int>(std::min<std::uint32_t>(Be32(body, 4), 0x7FFFFFFF));
            facts.bitDepth = body[8];
            facts.colourType = body[9];
            facts.interlaced = body[12] == 1;
            const int d = facts.bitDepth;
            const bool depthFits = facts.colourType == 0   ? (d == 1 || d == 2 || d == 4 || d == 8 || d == 16)
                                   : facts.colourType == 3 ? (d == 1 || d == 2 || d == 4 || d == 8)
                                   : (facts.colourType == 2 || facts.colourType == 4 || facts.colourType == 6)
                                       ? (d == 8 || d == 16)
                                       : false;
            if (facts.width < 1 || facts.height < 1 || !depthFits || body[10] != 0 || body[11] != 0 ||
                body[12] > 1)
                return PngRefused(why, "a header no picture has");
            header = true;
            continue;
        }
        if (type == "IEND") break;
        if (type == "IDAT") {
            data = true;
            imageData += length;
        }
        if (type == "tRNS") facts.transparency = true;
        if (type == "iCCP") {
            if (profile || length > kMaxPngProfileBytes)
                return PngRefused(why, "a colour profile beyond sane size");
            profile = true;
            // The reader takes no profile larger than eight million bytes.
            facts.profileBytes = std::min<std::int64_t>(length * kInflation, 8'000'000);
        }
        if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
            // An international text says after its keyword whether it is compressed.
            bool packed = type == "zTXt";
            if (type == "iTXt") {
                const auto nul = std::find(body.begin(), body.end(), std::uint8_t{0});
                packed = nul != body.end() && nul + 1 != body.end() && nul[1] != 0;
            }
            (packed ? packedText : plainText) += length;
            if (plainText > kMaxPngTextBytes || packedText > kMaxPngCompressedTextBytes)
                return PngRefused(why, "text beyond sane size");
        }
    }
    if (!data) return PngRefused(why, "no image data");
    // The pixels' bits, deflated at most kInflation-fold, must fit the image data: a header claiming
    // more is followed by data that ends early, which the reader would find only row by row.
    const int channels = facts.colourType == 2   ? 3
                         : facts.colourType == 4 ? 2
                         : facts.colourType == 6 ? 4
                                                 : 1;
    const std::int64_t rowBits = static_cast<std::int64_t>(facts.width) * facts.bitDepth * channels;
    if (facts.height > 8 * kInflation * imageData / rowBits) return PngRefused(why, "its data ends early");
    facts.textBytes = plainText + packedText * kInflation;
    if (layout) *layout = facts;
    return true;
}

std::int64_t UserPictureDecodePeak(std::span<const std::uint8_t> bytes, int fitWidth, int fitHeight) {
    if (bytes.empty() || bytes.size() > kMaxUserPictureBytes) return -1;
    if (IsPng(bytes)) {
        PngLayout layout;
        QSize fit;
        std::int64_t peak = 0;
        std::string why;
        PlanPng(bytes, fitWidth, fitHeight, layout, fit, peak, why);
        return peak > 0 ? peak : -1;
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    DecodePlan plan;
    std::string why;
    const CHeldReaderMessages held;
    PlanDecode(bytes, reader, fitWidth, fitHeight, plan, why);
    return plan.peak > 0 ? plan.peak : -1;
}

bool ReadUserPictureFile(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    // Non-blocking: a FIFO or device named as a picture must not hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
              static_cast<std::uint64_t>(st.st_size) <= kMaxUserPictureBytes;
    if (ok) out.resize(static_cast<std::size_t>(st.st_size));
    for (std::size_t got = 0; ok && got < out.size();) {
        const ssize_t n = read(fd, out.data() + got, out.size() - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0) {
            // Shrank while being read: what is there gets checked like any other file.
            out.resize(got);
            ok = got > 0;
        } else {
            ok = errno == EINTR;
        }
    }
    close(fd);
    if (!ok) out.clear();
    return ok;
}

UserPicturePixels DecodeUserPicture(std::span<const std::uint8_t> bytes, int fitWidth, int fitHeight,
                                    const std::atomic<bool>* cancel) {
    if (bytes.empty() || bytes.size() > kMaxUserPictureBytes) return Refused("empty or too large");
    if (IsPng(bytes)) return DecodePng(bytes, fitWidth, fitHeight, cancel);
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    CCancellableBuffer buffer(&data, cancel);
    buffer.open(QIODevice::ReadOnly);
    // The format from the content, whatever the file is called.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    DecodePlan plan;
    std::string why;
    QImage image;
    bool endedEarly = false;
    {
        const CHeldReaderMessages held;
        if (!PlanDecode(bytes, reader, fitWidth, fitHeight, plan, why)) return Refused(why.c_str());
        if (plan.readerReduces) reader.setScaledSize(plan.turned ? plan.fit.transposed() : plan.fit);
        reader.setAllocationLimit(kUserPictureAllocationMb);
        image = reader.read();
        endedEarly = held.EndedEarly();
    }
    if (cancel && cancel->load()) return Refused("called off");
    if (image.isNull()) return Refused("cannot be decoded");
    if (endedEarly) return Refused("its data ends early");
    // Only a reader's rounding leaves it smaller than the fit; it is small then.
    if (image.width() < plan.fit.width() || image.height() < plan.fit.height())
        image = image.scaled(plan.fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull() || image.width() < plan.fit.width() || image.height() < plan.fit.height())
        return Refused("cannot be decoded");

    UserPicturePixels p;
    try {
        if (!ReduceRows(image, plan.fit, image.hasAlphaChannel(), p, cancel)) return Refused("called off");
    } catch (const std::bad_alloc&) {
        return Refused("out of memory");
    }
    if (cancel && cancel->load()) return Refused("called off");
    return p;
}

UserPicturePixels DecodeUserPictureFile(const std::string& path, int fitWidth, int fitHeight,
                                        const std::atomic<bool>* cancel) {
    std::vector<std::uint8_t> bytes;
    if (!ReadUserPictureFile(path, bytes)) return Refused("cannot be read");
    return DecodeUserPicture(bytes, fitWidth, fitHeight, cancel);
}

bool CheckUserPicture(const std::vector<std::uint8_t>& bytes, std::string* why) {
    // A small fit: only whether it decodes is asked.
    const UserPicturePixels p = DecodeUserPicture(bytes, 64, 64);
    if (why) *why = p.error;
    return p.Ok();
}
