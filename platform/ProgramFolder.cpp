/*
 * Resolves the program folder: a non-empty override from setProgramFolder, else the executable's
 * folder; programFile looks names up there through Files::findNoCase.
 */
#include "platform/ProgramFolder.h"

#include "platform/Database.h"

#include <QCoreApplication>

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    return overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overrideFolder();
}

void setProgramFolder(const QString& folder)
{
    overrideFolder() = folder;
}

QString programFile(const QString& name)
{
    return Files::findNoCase(programFolder(), name);
}
