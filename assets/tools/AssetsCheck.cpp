// quelvane_assets_check: links the asset library the way the program does and reads every compiled
// resource back, so a broken resource build shows up without starting the aquarium.
#include <QFile>
#include <cstdio>
#include <vector>

#include "Catalog.h"
#include "platform/RcadCodec.h"

// Opens each catalogue entry by its id among the Qt resources. RCAD items are restored with
// Unscramble and judged by their first bytes, while cursors are only tested for existence.
// Problems are printed and counted instead of ending the run, so one pass lists them all and the
// exit code is 1 if there were any.
int main() {
    int failures = 0;
    for (const assetgen::RcadItem& item : assetgen::RcadCatalog()) {
        QFile f(QString(":/quelvane/RCAD/%1").arg(item.id));
        if (!f.open(QIODevice::ReadOnly)) {
            std::printf("missing RCAD/%d (%s)\n", item.id, item.name.c_str());
            ++failures;
            continue;
        }
        const QByteArray raw = f.readAll();
        std::vector<std::uint8_t> plain;
        const bool ok = platform::rcad::Unscramble(reinterpret_cast<const std::uint8_t*>(raw.constData()),
                                                   static_cast<std::size_t>(raw.size()), plain);
        // The size test comes first so the index reads stay in bounds. "BM" starts a bitmap, "RI"
        // a RIFF file such as a WAV.
        const bool header = ok && plain.size() > 4 &&
                            ((plain[0] == 'B' && plain[1] == 'M') || (plain[0] == 'R' && plain[1] == 'I'));
        if (!header) {
            std::printf("RCAD/%d (%s) does not restore\n", item.id, item.name.c_str());
            ++failures;
        }
    }
    for (int id : assetgen::CursorCatalog()) {
        if (!QFile::exists(QString(":/quelvane/CURSOR/%1").arg(id)) ||
            !QFile::exists(QString(":/quelvane/CURSOR/%1.hot").arg(id))) {
            std::printf("missing cursor %d\n", id);
            ++failures;
        }
    }
    std::printf("%s: %d problem(s)\n", failures ? "FAILED" : "ok", failures);
    return failures ? 1 : 0;
}
