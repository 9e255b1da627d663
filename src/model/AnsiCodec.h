#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Single-byte text from files of Windows origin (old settings files, ANSI number files, pack
// record names) uses the Western Windows code page, 1252.
namespace AnsiCodec {

QString toUnicode(QByteArrayView bytes);
// The same into a buffer of bytes.size() units; returns the end of what it wrote. One unit per
// byte, from a table: cheap enough for every line of a file of millions.
char16_t* toUnicode(QByteArrayView bytes, char16_t* out);
// Characters the code page lacks become '?'.
QByteArray fromUnicode(const QString& text);
// Whether the system's Qt can encode Windows-1252 (it needs ICU); decoding never needs it.
bool isAvailable();

} // namespace AnsiCodec
