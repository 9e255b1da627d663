#pragma once

#include "BenchFailures.h"
#include "base/AppPaths.h"
#include "model/TumoStatus.h"
#include "store/NuFileDeal.h"

#include <QFile>
#include <QString>
#include <QStringList>

// Makes `folder` the program folder with a pool of the numbers `first` to `last`, its summary in
// `status`, as a show that generated them has it. The pool stays open. False, said, when the pool
// could not be made whole.
inline bool FillBenchPool(const QString& folder, TumoStatus& status, NuFileDeal& pool,
                          quint32 first, quint32 last) {
    SetAppFolder(folder);
    status.m_strDataFolder = folder;
    status.LoadAll();
    pool.m_strFolder = folder;
    pool.m_pStatus = &status;
    if (!BenchCheck(pool.OpenStore() >= 0, QStringLiteral("the pool files in %1").arg(folder)))
        return false;
    pool.Clear();
    const quint32 wanted = last - first + 1;
    if (!BenchCheck(
            pool.CreateContinuousNumbers(first, last) == 1 && pool.GetCount() == wanted,
            QStringLiteral("a pool of %1 numbers holds %2").arg(wanted).arg(pool.GetCount())))
        return false;
    pool.AnalyseInto(status.m_nuBase);
    return BenchCheck(quint32(status.m_nuBase.m_nCount) == wanted,
                      QStringLiteral("the analysis of a pool of %1 numbers counts %2")
                          .arg(wanted)
                          .arg(status.m_nuBase.m_nCount));
}

// Copies the default media of a program folder (the build folder) into another; false, said, when
// the symbol movie is not there after.
inline bool CopyDefaultMedia(const QString& from, const QString& to) {
    const QStringList media = {"defsym.swf",     "DefSym.swf",       "DefBg.swf",
                               "DefBan.swf",     "DefBBSkin.bmp",    "DefBBBg.jpg",
                               "defBKSound.wav", "defStopSound.wav", "defBBSound.wav"};
    for (const QString& name : media) {
        if (QFile::exists(from + '/' + name) && !QFile::copy(from + '/' + name, to + '/' + name))
            return BenchCheck(false, QStringLiteral("the copy of %1 from %2").arg(name, from));
    }
    return BenchCheck(QFile::exists(to + QStringLiteral("/defsym.swf")),
                      QStringLiteral("no default media in %1").arg(from));
}

// The process's resident memory in kB: now, and its peak since the last reset.
inline long statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

inline bool resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}
