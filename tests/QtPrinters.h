#pragma once
// GoogleTest prints a value it knows no printer for as its bytes, so two texts that differ came out
// as lists of "2-byte object <51-00>". Qt's text types are printed here as their text, quoted, with
// GoogleTest's line-by-line diff for texts of several lines.
// The build includes this header first in every test source: a type printed one way in one source
// and another way in the next would break the one-definition rule.
#include <QByteArray>
#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qtprinters {

// The text between double quotes, as the characters themselves, with C's escapes for quotes,
// backslashes and control characters: readable in any script, and GoogleTest's diff of two values
// splits them at the escaped line breaks.
inline std::string Quoted(QStringView text) {
    std::string out = "\"";
    const auto hex = [&](char32_t c, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            out += "0123456789ABCDEF"[(c >> shift) & 0xF];
    };
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
            case U'"':
                out += "\\\"";
                break;
            case U'\\':
                out += "\\\\";
                break;
            case U'\n':
                out += "\\n";
                break;
            case U'\r':
                out += "\\r";
                break;
            case U'\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    hex(c, 2);
                } else if ((c >= 0x80 && c < 0xA0) || (c >= 0xD800 && c < 0xE000)) {
                    out += "\\u";
                    hex(c, 4);
                } else {
                    out += QString::fromUcs4(&c, 1).toStdString();
                }
        }
    }
    return out + "\"";
}

}  // namespace qtprinters

// In the namespace of Qt's types, where GoogleTest's lookup finds them.
QT_BEGIN_NAMESPACE

inline void PrintTo(QStringView text, std::ostream* out) {
    *out << qtprinters::Quoted(text);
}

inline void PrintTo(const QString& text, std::ostream* out) {
    PrintTo(QStringView(text), out);
}

inline void PrintTo(QLatin1String text, std::ostream* out) {
    PrintTo(QString(text), out);
}

inline void PrintTo(QChar c, std::ostream* out) {
    const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    *out << qtprinters::Quoted(QStringView(&c, 1)) << " (U+" << code.toStdString() << ")";
}

// Bytes, which may be no text at all: GoogleTest's escapes for those that are not printable.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << ::testing::PrintToString(bytes.toStdString());
}

// Every entry, however many (GoogleTest's own printer of containers stops at 32).
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{";
    for (qsizetype i = 0; i < list.size(); ++i) {
        *out << (i ? ", " : " ");
        PrintTo(list.at(i), out);
    }
    *out << (list.isEmpty() ? "}" : " }");
}

QT_END_NAMESPACE
