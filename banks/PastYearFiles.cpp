#include "banks/PastYearFiles.h"

#include "banks/BanksMessages.h"
#include "platform/Database.h"

#include <QDir>
#include <QFileInfo>

namespace PastYearFiles {

int proposedYear(QDate fiscalStart)
{
    return fiscalStart.year() - 1;
}

QString proposedFolder(const QString& dataFolder, const QString& yearText)
{
    return QDir(dataFolder).filePath(yearText);
}

Result<int> checkYear(const QString& text)
{
    bool ok = false;
    const int year = text.trimmed().toShort(&ok);
    if (!ok || year < 1000 || year > 3000)
        return stringError(ErrorKind::InvalidInput, BanksText::InvalidYear);
    return year;
}

Result<Figures> read(const QString& folder, const QString& account, QDate fiscalStart, int pastYear)
{
    const QString path = Files::findNoCase(folder, "General.mdb");
    if (folder.trimmed().isEmpty())
        return Error::fromText(QString("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
    if (const QString missing = Db::notAFileText(path); !missing.isEmpty())
        return Error::fromText(missing);
    static const QString connection = QStringLiteral("BanksPastYear");
    Result<Figures> result = Error::fromText("");
    {
        auto db = Db::open(path, connection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        Figures figures;
        auto opening = Db::scalar(
            db.value(), "SELECT Opening FROM Bank WHERE [Account Number] = ? ORDER BY rowid", {account});
        if (!opening) {
            result = opening.error();
        } else {
            figures.opening = Currency::fromVariant(opening.value());
            const QDate pastStart = fiscalStart.addYears(pastYear - fiscalStart.year());
            auto sums = BankReports::yearSums(db.value(), account, pastStart);
            if (!sums)
                result = sums.error();
            else {
                figures.sums = sums.value();
                result = figures;
            }
        }
    }
    Db::close(connection);
    return result;
}

} // namespace PastYearFiles
