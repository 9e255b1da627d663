/*
 * Turns the draw status into the rows of the winning-numbers list and into the comma-separated
 * text that is copied or exported. BuildRows gathers every listed level's pool indexes first,
 * reads them in one bulk call, then walks the levels again in the same order, so row k takes
 * record k. BuildText and WriteFile lay out the same lines. WriteFile streams them in pieces
 * through a SafeFileWriter with progress, while FileBytes puts a byte-order mark before a whole
 * text.
 */
#include "settings/WinningList.h"

#include "base/AppPaths.h"
#include "model/SafeFileWriter.h"
#include "model/TumoStatus.h"
#include "show/WinnersFileRule.h"
#include "store/ProgressMeter.h"
#include "store/StoreTexts.h"

#include <QDir>

#include <algorithm>
#include <vector>

QString WinningList::OtherLevelName() {
    return QStringLiteral("Other Winning numbers");
}

QString WinningList::CopiedText() {
    return QStringLiteral("The winning numbers is coped to the clipboard.");
}

QString WinningList::ClearQuestion() {
    return QStringLiteral("Are you sure?");
}

QString WinningList::TextFileFilter() {
    return QStringLiteral("Txt Files (*.txt);;All Files (*.*)");
}

QString WinningList::CaptionPrefix() {
    return QStringLiteral("Output winning numbers to a TXT file \"");
}

QString WinningList::CaptionSuffix() {
    return QStringLiteral("\" at the same time.");
}

