#include "settings/NumberOutput.h"

#include "model/SafeFileWriter.h"
#include "settings/NumberPageText.h"
#include "store/NuFileDeal.h"
#include "store/StoreTexts.h"

#include <cstring>

namespace {

constexpr qsizetype kFlushBytes = 1 << 20;

// The file is UTF-16LE, as the units are held in memory on every host the pool runs on.
void AppendUnits(QByteArray& out, QStringView text) {
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

void AppendUnit(QByteArray& out, char16_t unit) {
    out.append(reinterpret_cast<const char*>(&unit), 2);
}

// The information with each CR LF pair shown as backslash, n (NumberPageText::ListInfo).
void AppendInfo(QByteArray& out, QStringView info) {
    qsizetype from = 0;
    for (qsizetype at = info.indexOf(u"\r\n"); at >= 0; at = info.indexOf(u"\r\n", from)) {
        AppendUnits(out, info.mid(from, at - from));
        AppendUnit(out, u'\\');
        AppendUnit(out, u'n');
        from = at + 2;
    }
    AppendUnits(out, info.mid(from));
}

} // namespace

QString NumberOutput::Line(const QString& number, const QString& info) {
    return number + QLatin1Char(',') + NumberPageText::ListInfo(info) + QLatin1String("\r\n");
}

NumberOutput::Result NumberOutput::Write(NuFileDeal& pool, const QString& path) {
    SafeFileWriter file(path);
    if (!file.open())
        return Result::OpenFailed;
    QByteArray buffer;
    buffer.reserve(kFlushBytes + (1 << 17));
    buffer.append("\xFF\xFE", 2);
    bool written = true;
    const NuFileDeal::WalkResult walked =
        pool.WalkRecords(StoreTexts::TaskOutput(), [&](QStringView number, QStringView info) {
            AppendUnits(buffer, number);
            AppendUnit(buffer, u',');
            AppendInfo(buffer, info);
            AppendUnit(buffer, u'\r');
            AppendUnit(buffer, u'\n');
            if (buffer.size() < kFlushBytes)
                return true;
            written = file.write(buffer);
            buffer.resize(0);
            return written;
        });
    switch (walked) {
    case NuFileDeal::WalkResult::Done:
        break;
    case NuFileDeal::WalkResult::Quit:
        file.cancel();
        return Result::Stopped;
    case NuFileDeal::WalkResult::Stopped:
        return Result::WriteFailed;
    case NuFileDeal::WalkResult::Damaged:
        // A record that cannot be read means a damaged pool (the pool says so): a file with
        // holes in it would pass for a complete copy.
        file.cancel();
        return Result::WriteFailed;
    }
    if (!file.write(buffer) || !file.commit())
        return Result::WriteFailed;
    return Result::Written;
}
