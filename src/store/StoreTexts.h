/*
 * Each text is built afresh by an inline function that returns a QStringLiteral, so no state is
 * shared between callers. Three of them fill in what the caller passes: LinesRefused and
 * NothingStored take a count, and UnfinishedRestoreKept takes a list of places. The rest are fixed
 * sentences, shown as they stand.
 */
#pragma once

#include <QString>
#include <QStringList>

// The texts the pool, the packs and the backup show to the operator.
namespace StoreTexts {

// These three labels end in a colon and hold no file name of their own.
inline QString DataFile() {
    return QStringLiteral("dataFile:");
}
inline QString IndexFile() {
    return QStringLiteral("indexFile:");
}
inline QString DataTFile() {
    return QStringLiteral("dataTFile:");
}
inline QString Damaged() {
    return QStringLiteral(
        "The data of the software is damaged, please restart the programe to continue.");
}
inline QString TooMany() {
    return QStringLiteral("The number is too many to manage!");
}
inline QString OpenFileError() {
    return QStringLiteral("Open File Error!");
}
inline QString LineTooLong() {
    return QStringLiteral("The line of the dataFile is too long!");
}
inline QString WriteError() {
    return QStringLiteral("Write Error!");
}
// CheckAndTell shows this only when a pack reads as Bad and a prompter is given. A Missing pack
// shows nothing.
inline QString BadPack() {
    return QStringLiteral("Bad pack file!");
}
inline QString CannotStore() {
    return QStringLiteral("The number or its information cannot be stored: it is too long or "
                          "holds a character that the number file reserves.");
}
// arg puts the count where %1 stands, so a count of 3 reads "3 line(s) of the file could not be
// stored: …".
inline QString LinesRefused(qint64 count) {
    return QStringLiteral("%1 line(s) of the file could not be stored: too long, or holding a "
                          "character that the number file reserves.")
        .arg(count);
}
inline QString NothingStored(qint64 lines) {
    return QStringLiteral("No number could be stored, so the numbers stay as they were: %1 "
                          "line(s) of the file could not be stored.")
        .arg(lines);
}
inline QString FilesNotPacked() {
    return QStringLiteral("These files could not be read and are missing from the scheme pack:");
}
// RestoreScheme shows this only after the pack's files are extracted, and only when
// ResetForeignOutputPaths changed at least one path.
inline QString OutputPathsReset() {
    return QStringLiteral("The scheme wrote the winning numbers outside the program folder: they "
                          "go to WinningNumbers.txt in the program folder instead.");
}
inline QString FilesNotRestored() {
    return QStringLiteral("These files of the scheme pack could not be written:");
}
// The kept places follow the closing newline, one per line. RecoverSchemeFiles calls this only
// when the list is not empty.
inline QString UnfinishedRestoreKept(const QStringList& kept) {
    return QStringLiteral("A Load Scheme that was cut off left files that cannot be sorted out. "
                          "Check the scheme, and load it again if need be; what that Load "
                          "Scheme left is kept in:\n") +
           kept.join(QLatin1Char('\n'));
}

// Task texts of the progress window.
inline QString TaskRange() {
    return QStringLiteral("Generate the continus numbers.");
}
inline QString TaskIndex() {
    return QStringLiteral("Generate the index.");
}
inline QString TaskAnalyse() {
    return QStringLiteral("analyse the number bits and chars.");
}
inline QString TaskImport() {
    return QStringLiteral("Import from a file.");
}
inline QString TaskOutput() {
    return QStringLiteral("Output the numbers to a file.");
}
inline QString TaskOutputWinners() {
    return QStringLiteral("Output the winning numbers to a file.");
}

} // namespace StoreTexts
