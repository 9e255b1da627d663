/*
 * Maps the layout screen file to its pack record name and adds that file to a pack when the folder
 * has one.
 */
#include "store/LayoutScreenRecord.h"

#include "model/LayoutScreenFile.h"
#include "store/FilePack.h"

#include <QFileInfo>

QString LayoutScreenRecord::Name() {
    return LayoutScreenFile::FileName();
}

QString LayoutScreenRecord::ExtractedName(const QString& storedName) {
    return storedName.compare(Name(), Qt::CaseInsensitive) == 0 ? Name() : QString();
}

bool LayoutScreenRecord::Add(FilePack& pack, const QString& folder) {
    const QString path = LayoutScreenFile::PathIn(folder);
    // A folder without the file has no record to add, and that counts as success.
    if (!QFileInfo(path).isFile())
        return true;
    return pack.AddFile(path, Name());
}
