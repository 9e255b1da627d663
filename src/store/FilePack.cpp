/*
 * Builds and reads packs of files stored back to back as self-describing records. AddFile either
 * appends a record straight onto the existing pack or, between BeginWrite and EndWrite, writes it
 * into a SafeFileWriter that replaces the pack only on commit. Every reader starts from
 * readRecords, which walks and checks the whole pack before anything is used. ReadFiles and
 * FindContent then seek into the pack, and Extract stages every file through FolderReplacement so
 * the folder changes in one commit. Lengths are little-endian 32-bit values, and names pass
 * through AnsiCodec.
 */
#include "store/FilePack.h"

#include "base/AppPaths.h"
#include "model/AnsiCodec.h"
#include "model/Prompter.h"
#include "model/SafeFileWriter.h"
#include "store/FolderReplacement.h"
#include "store/StoreTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Only the first eight characters are the marker; the terminating null is never written.
constexpr char kMagic[] = "FilePack";
constexpr qint64 kMagicBytes = 8;
// Sixteen bytes come before the name, with the content length after it. A record with a 5-byte
// name and 100 bytes of content takes 16 + 5 + 4 + 100 = 125 bytes.
constexpr qint64 kHeadBytes = kMagicBytes + 4 + 4; // marker, tag, name length

// Stored names use backslashes; turning them into slashes lets Qt paths and the split in
// IsSafeName treat them as separators.
QString toNative(QString name) {
    return name.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void appendU32(QByteArray& out, quint32 v) {
    char bytes[4];
    qToLittleEndian<quint32>(v, bytes);
    out.append(bytes, 4);
}

// Copies exactly `bytes` bytes of the source on in pieces, so that a pool of millions of numbers
// never sits in memory whole; a source that ends early or fails to read is an error.
bool copyContent(QFile& source, qint64 bytes,
                 const std::function<bool(const QByteArray& chunk)>& write) {
    // Reading one MiB at a time keeps memory use bounded, whatever the file's size.
    constexpr qint64 kChunkBytes = 1 << 20;
    for (qint64 left = bytes; left > 0;) {
        const QByteArray chunk = source.read(std::min(left, kChunkBytes));
        // An empty read before every byte has arrived means the source ended early or failed; a
        // refused write also stops the copy.
        if (chunk.isEmpty() || !write(chunk))
            return false;
        left -= chunk.size();
    }
    // A read error seen only after the last piece still fails the copy.
    return source.error() == QFileDevice::NoError;
}

bool readU32(QFile& file, quint32& v) {
    char bytes[4];
    // A short read leaves v untouched and reports false.
    if (file.read(bytes, 4) != 4)
        return false;
    v = qFromLittleEndian<quint32>(bytes);
    return true;
}

} // namespace

FilePack::FilePack(const QString& path) : m_strPath(path) {}

FilePack::~FilePack() = default;

bool FilePack::BeginWrite() {
    m_pWriter = std::make_unique<SafeFileWriter>(m_strPath);
    // On failure no writer remains, so EndWrite answers false and AddFile appends to the pack in
    // place.
    if (!m_pWriter->open()) {
        m_pWriter.reset();
        return false;
    }
    return true;
}

bool FilePack::EndWrite() {
    if (!m_pWriter)
        return false;
    // The writer is released whether or not the commit succeeded, so later AddFile calls write in
    // place.
    const bool ok = m_pWriter->commit();
    m_pWriter.reset();
    return ok;
}

qint32 FilePack::Open(const QString& path, quint32 tag, int mode) {
    // Other modes keep an existing file, so new records go after the ones already there. On -3 the
    // path and tag stay as they were.
    if (mode == kModeCreate && QFileInfo::exists(path) && !QFile::remove(path))
        return -3;
    m_strPath = path;
    m_dwTag = tag;
    return 1;
}