namespace {

// Appends the level's first listed drawn indexes, in draw order.
void AddLevelIndexes(QList<quint32>& indexes, const GradeInfo& level, qsizetype listed) {
    for (qsizetype i = 0; i < listed; ++i)
        indexes.append(level.m_taken.ValueAt(i));
}

void AddLevelRows(QList<WinningList::Row>& rows, qsizetype count, const QString& name,
                  const QList<LoNuInfo>& numbers) {
    for (qsizetype i = 0; i < count; ++i) {
        // A drawn index that names no record any more shows empty texts.
        const qsizetype at = rows.size();
        const LoNuInfo number = at < numbers.size() ? numbers.at(at) : LoNuInfo();
        WinningList::Row row;
        row.serial = QString::number(at + 1);
        row.level = i == 0 ? name : QString();
        row.name = name;
        row.number = number.m_strNumber;
        row.info = WinningList::ShowLineBreaks(number.m_strInfo);
        rows.append(std::move(row));
    }
}

QString headerLine() {
    return QStringLiteral("SN.,Name,Number,Additional information\r\n");
}

// The lines of rows [from, to).
void appendLines(QString& text, const QList<WinningList::Row>& rows, qsizetype from, qsizetype to) {
    const QChar comma = QLatin1Char(',');
    for (qsizetype i = from; i < to; ++i) {
        const WinningList::Row& row = rows.at(i);
        text += row.serial;
        text += comma;
        text += row.name;
        text += comma;
        text += row.number;
        text += comma;
        text += row.info;
        text += QLatin1String("\r\n");
    }
}

void appendUtf16(QByteArray& bytes, const QString& text) {
    // UTF-16LE is the units as a little-endian host holds them.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

QList<WinningList::Row> WinningList::BuildRows(const TumoStatus& status, const Reader& read,
                                               const std::optional<PendingNumber>& pending) {
    // Adapts a one-at-a-time reader to the bulk form; a null Reader yields no records, so every
    // row shows an empty number and information.
    const BulkReader bulk = [&read](const QList<quint32>& indexes) {
        QList<LoNuInfo> numbers;
        if (!read)
            return numbers;
        numbers.reserve(indexes.size());
        for (quint32 index : indexes)
            numbers.append(read(index));
        return numbers;
    };
    return BuildRows(status, bulk, pending);
}

QList<WinningList::Row> WinningList::BuildRows(const TumoStatus& status, const BulkReader& read,
                                               const std::optional<PendingNumber>& pending) {
    const std::span<const GradeInfo> levels = status.Levels();
    // Clamped so a last grade beyond the stored levels never indexes past them; with no levels
    // last is -1 and both loops skip. Level 0 is the default level, listed after levels 1 to last.
    const qsizetype last = qMin<qsizetype>(status.LastGrade(), std::ssize(levels) - 1);
    const auto listed = [&](qsizetype i) {
        return WinnersFileRule::ListedCount(status, i, pending);
    };
    // Every level's indexes first, so that the pool is read once for the whole list.
    QList<quint32> indexes;
    for (qsizetype i = 1; i <= last; ++i)
        AddLevelIndexes(indexes, levels[i], listed(i));
    if (!levels.empty())
        AddLevelIndexes(indexes, levels[0], listed(0));
    // Without a reader the rows are still built, each with empty texts.
    const QList<LoNuInfo> numbers = read ? read(indexes) : QList<LoNuInfo>();

    QList<Row> rows;
    rows.reserve(indexes.size());
    for (qsizetype i = 1; i <= last; ++i)
        AddLevelRows(rows, listed(i), levels[i].m_base.ListedName(i), numbers);
    if (!levels.empty())
        AddLevelRows(rows, listed(0), OtherLevelName(), numbers);
    return rows;
}

QString WinningList::BuildText(const QList<Row>& rows) {
    QString text = headerLine();
    appendLines(text, rows, 0, rows.size());
    return text;
}

QString WinningList::ShowLineBreaks(const QString& info) {
    QString shown = info;
    // Only CR LF pairs are replaced; a lone CR or LF stays as it is.
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
}

QByteArray WinningList::FileBytes(const QString& text) {
    QByteArray bytes;
    // Two bytes for the mark plus two per UTF-16 unit.
    bytes.reserve(2 + text.size() * 2);
    bytes.append("\xFF\xFE", 2);
    appendUtf16(bytes, text);
    return bytes;
}

WinningList::WriteResult WinningList::WriteFile(const QList<Row>& rows, const QString& path,
                                                ProgressSink* progress) {
    // Rows per written piece and per progress step: 40000 rows go out as 16384, 16384 and 7232,
    // with progress at 40.96 and 81.92 percent and no step after the last piece.
    constexpr qsizetype kRowsPerPiece = 16384;
    SafeFileWriter file(path);
    if (!file.open())
        return WriteResult::NotCreated;
    ProgressMeter meter(progress, StoreTexts::TaskOutputWinners());
    std::vector<char16_t> units;
    const auto put = [&units](QStringView text) {
        units.insert(units.end(), text.utf16(), text.utf16() + text.size());
    };
    put(u"\uFEFF"); // FF FE in UTF-16LE
    put(headerLine());
    // An empty list still runs once: to is 0, so the mark and header are written and the loop
    // ends.
    for (qsizetype from = 0;; from += kRowsPerPiece) {
        const qsizetype to = std::min(rows.size(), from + kRowsPerPiece);
        // The lines of appendLines, without a string built for them.
        for (qsizetype i = from; i < to; ++i) {
            const Row& row = rows.at(i);
            put(row.serial);
            units.push_back(u',');
            put(row.name);
            units.push_back(u',');
            put(row.number);
            units.push_back(u',');
            put(row.info);
            put(u"\r\n");
        }
        if (!file.write(reinterpret_cast<const char*>(units.data()), qint64(units.size()) * 2))
            return WriteResult::WriteFailed;
        // The buffer holds only one piece's lines at a time.
        units.clear();
        if (to == rows.size())
            break;
        if (!meter.Step(float(to) * 100.0f / float(rows.size()))) {
            // The unfinished file is dropped through the writer before Stopped is returned.
            file.cancel();
            return WriteResult::Stopped;
        }
    }
    // A failed commit counts as a write failure, the same as a failed piece.
    return file.commit() ? WriteResult::Written : WriteResult::WriteFailed;
}

QString WinningList::CompleteOutputPath(const QString& stored) {
    return MakeAbsolutePath(stored);
}

QString WinningList::AutoOutputCaption(const QString& path) {
    return CaptionPrefix() + QDir::toNativeSeparators(path) + CaptionSuffix();
}
