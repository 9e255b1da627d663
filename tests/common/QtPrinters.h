#pragma once

// Included first in every test file (tests/CMakeLists.txt): gtest would print a QString as a list
// of 2-byte objects, which makes a failing comparison of two paths unreadable, and a QSize or a
// QPoint as the bytes of its fields.

#include <QPoint>
#include <QSize>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << 'x' << size.height();
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}