bool FilePack::AddFile(const QString& sourcePath, const QString& storedName) {
    // A pack constructed without a path and never opened has nothing to write to.
    if (m_strPath.isEmpty())
        return false;
    const QString name = storedName.isEmpty() ? GetFileNameOfPath(sourcePath) : storedName;
    const QByteArray nameBytes = AnsiCodec::fromUnicode(name);
    // An empty encoding is refused, just as readRecords refuses a zero name length; 4095 bytes is
    // the most that either side accepts.
    if (nameBytes.isEmpty() || nameBytes.size() > kMaxNameBytes)
        return false;
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The length field is 32 bits wide: a larger file would be stored cut and spoil the records
    // after it.
    const qint64 contentBytes = source.size();
    if (contentBytes > qint64(0xFFFFFFFFu))
        return false;

    // The head carries the content length taken before copying, and copyContent then insists on
    // exactly that many bytes.
    QByteArray head(kMagic, kMagicBytes);
    appendU32(head, m_dwTag);
    appendU32(head, quint32(nameBytes.size()));
    head.append(nameBytes);
    appendU32(head, quint32(contentBytes));

    if (m_pWriter) {
        if (!m_pWriter->write(head))
            return false;
        if (copyContent(source, contentBytes,
                        [this](const QByteArray& chunk) { return m_pWriter->write(chunk); }))
            return true;
        // Half a record is in the new pack: it must never replace the old one.
        m_pWriter->cancel();
        return false;
    }
    QFile pack(m_strPath);
    // Opening with ReadWrite creates the pack when it does not exist yet.
    if (!pack.open(QIODevice::ReadWrite))
        return false;
    const qint64 before = pack.size();
    const bool ok = pack.seek(before) && pack.write(head) == head.size() &&
                    copyContent(source, contentBytes,
                                [&pack](const QByteArray& chunk) {
                                    return pack.write(chunk) == chunk.size();
                                }) &&
                    pack.flush();
    if (!ok)
        pack.resize(before);
    return ok;
}

bool FilePack::IsSafeName(const QString& name) {
    // A colon anywhere is refused, which covers drive letters.
    if (name.isEmpty() || name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = toNative(name).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        // A '..' part is refused in any position, while '.' and empty parts in the middle are
        // allowed. For example, 'a\..\b' fails and 'a\.\b' passes.
        if (part == QLatin1String(".."))
            return false;
    }
    // The last part must be a real file name: 'dir\' ends in an empty part and fails.
    return !parts.last().isEmpty() && parts.last() != QLatin1String(".");
}

