// quelvane_contact_sheet GENDIR OUT.png
//
// One review picture of all built-in art: the floors, every fish skin (as an atlas and wrapped
// round a rough fish shape, the way the turn pass shows it), the plant materials, the bubbles, the
// leaf-ring bitmap, every cursor with its hot spot, and the waves sound as a waveform and a
// spectrogram with its loudness figures.
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include "Catalog.h"
#include "settings/FishKindCount.h"
#include "models/fish/SkinLayouts.h"

namespace {

// Draws one tall sheet from top to bottom: each section starts at a running y and moves it on past
// what it drew. Pictures are read from g_dir, which main has to set before the first Load. Fish
// skins are shown raw and also through MockFish, which samples them by the rectangles of their
// SkinLayouts atlas. The sound goes from ReadWav to DrawSound, which runs Fft once per spectrogram
// column. At the end the sheet is cropped to the final y and saved.
constexpr int kMargin = 24;
constexpr int kWidth = 1700;

QString g_dir;

// With a null format Qt works out the file type itself. A file that cannot be read is reported and
// comes back as a null image, so its place on the sheet stays empty and the run goes on.
QImage Load(const QString& rel, const char* format = nullptr) {
    QImage img(g_dir + "/" + rel, format);
    if (img.isNull()) std::fprintf(stderr, "contact sheet: cannot read %s\n", qPrintable(rel));
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Moves y down 50 pixels in all (14 above, 36 for the line). It leaves the painter on the regular
// 13 pixel font, which Label and the sound figures then use, so a heading has to come before them.
void Heading(QPainter& p, int& y, const QString& text) {
    y += 14;
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(230, 240, 250));
    p.drawText(kMargin, y + 22, text);
    y += 36;
    f.setPixelSize(13);
    f.setBold(false);
    p.setFont(f);
}

void Label(QPainter& p, int x, int y, int w, const QString& text) {
    p.setPen(QColor(200, 215, 230));
    p.drawText(QRect(x, y, w, 18), Qt::AlignHCenter | Qt::AlignVCenter, text);
}

// A backdrop that lets transparent pixels show. Cells at the right and bottom are trimmed to stay
// inside r; QRect's right() is the last column itself, hence the + 1. With a width of 100 and
// cells of 6, the last cell starts at 96 and is 4 wide.
void Checker(QPainter& p, const QRect& r, int cell) {
    for (int y = r.top(); y <= r.bottom(); y += cell)
        for (int x = r.left(); x <= r.right(); x += cell) {
            const bool dark = ((x - r.left()) / cell + (y - r.top()) / cell) & 1;
            p.fillRect(QRect(x, y, std::min(cell, r.right() - x + 1), std::min(cell, r.bottom() - y + 1)),
                       dark ? QColor(40, 70, 100) : QColor(70, 110, 140));
        }
}

// Texture lookup with repeat wrapping, t up.
QRgb Sample(const QImage& tex, double s, double t) {
    // Keeps only the fraction, so -0.25 reads at 0.75 and exactly 1.0 wraps round to 0.
    s -= std::floor(s);
    t -= std::floor(t);
    const int x = std::min(tex.width() - 1, static_cast<int>(s * tex.width()));
    // Image rows run down while t runs up. At t = 0 the product equals the height, one past the
    // last row, so the clamp is needed there.
    const int y = std::min(tex.height() - 1, static_cast<int>((1.0 - t) * tex.height()));
    return tex.pixel(x, y);
}

// The first region of that part wins. Null means the atlas has none, and MockFish then leaves that
// part out.
const skinlayout::Rect* Find(skinlayout::Atlas atlas, skinlayout::Part part) {
    for (const skinlayout::Region& r : atlas)
        if (r.part == part) return &r.rect;
    return nullptr;
}

// A rough side view: body outline, dorsal, anal and tail fins, eye, each painted from its region.
QImage MockFish(const QImage& tex, int kind, int w, int h) {
    // Works backwards from the output: each pixel finds the part it falls in, turns its position
    // into 0..1 across that part, and maps this linearly into the part's atlas rectangle. Pixels
    // in no part stay transparent.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    using skinlayout::Part;
    const skinlayout::Atlas l = skinlayout::AtlasOfKind(kind);
    const skinlayout::Rect* body = Find(l, Part::kBody);
    const skinlayout::Rect* dorsal = Find(l, Part::kDorsal);
    const skinlayout::Rect* anal = Find(l, Part::kAnal);
    const skinlayout::Rect* tail = Find(l, Part::kTail);
    const skinlayout::Rect* eye = Find(l, Part::kEye);
    // Body depth by kind: deep-bodied kinds get a taller outline.
    double depth = 0.23;
    // No kind stands in two of these lists, so their order does not matter; an unlisted kind keeps
    // 0.23.
    if (kind == 1 || kind == 3 || kind == 6) depth = 0.42;
    if (kind == 4 || kind == 12 || kind == 16 || kind == 22 || kind == 13) depth = 0.30;
    if (kind == 11 || kind == 17 || kind == 10 || kind == 24) depth = 0.17;
    const double bodyLen = 0.74;  // of the width, the rest is tail
    const double cy = 0.5;
    // The inner power moves the deepest point toward the snout: the sine peaks where u^0.75 is
    // 0.5, at u of about 0.40. 3.14159 falls just short of pi, so the sine is not negative at u =
    // 1, where a fractional power would give NaN. The added 0.01 keeps the outline from closing to
    // zero height, which v is divided by below.
    const auto half = [&](double u) {
        return depth * std::pow(std::sin(3.14159 * std::pow(u, 0.75)), 0.8) + 0.01;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres as fractions of the image, with Y turned to run up like the texture's
            // t.
            const double X = (x + 0.5) / w, Y = 1.0 - (y + 0.5) / h;
            const double u = X / bodyLen;
            QRgb c = 0;
            if (u <= 1.0) {
                // half() is a fraction of the width; w / h turns it into a fraction of the height,
                // and 0.5 shares it between the two sides of cy. At 276 x 180 with depth 0.23 the
                // peak is 0.24 * 1.533 * 0.5 = 0.184 each way, about 66 pixels in all.
                const double hh = half(u) * (w / static_cast<double>(h)) * 0.5;
                const double top = cy + hh, bottom = cy - hh;
                if (Y <= top && Y >= bottom && body) {
                    const double v = (Y - bottom) / (top - bottom);
                    c = Sample(tex, body->s0 + u * (body->s1 - body->s0),
                               body->t0 + v * (body->t1 - body->t0));
                } else if (Y > top && dorsal && u > 0.3 && u < 0.8) {
                    const double f = (u - 0.3) / 0.5;
                    // The square root puts the fin's highest point a quarter of the way along it,
                    // at f = 0.25, so the fin leans forward.
                    const double reach = 0.16 * std::sin(3.14159 * std::sqrt(f));
                    if (Y < top + reach) {
                        // Runs from 0 at the back to 1 at the free edge; the floor of 1e-3 keeps
                        // the division sound where the fin tapers to nothing.
                        const double v = (Y - top) / std::max(1e-3, reach);
                        c = Sample(tex, dorsal->s0 + f * (dorsal->s1 - dorsal->s0),
                                   dorsal->t0 + v * (dorsal->t1 - dorsal->t0));
                    }
                } else if (Y < bottom && anal && u > 0.55 && u < 0.85) {
                    const double f = (u - 0.55) / 0.3;
                    const double reach = 0.10 * std::sin(3.14159 * std::sqrt(f));
                    if (Y > bottom - reach) {
                        // Measured downward from the belly, so the root is again 0 and the free
                        // edge 1.
                        const double v = (bottom - Y) / std::max(1e-3, reach);
                        c = Sample(tex, anal->s0 + f * (anal->s1 - anal->s0),
                                   anal->t0 + v * (anal->t1 - anal->t0));
                    }
                }
            } else if (tail) {
                const double f = (X - bodyLen) / (1.0 - bodyLen);
                const double spread = 0.04 + 0.30 * f;
                // The fork: a wedge around the centre line, cut only from the rear 40% of the
                // tail. It is 0.043 to each side at f = 0.6 and grows to nearly 0.12 at the image
                // edge.
                const double notch = 0.12 * f * f;
                const double dy = std::fabs(Y - cy);
                if (dy < spread && !(dy < notch && f > 0.6)) {
                    const double v = (Y - (cy - spread)) / (2 * spread);
                    c = Sample(tex, tail->s0 + f * (tail->s1 - tail->s0),
                               tail->t0 + v * (tail->t1 - tail->t0));
                }
            }
            // Zero marks a pixel no part claimed. A texture without alpha is opaque after Load's
            // conversion, so even its black is nonzero here and gets drawn.
            if (c) img.setPixel(x, y, c | 0xFF000000u);
        }
    // Painted after the pixel loop so that it covers the body. A kind without an eye region keeps
    // whatever its body skin shows there.
    if (eye) {
        // The eye sits on the head.
        const int ex = static_cast<int>(0.09 * w), ey = static_cast<int>((1.0 - (cy + 0.05)) * h);
        const int r = std::max(4, static_cast<int>(h * 0.07));
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                if (x * x + y * y > r * r) continue;
                // Samples at pixel centres to stay inside the eye's rectangle: with r = 12 there
                // are 25 columns, and the fractions run from 0.02 to 0.98.
                const double s = eye->s0 + (x + r + 0.5) / (2.0 * r + 1) * (eye->s1 - eye->s0);
                const double t = eye->t0 + (r - y + 0.5) / (2.0 * r + 1) * (eye->t1 - eye->t0);
                if (ex + x >= 0 && ex + x < w && ey + y >= 0 && ey + y < h)
                    img.setPixel(ex + x, ey + y, Sample(tex, s, t));
            }
    }
    return img;
}

