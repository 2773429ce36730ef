#pragma once

#include "platform/Result.h"
#include "platform/UserRights.h"

#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The process-wide state that every window reads.

// The data folder of General.mdb and Others.mdb, without a trailing separator.
extern QString DataLocation;
// The program that opens the note file.
extern QString TextEditor;

inline const QChar QuoteChar = QChar(34);
inline const QChar CrChar = QChar(13);
inline const QChar TabChar = QChar(9);
// The file names of the two data databases in the data folder.
inline const QString GeneralDbName = QStringLiteral("General.mdb");
inline const QString OthersDbName = QStringLiteral("Others.mdb");
inline const QString SystemDbName = QStringLiteral("Accsys.mdb");

// The connection name of the system database, open for the whole run.
inline const QString SystemDbConnection = QStringLiteral("SystemDb");
// That connection, on the program's main thread; on any other thread no connection (not open).
QSqlDatabase SystemDb();

// The data databases' paths: the file in the data folder, found in any letter case.
QString GeneralDbPath();
QString OthersDbPath();
// The system database's path in the program folder.
QString SystemDbPath();

// The one row of the system database's System table. Each read fetches the stored value,
// so what one window saves the next one reads.
class SystemRecord {
public:
    // The stored value of a column; a missing row or column gives an invalid value.
    QVariant value(const QString& column) const;
    // The value as text; no value gives the empty text.
    QString text(const QString& column) const;
    // A Yes/No column tested against Yes; no value is No.
    bool isYes(const QString& column) const;
    // Writes the given columns of the row in one statement.
    Result<void> update(const QVariantMap& values);
    // Whether the table has its row (start-up fails without one).
    Result<void> check() const;
};

SystemRecord& SystemRs();
