#include <QStringList>
#include <gtest/gtest.h>

// A failing comparison names the texts, sizes and points it compared, in lists too.
TEST(QtPrinters, AQStringPrintsAsItsText) {
    EXPECT_EQ(::testing::PrintToString(QSize(1024, 768)), "1024x768");
    EXPECT_EQ(::testing::PrintToString(QPoint(0, -96)), "(0, -96)");
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("/tmp/out1.txt")), "\"/tmp/out1.txt\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}),
              "{ \"a\", \"b\" }");
}
