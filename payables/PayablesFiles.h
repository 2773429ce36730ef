#pragma once

#include "platform/Database.h"

#include <QList>
#include <QString>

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

// The files to attach and the schemas they are attached as, for JournalWriter::postAttached.
QList<Db::AttachedFile> files(const Paths& paths);

} // namespace PayablesFiles
