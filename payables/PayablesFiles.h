#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// The postings of the payables window write three files at once: Others.mdb (the window's
// connection), General.mdb and Accsys.mdb. They run on the Others.mdb connection with the two
// others attached as the schemas below, so one transaction covers all three.
namespace PayablesFiles {

inline const QString Ledger = QStringLiteral("gl");
inline const QString Staging = QStringLiteral("accsys");

struct Paths {
    QString general; // General.mdb
    QString system;  // Accsys.mdb; empty when the posting does not need it
};

// Attaches the files, runs `work` and detaches them again whatever happened. `work` runs the
// transaction over the three files (the journal writer's).
Result<void> attached(QSqlDatabase othersDb, const Paths& paths,
                      const std::function<Result<void>(const QSqlDatabase&)>& work);

} // namespace PayablesFiles
