// Failure messages show Qt's texts as text, in every test source alike (the build includes the
// printers in each).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

TEST(QtPrinters, TextsPrintAsTheirTextQuotedAndEscaped) {
    using ::testing::PrintToString;
    EXPECT_EQ(PrintToString(QString()), "\"\"");
    EXPECT_EQ(PrintToString(QString::fromUtf8("Quelvane: \"caf\xc3\xa9\"\n\tend\\\x01")),
              "\"Quelvane: \\\"caf\xc3\xa9\\\"\\n\\tend\\\\\\x01\"");
    EXPECT_EQ(PrintToString(QStringLiteral("\U0001F41F fish")), "\"\xf0\x9f\x90\x9f fish\"");
    EXPECT_EQ(PrintToString(QLatin1String("latin")), "\"latin\"");
    EXPECT_EQ(PrintToString(QChar(u'\u00e9')), "\"\xc3\xa9\" (U+00E9)");
    EXPECT_EQ(PrintToString(QStringList{"a", "b c"}), "{ \"a\", \"b c\" }");
    EXPECT_EQ(PrintToString(QStringList()), "{}");
    // Every entry of a long list, where GoogleTest's own printer stops at 32.
    QStringList many;
    for (int i = 0; i < 40; ++i) many << QString::number(i);
    EXPECT_NE(PrintToString(many).find("\"39\" }"), std::string::npos);
    // Bytes stay bytes: what is not printable is escaped.
    EXPECT_EQ(PrintToString(QByteArray("ab\x01", 3)), "\"ab\\x1\"");
}
