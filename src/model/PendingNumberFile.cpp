/*
 * Stores and reads back the pending reveal and landing of a restart as a small INI file in the
 * folder. Encode writes a section for each part present. Decode reads all integers into one
 * lower-cased key set through IniIntegers; DecodeReveal and DecodeLanding then each pick their own
 * keys and check them separately, so either part may be absent or rejected without affecting the
 * other.
 */
#include "model/PendingNumberFile.h"

#include "model/IniIntegers.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <initializer_list>

namespace {

// Presence is checked apart from value, since QHash::value gives 0 for a missing key and 0 is a
// valid level or index.
bool HasAll(const QHash<QByteArray, qint32>& values, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (!values.contains(key))
            return false;
    return true;
}

// One "Key=value" line with a CRLF end, e.g. Line("Level", 3) gives "Level=3\r\n".
QByteArray Line(const char* key, qint32 value) {
    return QByteArray(key) + '=' + QByteArray::number(value) + "\r\n";
}

// No screen has more slots than this; a record beyond it was not written by the program.
constexpr qint32 kMaxSlots = 4096;

} // namespace

QString PendingNumberFile::PathIn(const QString& folder) {
    return QDir(folder).filePath(FileName());
}

PendingRecord PendingNumberFile::Read(const QString& folder) {
    QFile file(PathIn(folder));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return {};
    return Decode(file.read(kMaxBytes));
}

QByteArray PendingNumberFile::Encode(const PendingRecord& record) {
    QByteArray bytes;
    if (const std::optional<PendingNumber>& pending = record.reveal)
        bytes += "[Pending]\r\n" + Line("Level", pending->level) + Line("Index", pending->index) +
                 Line("Remaining", pending->remaining) + Line("Positions", pending->positions);
    // Keys of their own: the records read as one set of keys whatever the sections.
    if (const std::optional<PendingLanding>& landing = record.landing)
        bytes += "[Landing]\r\n" + Line("LandingLevel", landing->level) +
                 Line("LandingIndex", landing->index) + Line("LandingShown", landing->shown) +
                 Line("LandingStep", landing->step) + Line("LandingFirstSlot", landing->firstSlot);
    // Empty when neither part is present, which Decode reads back as an empty record.
    return bytes;
}

PendingRecord PendingNumberFile::Decode(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > kMaxBytes)
        return {};
    const QHash<QByteArray, qint32> values = IniIntegers::Read(bytes);
    return PendingRecord{DecodeReveal(values), DecodeLanding(values)};
}

std::optional<PendingNumber>
PendingNumberFile::DecodeReveal(const QHash<QByteArray, qint32>& values) {
    if (!HasAll(values, {"level", "index", "remaining", "positions"}))
        return std::nullopt;
    PendingNumber pending;
    pending.level = values.value("level");
    pending.index = values.value("index");
    pending.remaining = values.value("remaining");
    pending.positions = values.value("positions");
    // Remaining must leave at least one character already shown: with positions 6, remaining runs
    // 1 to 5.
    if (pending.level < 0 || pending.index < 0 || pending.positions < 2 || pending.remaining < 1 ||
        pending.remaining >= pending.positions)
        return std::nullopt;
    return pending;
}

std::optional<PendingLanding>
PendingNumberFile::DecodeLanding(const QHash<QByteArray, qint32>& values) {
    if (!HasAll(values, {"landinglevel", "landingindex", "landingshown", "landingstep",
                         "landingfirstslot"}))
        return std::nullopt;
    PendingLanding landing;
    landing.level = values.value("landinglevel");
    landing.index = values.value("landingindex");
    landing.shown = values.value("landingshown");
    landing.step = values.value("landingstep");
    landing.firstSlot = values.value("landingfirstslot");
    // firstSlot is bounded by subtracting shown from kMaxSlots, which cannot overflow since shown
    // is at most kMaxSlots; e.g. shown 3 allows firstSlot up to 4093.
    if (landing.level < 0 || landing.index < 0 || landing.shown < 1 || landing.shown > kMaxSlots ||
        landing.step < 1 || landing.step > landing.shown || landing.firstSlot < 0 ||
        landing.firstSlot > kMaxSlots - landing.shown)
        return std::nullopt;
    return landing;
}
