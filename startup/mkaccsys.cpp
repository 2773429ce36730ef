// Build tool: makes the installed system database from its schema file, then runs the program's
// upgrade steps of that file on it, so the installed file is at the latest version.
// Usage: mkaccsys <schema.sql> <Accsys.mdb>
// The file is written beside the target under a temporary name and renamed over it when complete.

#include "startup/SystemSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace {

// Statements end with a semicolon at the end of a line; lines starting with "--" are comments.
QStringList statements(const QString& script)
{
    QStringList result;
    QString current;
    for (const QString& line : script.split('\n')) {
        if (line.trimmed().startsWith("--"))
            continue;
        current += line + '\n';
        if (line.trimmed().endsWith(';')) {
            result << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

int fail(const QString& text)
{
    std::fprintf(stderr, "mkaccsys: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail("usage: mkaccsys <schema.sql> <Accsys.mdb>");
    QFile schema(args[1]);
    if (!schema.open(QIODevice::ReadOnly))
        return fail("cannot read " + args[1]);
    const QString target = args[2];
    const QString temporary = target + ".new";
    QFile::remove(temporary);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "build");
        db.setDatabaseName(temporary);
        if (!db.open())
            return fail(db.lastError().text());
        QSqlQuery q(db);
        q.exec("PRAGMA journal_mode = DELETE");
        for (const QString& statement : statements(QString::fromUtf8(schema.readAll()))) {
            if (!q.exec(statement))
                return fail(q.lastError().text() + "\n" + statement);
        }
        q.finish();
        if (auto upgraded = UpgradeDatabase(db, SystemSchema(), target); !upgraded)
            return fail(upgraded.error().message());
        db.close();
    }
    QSqlDatabase::removeDatabase("build");
    QFile::remove(target);
    if (!QFile::rename(temporary, target))
        return fail("cannot write " + target);
    return 0;
}
