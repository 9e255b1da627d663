#include "show/DrawBackground.h"

#include "model/ScreenMapping.h"
#include "show/MovieView.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr quint32 kLevelColour = 0x00336699; // a Windows colour: red 0x99, green 0x66, blue 0x33
const QColor kLevelQColor(0x99, 0x66, 0x33);

class DrawBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(size);
        QImage opaque(size, QImage::Format_RGB32);
        opaque.fill(Qt::red);
        ASSERT_TRUE(opaque.save(Path("opaque.png")));
        // Transparent but for a green square in the middle.
        QImage holes(size, QImage::Format_ARGB32);
        holes.fill(Qt::transparent);
        QPainter(&holes).fillRect(QRect(40, 30, 40, 30), Qt::green);
        ASSERT_TRUE(holes.save(Path("holes.png")));
        QFile flash(Path("real.swf")); // an actual Flash movie's header, which no player here reads
        ASSERT_TRUE(flash.open(QIODevice::WriteOnly));
        flash.write(QByteArray("FWS\x0A\x40\x00\x00\x00", 8) + QByteArray(56, '\0'));
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QColor At(const DrawBackground& bg, QPoint p) const {
        QImage shown(size, QImage::Format_RGB32);
        shown.fill(Qt::black);
        QPainter painter(&shown);
        bg.Paint(painter);
        painter.end();
        return shown.pixelColor(p);
    }

    QTemporaryDir dir;
    QSize size{120, 90};
    QWidget window;
};

// Each case follows an opaque red picture: nothing of it may show through what comes next.
TEST_F(DrawBackgroundTest, WhatThePictureLeavesFreeShowsTheLevelsColourNotTheLastBackground) {
    const struct {
        const char* file;
        int display;
        bool shown;
    } cases[] = {
        {"holes.png", 2, true},   // stretched, transparent around the square
        {"holes.png", 0, true},   // tiled
        {"missing.png", 2, true}, // nothing to tell of a file that is not there
        {"real.swf", 2, false},
    };
    for (const auto& c : cases) {
        DrawBackground bg(&window);
        ASSERT_TRUE(bg.Load(Path("opaque.png"), 2, kLevelColour, size));
        ASSERT_EQ(At(bg, {5, 5}), QColor(Qt::red));
        EXPECT_EQ(bg.Load(Path(c.file), c.display, kLevelColour, size), c.shown) << c.file;
        EXPECT_EQ(At(bg, {5, 5}), kLevelQColor) << c.file;
        EXPECT_FALSE(bg.View()->isVisibleTo(&window)) << c.file;
        if (QLatin1String(c.file) == QLatin1String("holes.png")) {
            EXPECT_EQ(At(bg, {60, 45}), QColor(Qt::green)) << c.display;
        }
    }
}

// A centred picture made to fill the layout's screen fills the layout as shown on any other screen:
// no frame on a larger one, no layout edge hidden on a smaller one; the level's colour takes only
// what the layout leaves free.
TEST_F(DrawBackgroundTest, ACentredPictureFillsTheLayoutAsShownOnEveryScreen) {
    const QSize layout(192, 108);
    QImage picture(layout, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(QRect(72, 36, 48, 36), Qt::blue);
    ASSERT_TRUE(picture.save(Path("centre.png")));
    const struct {
        QSize shown;
        QPoint red, blue, free; // free: outside the layout, (-1, -1) when there is none
    } cases[] = {
        {{192, 108}, {2, 2}, {96, 54}, {-1, -1}},
        {{384, 216}, {3, 3}, {192, 108}, {-1, -1}}, // twice the size
        {{256, 144}, {3, 140}, {128, 72}, {-1, -1}},
        {{102, 77}, {2, 14}, {51, 38}, {51, 3}},   // of another shape: bars above and below
        {{108, 192}, {4, 70}, {54, 96}, {54, 10}}, // portrait
    };
    for (const auto& c : cases) {
        DrawBackground bg(&window);
        ASSERT_TRUE(
            bg.Load(Path("centre.png"), 1, kLevelColour, c.shown, ScreenMapping(layout, c.shown)));
        QImage shown(c.shown, QImage::Format_RGB32);
        shown.fill(Qt::black);
        QPainter painter(&shown);
        bg.Paint(painter);
        painter.end();
        const int w = c.shown.width();
        EXPECT_EQ(shown.pixelColor(c.red), QColor(Qt::red)) << w;
        EXPECT_EQ(shown.pixelColor(c.blue), QColor(Qt::blue)) << w;
        if (c.free.x() >= 0) {
            EXPECT_EQ(shown.pixelColor(c.free), kLevelQColor) << w;
        }
    }
}

} // namespace
