#include "settings/NumberOutput.h"

#include "model/SafeFileWriter.h"
#include "settings/NumberPageText.h"
#include "store/NuFileDeal.h"
#include "store/StoreTexts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr qsizetype kFlushUnits = qsizetype{1} << 19; // 1 MiB

// Numbers and their information are a few units long: copied here in words, without a call into
// the C library per field. Its wide-register copies and the plain SSE code around them take a
// costly state switch each time on some processors, which made a record cost several times its
// bytes.
char16_t* copyShort(QStringView text, char16_t* out) {
    const char* in = reinterpret_cast<const char*>(text.utf16());
    char* to = reinterpret_cast<char*>(out);
    const qsizetype bytes = text.size() * 2;
    qsizetype i = 0;
    for (; i + 8 <= bytes; i += 8) {
        quint64 word;
        std::memcpy(&word, in + i, 8);
        std::memcpy(to + i, &word, 8);
    }
    if (i + 4 <= bytes) {
        quint32 pair;
        std::memcpy(&pair, in + i, 4);
        std::memcpy(to + i, &pair, 4);
        i += 4;
    }
    if (i < bytes)
        out[i / 2] = text.utf16()[i / 2];
    return out + text.size();
}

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
        out = copyShort(number, out);
        *out++ = u',';
        char16_t* const infoOut = out;
        out = copyShort(info, out);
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