// Samples are interleaved, one per channel in each frame. The defaults, no channels and no
// samples, stand for a sound that could not be read.
struct Wav {
    int channels = 0, rate = 0;
    std::vector<std::int16_t> samples;
};

Wav ReadWav(const QString& path) {
    Wav w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return w;
    const QByteArray b = f.readAll();
    if (b.size() < 44 || !b.startsWith("RIFF")) return w;
    // Going through unsigned char matters where char is signed: a byte of 0x80 or more would
    // otherwise be sign-extended and set all the bits above it.
    const auto u16 = [&](int o) {
        return static_cast<int>(static_cast<unsigned char>(b[o]) |
                                (static_cast<unsigned char>(b[o + 1]) << 8));
    };
    const auto u32 = [&](int o) {
        return static_cast<std::uint32_t>(u16(o)) | (static_cast<std::uint32_t>(u16(o + 2)) << 16);
    };
    // Skips "RIFF", the file size and the form type. From there each chunk is a 4-byte id, a
    // 4-byte length and its data, and chunks other than the two wanted are stepped over.
    int pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const std::uint32_t len = u32(pos + 4);
        if (id == "fmt ") {
            w.channels = u16(pos + 10);
            w.rate = static_cast<int>(u32(pos + 12));
        } else if (id == "data") {
            // The length is limited to the bytes left in the file, so a data chunk that claims
            // more is read only as far as it goes.
            const int n = static_cast<int>(
                std::min<std::uint32_t>(len, static_cast<std::uint32_t>(b.size() - pos - 8)) / 2);
            w.samples.resize(n);
            for (int i = 0; i < n; ++i) w.samples[i] = static_cast<std::int16_t>(u16(pos + 8 + 2 * i));
        }
        // Chunks are padded to an even length: one of 5 bytes moves pos by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<int>(len) + (len & 1);
    }
    return w;
}

