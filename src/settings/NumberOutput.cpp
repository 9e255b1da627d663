#include "settings/NumberOutput.h"

#include "model/SafeFileWriter.h"
#include "settings/NumberPageText.h"
#include "store/NuFileDeal.h"
#include "store/StoreTexts.h"

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype kFlushUnits = qsizetype{1} << 19; // 1 MiB

// Lines collected as UTF-16LE units (the units as every host the pool runs on holds them) and
// written a MiB at a time.
class LineBuffer {
public:
    explicit LineBuffer(SafeFileWriter& file) : m_file(file), m_units(kFlushUnits) {}

    // number, a comma, the information with each CR LF pair shown as backslash, n (as
    // NumberPageText::ListInfo shows it: the same length), CR LF.
    bool Add(QStringView number, QStringView info) {
        const qsizetype need = number.size() + info.size() + 3;
        if (m_used + need > qsizetype(m_units.size()) && !Flush())
            return false;
        if (need > qsizetype(m_units.size()))
            m_units.resize(size_t(need));
        char16_t* out = m_units.data() + m_used;
        out = std::copy(number.utf16(), number.utf16() + number.size(), out);
        *out++ = u',';
        char16_t* const infoOut = out;
        out = std::copy(info.utf16(), info.utf16() + info.size(), out);
        for (char16_t* u = infoOut; u + 1 < out; ++u) {
            if (u[0] == u'\r' && u[1] == u'\n') {
                u[0] = u'\\';
                u[1] = u'n';
                ++u;
            }
        }
        *out++ = u'\r';
        *out++ = u'\n';
        m_used = out - m_units.data();
        return true;
    }

    bool Flush() {
        const bool ok = m_file.write(reinterpret_cast<const char*>(m_units.data()), m_used * 2);
        m_used = 0;
        return ok;
    }

private:
    SafeFileWriter& m_file;
    std::vector<char16_t> m_units;
    qsizetype m_used = 0;
};

} // namespace

QString NumberOutput::Line(const QString& number, const QString& info) {
    return number + QLatin1Char(',') + NumberPageText::ListInfo(info) + QLatin1String("\r\n");
}

NumberOutput::Result NumberOutput::Write(NuFileDeal& pool, const QString& path) {
    SafeFileWriter file(path);
    if (!file.open())
        return Result::OpenFailed;
    bool written = file.write("\xFF\xFE", 2);
    LineBuffer lines(file);
    const NuFileDeal::WalkResult walked =
        pool.WalkRecords(StoreTexts::TaskOutput(), [&](QStringView number, QStringView info) {
            written = written && lines.Add(number, info);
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
    if (!lines.Flush() || !file.commit())
        return Result::WriteFailed;
    return Result::Written;
}
