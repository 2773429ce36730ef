#include "utilities/BackupCopy.h"

#include "utilities/BackupFile.h"
#include "utilities/CheckedFile.h"
#include "utilities/FilePaths.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BackupCopy {
namespace {

Error refusal(MessageNumber number, QString detail = {})
{
    return Error{ErrorKind::Conflict, number, {}, std::move(detail)};
}

} // namespace

bool hasRoom(const QString& backup, const QString& folder)
{
    const qint64 size = QFileInfo(backup).size();
    const QFileInfo existing(FilePaths::inFolder(folder, FilePaths::fileName(backup)));
    const qint64 replaced = existing.isFile() ? existing.size() : 0;
    const qint64 free = Volumes::freeBytes(folder);
    return free >= 0 && free + replaced > size;
}

Result<void> copy(const QString& backup, const QString& folder)
{
    const QFileInfo dir(folder);
    if (!dir.isDir())
        return refusal(UtilitiesText::PathMissing, folder);
    if (!dir.isWritable())
        return Error::fromText(
            QString("The folder %1 cannot be written: it is read-only or you may not write "
                    "in it. Choose another folder or check your rights on it, then try "
                    "again.")
                .arg("'" + QDir::toNativeSeparators(folder) + "'"));
    if (!hasRoom(backup, folder))
        return refusal(UtilitiesText::NotSufficientSpace, folder);
    const QString target = FilePaths::inFolder(folder, FilePaths::fileName(backup));
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(backup).absoluteFilePath())
        return {};
    const QString part = target + ".part";
    // The backup in the data folder is read back whole first: a damaged one replaces nothing.
    auto expected = BackupFile::content(backup);
    if (!expected)
        return expected.error();
    if (auto copied = CheckedFile::copy(backup, part, target); !copied) {
        QFile::remove(part);
        if (CheckedFile::isNoRoom(copied.error()))
            return refusal(UtilitiesText::NotSufficientSpace, folder);
        if (QFileInfo(target).fileName().size() > 255)
            return refusal(UtilitiesText::NameIllegal, copied.error().detail);
        // Any other failure of the copy is told in its own words.
        return Error::fromText(
            QString("%1 cannot be copied to %2: %3")
                .arg(QDir::toNativeSeparators(backup), QDir::toNativeSeparators(folder),
                     copied.error().detail.isEmpty() ? copied.error().message() : copied.error().detail));
    }
    // The copy is read back whole too, and replaces the destination's file only when it gives
    // back what the backup does.
    auto copiedContent = BackupFile::content(part);
    if (!copiedContent || !(copiedContent.value() == expected.value())) {
        QFile::remove(part);
        return Error::fromText(QString("The copy of %1 in %2 does not read back as it was written; the "
                                       "file there was left as it was.")
                                   .arg(FilePaths::fileName(backup), QDir::toNativeSeparators(folder)));
    }
    QString reason;
    const FilePaths::Placing placed = FilePaths::putInPlace(part, target, &reason);
    if (placed == FilePaths::Placing::Done)
        return {};
    QFile::remove(part);
    if (placed == FilePaths::Placing::NotSynced)
        return refusal(UtilitiesText::DriveOpen, target);
    // A file of that name that is there and cannot be replaced is held open (or is a folder).
    return refusal(QFileInfo::exists(target) ? UtilitiesText::CannotCopyOpen : UtilitiesText::NameIllegal,
                   reason);
}

} // namespace BackupCopy