// In-place radix-2 transform without scaling; the length has to be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting up from the top bit as i counts
    // from the bottom. Swapping only when i < j keeps a pair from being swapped back. For n = 8
    // the pairs are 1 with 4 and 3 with 6.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into ones of length len, with w stepping
    // round the unit circle.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2 * 3.14159265358979 / static_cast<double>(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Moves y past each strip it draws. An empty Wav gets a short notice instead, which also keeps the
// channel and sample counts used as divisors from being zero.
void DrawSound(QPainter& p, int& y, const Wav& wav) {
    if (wav.channels <= 0 || wav.samples.empty()) {
        Label(p, kMargin, y, 400, "Music: missing");
        y += 30;
        return;
    }
    const int ch = wav.channels;
    const std::size_t frames = wav.samples.size() / ch;
    const int w = kWidth - 2 * kMargin, h = 90;
    int peak = 0;
    double sum = 0;
    for (std::int16_t s : wav.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(sum / wav.samples.size());
    for (int c = 0; c < ch; ++c) {
        QRect r(kMargin, y, w, h);
        p.fillRect(r, QColor(12, 24, 36));
        p.setPen(QColor(40, 70, 100));
        p.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
        p.setPen(QColor(120, 200, 240));
        for (int x = 0; x < w; ++x) {
            // Each column shows the lowest and highest sample of its share of the frames, about
            // 133 of them for 220500 frames over 1652 columns. The a + 1 gives a column at least
            // one frame when the sound is shorter than the strip.
            const std::size_t a = frames * x / w, b = std::max(a + 1, frames * (x + 1) / w);
            int lo = 0, hi = 0;
            for (std::size_t i = a; i < b; ++i) {
                lo = std::min<int>(lo, wav.samples[i * ch + c]);
                hi = std::max<int>(hi, wav.samples[i * ch + c]);
            }
            p.drawLine(r.left() + x, r.center().y() - hi * (h / 2) / 32768, r.left() + x,
                       r.center().y() - lo * (h / 2) / 32768);
        }
        y += h + 4;
    }
    // Spectrogram of the first channel, 0..8 kHz, log magnitude.
    const int n = 1024, sh = 160;
    QImage spectrogram(w, sh, QImage::Format_RGB32);
    std::vector<std::complex<double>> buf(n);
    for (int x = 0; x < w; ++x) {
        // Windows overlap heavily: with 220500 frames they start about 133 apart, and the last, at
        // 219343, still ends inside the sound.
        const std::size_t start = (frames - n) * x / w;
        for (int i = 0; i < n; ++i) {
            // A Hann window fades both ends to zero, so a cut through the middle of a wave does
            // not smear over the bins. Its mean is one half, which brings a full-scale sine's peak
            // from n / 2 to the n / 4 used for the decibels.
            const double win = 0.5 - 0.5 * std::cos(2 * 3.14159265 * i / (n - 1));
            buf[i] = win * wav.samples[(start + i) * ch] / 32768.0;
        }
        Fft(buf);
        for (int yy = 0; yy < sh; ++yy) {
            const double hz = 8000.0 * (sh - 1 - yy) / sh;
            // At 22050 Hz the top row, 7950 Hz, falls in bin 369. The cap matters for rates below
            // 16 kHz, where 8 kHz lies past the half of the spectrum that is not a mirror image.
            const int bin = std::min(n / 2 - 1, static_cast<int>(hz / wav.rate * n));
            // 0 dB is a full-scale sine.
            const double db = 20 * std::log10(std::abs(buf[bin]) / (n / 4.0) + 1e-9);
            // Maps -110 dB to 0 and -30 dB to 1, so -70 dB is 0.5. Silence comes out at -180 dB
            // thanks to the 1e-9 and is clamped to the darkest blue.
            const double k = std::clamp((db + 110.0) / 80.0, 0.0, 1.0);
            spectrogram.setPixel(x, yy,
                                 qRgb(static_cast<int>(255 * std::pow(k, 1.5)), static_cast<int>(200 * k),
                                      static_cast<int>(90 + 120 * k * (1 - k))));
        }
    }
    p.drawImage(kMargin, y, spectrogram);
    y += sh + 4;
    const std::int16_t* s = wav.samples.data();
    int seam = 0;
    // The jump from the last frame back to the first, the larger of the channels. It is read
    // against the mean step between neighbouring frames: a seam far above that would be heard as a
    // click.
    for (int c = 0; c < ch; ++c) seam = std::max(seam, std::abs(s[c] - s[(frames - 1) * ch + c]));
    double meanStep = 0;
    for (std::size_t i = 1; i < frames; ++i) meanStep += std::abs(s[i * ch] - s[(i - 1) * ch]);
    meanStep /= static_cast<double>(frames - 1);
    const QString stats =
        QString(
            "%1 Hz, %2 channels, %3 s   peak %4 (%5 dBFS)   rms %6 dBFS   loop seam step %7 "
            "(mean step %8)   clipped samples %9")
            .arg(wav.rate)
            .arg(ch)
            .arg(static_cast<double>(frames) / wav.rate, 0, 'f', 2)
            .arg(peak)
            .arg(20 * std::log10(peak / 32768.0), 0, 'f', 1)
            .arg(20 * std::log10(rms / 32768.0), 0, 'f', 1)
            .arg(seam)
            .arg(meanStep, 0, 'f', 0)
            .arg(std::count_if(wav.samples.begin(), wav.samples.end(),
                               [](std::int16_t v) { return v == 32767 || v == -32768; }));
    p.setPen(QColor(200, 215, 230));
    p.drawText(kMargin, y + 14, stats);
    y += 26;
}

// Used for labels only; a catalogue cursor without a case here is still drawn, just without a
// word.
const char* CursorName(int id) {
    switch (id) {
        case 158:
            return "touch";
        case 159:
            return "touch, down";
        case 163:
            return "feed";
        case 164:
            return "feed, down";
        case 167:
            return "grow";
        case 177:
            return "grow, down";
        case 169:
            return "shrink";
        case 178:
            return "shrink, down";
        case 234:
            return "ripple";
        case 379:
            return "net";
        case 380:
            return "net, down";
        case 252:
            return "zoom in";
        case 249:
            return "zoom in, down";
        case 250:
            return "zoom out";
        case 251:
            return "zoom out, down";
        default:
            return "";
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Has to happen before the application object is built, as that is when Qt picks its platform
    // plugin. Offscreen lets the tool run without a display, and a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after the application object is built, because Qt takes the options it knows out of
    // argc and argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: quelvane_contact_sheet GENDIR OUT.png\n");
        return 2;
    }
    g_dir = QString::fromLocal8Bit(argv[1]);
    const QString outPath = QString::fromLocal8Bit(argv[2]);

    // Taller than the content, and cropped at the end. Drawing below row 6400 is lost, so added
    // sections may need a larger height.
    QImage sheet(kWidth, 6400, QImage::Format_ARGB32);
    sheet.fill(QColor(14, 30, 44));
    QPainter p(&sheet);
    // Without smoothing, enlarged cursors and dialog pictures keep hard-edged pixels.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    int y = 0;

    Heading(p, y, "Sea-floor themes (BackGround0..3: 154, 155, 261, 263)");
    for (int i = 0; i < 4; ++i) {
        const QImage img = Load(QString("plain/BackGround%1.bmp").arg(i));
        const int x = kMargin + (i % 2) * 830;
        const int yy = y + (i / 2) * 440;
        p.drawImage(QRect(x, yy, 800, 400), img);
        Label(p, x, yy + 402, 800, QString("BackGround%1  %2x%3").arg(i).arg(img.width()).arg(img.height()));
    }
    y += 2 * 440;

    Heading(p, y,
            QString("Fish skins (fish0..fish%1: 10000..%2), atlas and rough side view")
                .arg(kCreatureKindCount - 1)
                .arg(10000 + kCreatureKindCount - 1));
    for (int k = 0; k < kCreatureKindCount; ++k) {
        const QImage tex = Load(QString("plain/fish%1.bmp").arg(k));
        const int col = k % 3, row = k / 3;
        const int x = kMargin + col * 556, yy = y + row * 290;
        p.drawImage(QRect(x, yy, 256, 256), tex);
        p.drawImage(x + 266, yy + 40, MockFish(tex, k, 276, 180));
        Label(p, x, yy + 258, 540,
              k == kPredatorFishKind ? QString("fish%1 (predator)").arg(k) : QString("fish%1").arg(k));
    }
    // Rounds up so that a partly filled row gets its full height: 25 kinds would take 9 rows.
    y += ((kCreatureKindCount + 2) / 3) * 290;

    Heading(p, y, "Plant materials (cao0..cao17 without 1 and 7: 2000..2017)");
    // Counts only the plants drawn, so catalogue items of other kinds leave no holes in the grid.
    int i = 0;
    for (const assetgen::RcadItem& item : assetgen::RcadCatalog()) {
        if (item.kind != assetgen::Kind::Plant) continue;
        const int x = kMargin + (i % 6) * 276, yy = y + (i / 6) * 290;
        p.drawImage(QRect(x, yy, 256, 256), Load("plain/" + QString::fromStdString(item.name) + ".bmp"));
        Label(p, x, yy + 258, 256, QString::fromStdString(item.name));
        ++i;
    }
    y += ((i + 5) / 6) * 290;

    Heading(p, y, "Bubbles (Particle1 166, Particle2 308, drawn additively) and KikuM0.mp_0.bmp");
    for (int b = 0; b < 2; ++b) {
        const QImage img = Load(QString("plain/Particle%1.bmp").arg(b + 1));
        const int x = kMargin + b * 276;
        p.fillRect(QRect(x, y, 256, 256), QColor(16, 60, 90));
        // Adds the picture to the backdrop, so its black areas vanish. The normal mode has to be
        // restored before the label, or its text would be added too.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.drawImage(QRect(x, y, 256, 256), img);
        p.drawImage(QRect(x + 200, y + 10, 32, 32), img);
        p.drawImage(QRect(x + 215, y + 60, 16, 16), img);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        Label(p, x, y + 258, 256, QString("Particle%1 over water").arg(b + 1));
    }
    p.drawImage(QRect(kMargin + 2 * 276, y, 256, 256), Load(assetgen::kLeafRingFile));
    Label(p, kMargin + 2 * 276, y + 258, 256, assetgen::kLeafRingFile);
    y += 290;

    Heading(p, y, "Cursors (32x32, shown 4x; the red cross is the hot spot)");
    i = 0;
    for (int id : assetgen::CursorCatalog()) {
        const QImage img = Load(QString("CURSOR/%1").arg(id), "PNG");
        QFile hot(g_dir + QString("/CURSOR/%1.hot").arg(id));
        // These stay at -1 if the .hot file cannot be read; the label then says (-1, -1) and the
        // cross is centred just outside the picture's corner.
        int hx = -1, hy = -1;
        if (hot.open(QIODevice::ReadOnly)) std::sscanf(hot.readAll().constData(), "%d %d", &hx, &hy);
        const int x = kMargin + (i % 8) * 204, yy = y + (i / 8) * 170;
        Checker(p, QRect(x, yy, 128, 128), 8);
        p.drawImage(QRect(x, yy, 128, 128), img);
        p.setPen(QPen(QColor(255, 40, 40), 1));
        // One cursor pixel is 4 sheet pixels wide and + 2 is its middle: a hot spot at 5 puts the
        // centre at 22, with arms from 16 to 28.
        p.drawLine(x + hx * 4 + 2 - 6, yy + hy * 4 + 2, x + hx * 4 + 2 + 6, yy + hy * 4 + 2);
        p.drawLine(x + hx * 4 + 2, yy + hy * 4 + 2 - 6, x + hx * 4 + 2, yy + hy * 4 + 2 + 6);
        p.drawImage(x + 140, yy + 48, img);
        Label(p, x - 20, yy + 132, 200,
              QString("%1 %2 (%3, %4)").arg(id).arg(CursorName(id)).arg(hx).arg(hy));
        ++i;
    }
    y += ((i + 7) / 8) * 170;

    Heading(p, y,
            "Dialog pictures (shown 3x): skinned frame 143 144 147 142 148, checks 274 275, radios 277 276, "
            "272, icon 128");
    {
        int x = kMargin;
        for (const char* rel :
             {"BITMAP/143", "BITMAP/144", "BITMAP/147", "BITMAP/142", "BITMAP/148", "BITMAP/274",
              "BITMAP/275", "BITMAP/277", "BITMAP/276", "BITMAP/272", "ICON/128"}) {
            const QImage img = Load(rel);
            const QRect r(x, y, img.width() * 3, img.height() * 3);
            Checker(p, r, 6);
            p.drawImage(r, img);
            Label(p, x - 20, y + r.height() + 2, r.width() + 40, QString(rel).section('/', 1));
            // Narrow pictures still advance by at least 30 plus the gap, leaving room for their
            // labels.
            x += std::max(r.width(), 30) + 24;
        }
        // A fixed row height, enough for a picture 43 pixels tall at 3x (129) and its label (20).
        y += 150;
    }

    Heading(p, y, "Waves sound (Music 227): both channels, spectrogram 0..8 kHz of the left one");
    DrawSound(p, y, ReadWav(g_dir + "/plain/Music.wav"));
    p.end();

    const QImage out = sheet.copy(0, 0, kWidth, y + kMargin);
    if (!out.save(outPath, "PNG")) {
        std::fprintf(stderr, "contact sheet: cannot write %s\n", qPrintable(outPath));
        return 1;
    }
    std::printf("contact sheet written to %s\n", qPrintable(outPath));
    return 0;
}
