/*
 * Reads and writes the fiscal year on the books' settings row and in the program's system
 * settings, and brings the two into line. settleWithBooks reads the books file; when the books
 * carry a year, follow sets the program to it and returns the text to show. When they carry none
 * and the program has one, UnmarkedBooks::settle either returns a question or lets the books be
 * marked at once with the program's year. A question is resolved later by answer, which is the
 * only step that then writes. Each successful setProgram queues a call to every listener whose
 * context still exists.
 */
#include "startup/FiscalYear.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "resources/StringTable.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/UnmarkedBooks.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QSqlRecord>
#include <QVector>

namespace FiscalYears {
namespace {

// ofBooksFile and markBooksFile each open their connection for a single call and close it before
// returning.
const QString ReadConnection = QStringLiteral("BooksYearRead");
const QString WriteConnection = QStringLiteral("BooksYearWrite");

// A missing or unreadable date, or an end before the start, gives no year rather than an error.
std::optional<FiscalYear> yearOf(const QVariant& start, const QVariant& end)
{
    const FiscalYear year{DateText::fromStored(start), DateText::fromStored(end)};
    if (!year.isValid())
        return std::nullopt;
    return year;
}

// Qualifies `System` by schema, so the settings row of an attached file can be read or written on
// the caller's connection.
QString settingsRow(const QString& schema)
{
    return Db::bracket(schema) + ".[System]";
}

struct Listener {
    QPointer<QObject> context;
    std::function<void()> listener;
};

QVector<Listener>& listeners()
{
    static QVector<Listener> l;
    return l;
}

// The windows follow once the command that set the year has ended: the year may be set in the
// middle of a print, whose report must not change under it.
void tellListeners()
{
    auto& all = listeners();
    // Listeners of destroyed windows are dropped here, so the list does not keep growing as
    // windows close.
    all.removeIf([](const Listener& l) { return l.context.isNull(); });
    // A queued call is posted to the context's event loop, so it runs only after the current
    // command has returned.
    for (const Listener& l : all)
        QMetaObject::invokeMethod(l.context.data(), l.listener, Qt::QueuedConnection);
}

} // namespace

QDate latestEnd(const QDate& start)
{
    // For a start of 7/1/2026: plus 18 months gives 1/1/2028, and one day back gives 12/31/2027.
    return start.addMonths(LongestMonths).addDays(-1);
}

bool tooLong(const FiscalYear& year)
{
    // An end on latestEnd itself is allowed; a year ending one day later is too long.
    return year.end > latestEnd(year.start);
}

QString noYearText()
{
    return QString("The books have no fiscal year: enter its %1 and %2 in the %3.")
        .arg(LoadResString(135), LoadResString(136), LoadResString(125));
}

QString tooLongText(const FiscalYear& year)
{
    return QString("The fiscal year %1 is longer than %2 months: correct its %3 in the %4.")
        .arg(shown(year))
        .arg(LongestMonths)
        .arg(LoadResString(136), LoadResString(125));
}

QString shown(const FiscalYear& year)
{
    return DateText::formatShort(year.start) + " - " + DateText::formatShort(year.end);
}

bool withoutSettings()
{
    return !SystemDb().isOpen();
}

std::optional<FiscalYear> program()
{
    if (withoutSettings())
        return std::nullopt;
    return yearOf(SystemRs().value("Fiscal Start"), SystemRs().value("Fiscal End"));
}

Result<void> setProgram(const FiscalYear& year)
{
    auto set = SystemRs().update(
        {{"Fiscal Start", DateText::toStored(year.start)}, {"Fiscal End", DateText::toStored(year.end)}});
    // Listeners are told only when the update succeeded.
    if (set)
        tellListeners();
    return set;
}

void onProgramYearSet(QObject* context, std::function<void()> listener)
{
    listeners().push_back({context, std::move(listener)});
}

Result<std::optional<FiscalYear>> ofBooks(const QSqlDatabase& db, const QString& schema)
{
    // The first row by rowid is the same row that markBooks updates through min(rowid).
    auto row = Db::read(db, "SELECT * FROM " + settingsRow(schema) + " ORDER BY rowid LIMIT 1");
    if (!row)
        return row.error();
    // A file the upgrade has not reached yet lacks the columns.
    const QSqlRecord columns = row.value().record();
    // A table with no row, or without the columns, means no year rather than an error.
    if (!row.value().next() || columns.indexOf("Fiscal Start") < 0 || columns.indexOf("Fiscal End") < 0)
        return std::optional<FiscalYear>();
    return yearOf(row.value().value("Fiscal Start"), row.value().value("Fiscal End"));
}

Result<void> markBooks(const QSqlDatabase& db, const QString& schema, const FiscalYear& year)
{
    const QString table = settingsRow(schema);
    auto r = Db::exec(db,
                      "UPDATE " + table + " SET [Fiscal Start] = ?, [Fiscal End] = ? "
                                          "WHERE rowid = (SELECT min(rowid) FROM " + table + ")",
                      {DateText::toStored(year.start), DateText::toStored(year.end)});
    if (!r)
        return r.error();
    return {};
}

Result<std::optional<FiscalYear>> ofBooksFile(const QString& general)
{
    Result<std::optional<FiscalYear>> year = std::optional<FiscalYear>();
    {
        auto db = Db::open(general, ReadConnection, Db::Access::ReadOnly);
        year = db ? ofBooks(db.value()) : Result<std::optional<FiscalYear>>(db.error());
    }
    Db::close(ReadConnection);
    return year;
}

Result<void> markBooksFile(const QString& general, const FiscalYear& year)
{
    Result<void> marked;
    {
        // Opening through OpenGeneralDb runs the upgrade, which adds the Fiscal columns (step 8)
        // to an older file before the UPDATE runs.
        auto db = OpenGeneralDb(general, WriteConnection);
        marked = db ? markBooks(db.value(), QStringLiteral("main"), year) : Result<void>(db.error());
    }
    Db::close(WriteConnection);
    return marked;
}

QString booksIn(const QString& general)
{
    return "The books in " + QDir::toNativeSeparators(QFileInfo(general).absolutePath());
}

bool programFollows(const FiscalYear& books)
{
    return withoutSettings() || program() == books;
}

Result<QString> follow(const FiscalYear& books, const QString& named)
{
    if (programFollows(books))
        return QString();
    // The former year is read before setProgram overwrites it, because the message names it.
    const std::optional<FiscalYear> set = program();
    if (auto r = setProgram(books); !r)
        return r.error();
    if (!set)
        return QString("%1 are of the fiscal year %2. This program had no fiscal year: it is now set to the "
                       "books' year.")
            .arg(named, shown(books));
    return QString("%1 are of the fiscal year %2, but this program was set to the fiscal year %3. It is now "
                   "set to the books' year.")
        .arg(named, shown(books), shown(*set));
}

Result<Settled> settleWithBooks(const QString& general, const QString& named, Unmarked unmarked)
{
    Settled settled;
    // A missing file returns an empty Settled: nothing is told and nothing is asked.
    if (!QFileInfo::exists(general))
        return settled;
    auto books = ofBooksFile(general);
    if (!books)
        return books.error();
    if (books.value()) {
        auto told = follow(*books.value(), named);
        if (!told)
            return told.error();
        settled.told = told.value();
        return settled;
    }
    const std::optional<FiscalYear> set = program();
    if (!set || unmarked == Unmarked::Leave)
        return settled;
    auto settling = UnmarkedBooks::settle(general, *set, named);
    if (!settling)
        return settling.error();
    settled.kept = *set;
    settled.question = settling.value().question;
    settled.offered = settling.value().offered;
    // With no question, settle has already decided, so the books take the program's year at once.
    // With a question, nothing is written until answer.
    if (settled.question.isEmpty()) {
        if (auto marked = markBooksFile(general, *set); !marked)
            return marked.error();
        settled.told = settling.value().told;
    }
    return settled;
}

Result<void> answer(const QString& general, const Settled& settled, bool yes)
{
    // No keeps the program's year and writes it on the books. Yes sets the program first; if that
    // fails, the books stay unmarked.
    if (!yes)
        return markBooksFile(general, settled.kept);
    if (auto set = setProgram(settled.offered); !set)
        return set;
    return markBooksFile(general, settled.offered);
}

} // namespace FiscalYears