bool FilePack::readRecords(QList<Record>& records, bool& bad, const NameMap& mapName) const {
    // The method returns false only when the pack cannot be opened. bad is set at the start of
    // each record and cleared only when that record passes every check, so any early return leaves
    // it true. An empty pack gives no records and leaves bad false.
    bad = false;
    QFile pack(m_strPath);
    if (!pack.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = pack.size();
    qint64 pos = 0;
    while (pos < size) {
        bad = true;
        // Trailing bytes too few to hold a head make the pack bad instead of ending the walk.
        if (size - pos < kHeadBytes)
            return true;
        const QByteArray magic = pack.read(kMagicBytes);
        quint32 tag = 0, nameBytes = 0, contentBytes = 0;
        if (magic != QByteArrayView(kMagic, kMagicBytes) || !readU32(pack, tag) ||
            !readU32(pack, nameBytes) || nameBytes == 0 || nameBytes > kMaxNameBytes ||
            size - pos - kHeadBytes < qint64(nameBytes) + 4)
            return true;
        Record r;
        r.name = AnsiCodec::toUnicode(pack.read(nameBytes));
        // The name is checked before and after mapping, so an unsafe stored name is refused and a
        // map cannot turn a safe name into an unsafe one.
        if (!IsSafeName(r.name))
            return true;
        if (mapName) {
            r.name = mapName(r.name);
            if (r.name.isEmpty() || !IsSafeName(r.name))
                return true;
        }
        if (!readU32(pack, contentBytes))
            return true;
        // For a record at offset 0 with a 5-byte name, the content starts at 16 + 5 + 4 = 25.
        r.contentOffset = pos + kHeadBytes + nameBytes + 4;
        r.contentBytes = contentBytes;
        if (size - r.contentOffset < r.contentBytes)
            return true;
        records.append(r);
        pos = r.contentOffset + r.contentBytes;
        if (!pack.seek(pos))
            return true;
        bad = false;
    }
    return true;
}

bool FilePack::ReadFiles(const std::function<bool(const QString&)>& wanted, Contents& contents,
                         bool& bad, const NameMap& mapName) const {
    QList<Record> records;
    // A bad pack yields nothing, not even from the records that parsed before the fault.
    if (!readRecords(records, bad, mapName) || bad)
        return false;
    QFile pack(m_strPath);
    if (!pack.open(QIODevice::ReadOnly))
        return false;
    for (const Record& r : records) {
        if (!wanted(r.name))
            continue;
        if (!pack.seek(r.contentOffset))
            return false;
        // The whole content of each wanted file is held in memory.
        QByteArray content = pack.read(r.contentBytes);
        if (content.size() != r.contentBytes)
            return false;
        // insert replaces an earlier entry, so when two records share a name the later one's
        // content remains.
        contents.insert(r.name, content);
    }
    return true;
}

bool FilePack::FindContent(const QString& name, qint64& offset, qint64& bytes,
                           const NameMap& mapName) const {
    QList<Record> records;
    bool bad = false;
    if (!readRecords(records, bad, mapName) || bad)
        return false;
    // Walking backward finds the later of two records with the same name first.
    for (auto it = records.crbegin(); it != records.crend(); ++it) {
        if (it->name == name) {
            offset = it->contentOffset;
            bytes = it->contentBytes;
            return true;
        }
    }
    return false;
}

bool FilePack::Extract(const QString& folder, Prompter* prompter, const NameMap& mapName,
                       const Contents& replaced, const QStringList& removed) {
    QList<Record> records;
    bool bad = false;
    // A pack that cannot be opened returns false without a message.
    if (!readRecords(records, bad, mapName))
        return false;
    if (bad) {
        if (prompter)
            prompter->Message(StoreTexts::BadPack(), Prompter::Icon::Warning);
        return false;
    }
    QFile pack(m_strPath);
    if (!pack.open(QIODevice::ReadOnly))
        return false;
    QStringList failed;
    auto report = [&] {
        if (prompter)
            prompter->Message(StoreTexts::FilesNotRestored() + QLatin1Char('\n') +
                                  failed.join(QLatin1Char('\n')),
                              Prompter::Icon::Warning);
        return false;
    };

    // Every file is first written whole beside its place; only then are the old files replaced,
    // all of them as one step (see FolderReplacement).
    FolderReplacement swap(folder);
    if (!swap.Begin()) {
        failed << swap.ErrorString();
        return report();
    }
    for (const Record& r : records) {
        // Each file goes to its staged path, not over the old file.
        QFile out(swap.Stage(toNative(r.name)));
        bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const auto given = replaced.constFind(r.name);
        // replaced is keyed by the extracted name, after mapping.
        if (given != replaced.cend()) {
            ok = ok && out.write(*given) == given->size();
        } else {
            ok = ok && pack.seek(r.contentOffset);
            for (qint64 left = r.contentBytes; ok && left > 0;) {
                const QByteArray chunk = pack.read(std::min<qint64>(left, 1 << 20));
                // An empty chunk means the pack ended or failed before the record's full length
                // was copied.
                ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
                left -= chunk.size();
            }
        }
        ok = ok && out.flush();
        out.close();
        // The error check after close also catches a failure that happened while the file was
        // flushed and closed.
        if (!ok || out.error() != QFileDevice::NoError)
            failed << r.name;
    }
    if (!failed.isEmpty()) {
        // A single failed file drops every staged file, leaving the folder as it was.
        swap.Drop();
        return report();
    }
    // Removals join the swap only after every file was staged, so they happen in the same commit
    // or not at all.
    for (const QString& name : removed)
        swap.Remove(toNative(name));
    // Commit fills failed with whatever could not be put in place, and report shows that list.
    if (!swap.Commit(failed))
        return report();
    return true;
}

bool FilePack::CreateFolderRecursive(const QString& folder) {
    QString path = toNative(folder);
    // A trailing slash is cut, except on a lone '/'.
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty() || QFileInfo::exists(path))
        return false;
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    // The parent's result is ignored because it is false when the parent already exists. For
    // example, 'a/b/c' makes 'a', then 'a/b', then 'a/b/c'. Requiring cut > 0 keeps '/x' from
    // recursing into an empty name.
    if (cut > 0)
        CreateFolderRecursive(path.left(cut));
    return QDir().mkdir(path);
}
