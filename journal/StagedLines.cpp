/*
 * Keeps the lines windows stage in the Scratchpad table before they are posted or saved, each row
 * under its window's module letter: every read, change and delete here filters on [Module], so a
 * window never touches rows another window staged. Staging checks write access, strips control
 * characters, passes the journal writer's column and date rules, rounds amounts to the cent and
 * checks limits before one INSERT. read and removeMoved take a schema name, so they also work on
 * Scratchpad attached to another connection inside that connection's transaction; the rest run on
 * the system connection itself. The sums behind totals and takenFrom use CurrencySum, and an
 * overflowing sum is refused as an entry too large.
 */
#include "journal/StagedLines.h"

#include "journal/AccountSides.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalLimits.h"
#include "journal/JournalLineColumns.h"
#include "journal/JournalMessages.h"
#include "journal/JournalWriter.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"
#include "platform/TextRules.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

namespace StagedLines {

namespace {

// A null QString becomes SQL NULL, while an empty but non-null text is stored as empty text, so
// callers choose between the two.
QVariant textOrNull(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

// The module as the one-character text the [Module] column is compared with.
QVariant letter(QChar module)
{
    return QString(module);
}

// The columns a window may change on its own lines; the entry number and the module stay as
// they were staged.
const QStringList ChangeableColumns = {"Account Number", "Account Name", "Transaction Date", "Description",
                                       "Debit",          "Credit",       "Check Number"};

} // namespace

Result<void> clear(const QSqlDatabase& systemDb, QChar module)
{
    // A module without lines is left as it is: emptying them again still writes the file and
    // waits for the disk, each time a window opens.
    auto any =
        Db::scalar(systemDb, "SELECT 1 FROM [Scratchpad] WHERE [Module] = ? LIMIT 1", {letter(module)});
    if (!any)
        return any.error();
    // A null scalar means the probe matched no row, so the module has nothing to delete.
    if (any.value().isNull())
        return {};
    auto r = Db::exec(systemDb, "DELETE FROM [Scratchpad] WHERE [Module] = ?", {letter(module)});
    if (!r)
        return r.error();
    return {};
}

// The limit is checked on the amount rounded to the cent, the value that is stored, not on the
// figure typed.
Result<Currency> readAmount(const QString& text)
{
    const auto amount = Currency::parse(text);
    if (!amount)
        return stringError(ErrorKind::InvalidInput, JournalText::EnterCurrencyValue);
    const Currency cents = amount->roundedToCents();
    if (auto fits = JournalLimits::checkLine(cents); !fits)
        return fits.error();
    return cents;
}

namespace {

// The sums of the staged lines, each rounded to the cent, that cannot wrap around.
struct StagedSums {
    CurrencySum debit;
    CurrencySum credit;
    int lines = 0;
};

// Each line is rounded before it is added, as posting rounds it; the sums are read outside any
// transaction, so they describe the table as it stood at the read.
Result<StagedSums> stagedSums(const QSqlDatabase& systemDb, QChar module)
{
    auto r =
        Db::exec(systemDb, "SELECT [Debit], [Credit] FROM [Scratchpad] WHERE [Module] = ?", {letter(module)});
    if (!r)
        return r.error();
    StagedSums sums;
    QSqlQuery& q = r.value();
    while (q.next()) {
        sums.debit += Currency::fromVariant(q.value(0)).roundedToCents();
        sums.credit += Currency::fromVariant(q.value(1)).roundedToCents();
        ++sums.lines;
    }
    return sums;
}

// The line's texts as they are stored: without control characters, each within its column.
Result<Line> storedTexts(const Line& typed)
{
    Line line = typed;
    for (QString* text :
         {&line.accountNumber, &line.accountName, &line.description, &line.costCenter, &line.checkNumber})
        *text = TextRules::withoutControlCharacters(*text);
    if (auto fits = JournalWriter::checkColumns(line.accountNumber, line.description, line.checkNumber,
                                                line.costCenter);
        !fits)
        return fits.error();
    if (auto dated = JournalWriter::checkDate(line.date); !dated)
        return dated.error();
    return line;
}

// A line about to be staged: the user may write, and its texts and date pass the journal's rules.
Result<Line> writableLine(const Line& typed)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    return storedTexts(typed);
}

// The one statement that appends a staged line; the callers decide what each side, the check
// number and the center hold.
Result<QSqlQuery> insertLine(const QSqlDatabase& systemDb, const Line& line, const QVariant& debit,
                             const QVariant& credit, const QVariant& checkNumber, const QVariant& costCenter)
{
    return Db::exec(systemDb,
                    "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Account Name], "
                    "[Transaction Date], [Description], [Debit], [Credit], [Check Number], [Costcenter], "
                    "[Module]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {line.entryNumber, line.accountNumber, textOrNull(line.accountName),
                     DateText::toStored(line.date), textOrNull(line.description), debit, credit, checkNumber,
                     costCenter, QString(line.module)});
}

} // namespace

// The entry-side limit is checked on the module's lines already staged on that side plus the new
// amount; the rounded amount is returned, so the caller can show the value actually stored.
Result<Currency> stage(const QSqlDatabase& systemDb, const Line& typed, Side side, const QString& amountText)
{
    auto texts = writableLine(typed);
    if (!texts)
        return texts.error();
    const Line& line = texts.value();
    auto amount = readAmount(amountText);
    if (!amount)
        return amount.error();
    const bool credit = side == Side::Credit;
    auto before = stagedSums(systemDb, line.module);
    if (!before)
        return before.error();
    if (auto fits = JournalLimits::checkEntrySide(credit ? before->credit : before->debit, amount.value());
        !fits)
        return fits.error();
    const QVariant value = amount.value().toVariant();
    // A journal credit line always holds a check number text, empty when none was keyed; other
    // lines hold none.
    QVariant checkNumber;
    if (credit && line.module == JournalModule)
        checkNumber = line.checkNumber.isEmpty() ? QStringLiteral("") : line.checkNumber;
    // Only the side named gets the amount; the other side is written as NULL.
    auto r = insertLine(systemDb, line, credit ? QVariant() : value, credit ? value : QVariant(), checkNumber,
                        textOrNull(line.costCenter));
    if (!r)
        return r.error();
    return amount.value();
}

// Unlike stage, either side may be given or not, each is rounded and checked against the line
// limit only, an empty check number is stored as NULL and a null cost center as empty text; the
// new row's rowid is returned.
Result<qint64> stageLine(const QSqlDatabase& systemDb, const Line& typed,
                         const std::optional<Currency>& debit, const std::optional<Currency>& credit)
{
    auto texts = writableLine(typed);
    if (!texts)
        return texts.error();
    const Line& line = texts.value();
    // Index 0 is the debit and index 1 the credit; a side not given stays a null QVariant.
    QVariant sides[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<Currency>& amount = i == 0 ? debit : credit;
        if (!amount)
            continue;
        const Currency cents = amount->roundedToCents();
        if (auto fits = JournalLimits::checkLine(cents); !fits)
            return fits.error();
        sides[i] = cents.toVariant();
    }
    auto r = insertLine(systemDb, line, sides[0], sides[1],
                        line.checkNumber.isEmpty() ? QVariant() : QVariant(line.checkNumber),
                        line.costCenter.isNull() ? QStringLiteral("") : line.costCenter);
    if (!r)
        return r.error();
    return r.value().lastInsertId().toLongLong();
}

// A row that is missing or belongs to another module deletes nothing, and the call still succeeds.
Result<void> remove(const QSqlDatabase& systemDb, QChar module, qint64 rowId)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto r = Db::exec(systemDb, "DELETE FROM [Scratchpad] WHERE rowid = ? AND [Module] = ?",
                      {rowId, letter(module)});
    if (!r)
        return r.error();
    return {};
}

// Goes through update, so write access, the module filter and the list of changeable columns apply
// here too; the value returned is the one written, null when no amount was given.
Result<QVariant> setAmount(const QSqlDatabase& systemDb, QChar module, qint64 rowId, Side side,
                           const std::optional<Currency>& amount)
{
    const QVariant value = amount ? amount->roundedToCents().toVariant() : QVariant();
    auto changed = update(systemDb, module, {rowId}, {side == Side::Debit ? "Debit" : "Credit"}, {value});
    if (!changed)
        return changed.error();
    return value;
}

// Every column must be one of ChangeableColumns, and columns and values must pair one to one. The
// same statement runs once per row, and the count is of rows that changed: for rows {5, 9} where 9
// belongs to another module, 1 is returned.
Result<int> update(const QSqlDatabase& systemDb, QChar module, const QVector<qint64>& rowIds,
                   const QStringList& columns, const QVariantList& values)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    QStringList assignments;
    for (const QString& column : columns) {
        if (!ChangeableColumns.contains(column))
            return Error::fromText(QString("The field '%1' can not be changed here.").arg(column));
        assignments << Db::bracket(column) + " = ?";
    }
    if (assignments.isEmpty() || values.size() != columns.size())
        return Error::fromText(QStringLiteral("No field to change was given."));
    const QString sql =
        "UPDATE [Scratchpad] SET " + assignments.join(", ") + " WHERE rowid = ? AND [Module] = ?";
    int changed = 0;
    for (const qint64 rowId : rowIds) {
        auto r = Db::exec(systemDb, sql, QVariantList(values) << rowId << letter(module));
        if (!r)
            return r.error();
        changed += r.value().numRowsAffected() > 0 ? 1 : 0;
    }
    return changed;
}

// The rows come in rowid order, the order they were staged in; each line's values follow
// JournalLine::Columns, with the rowid read from the first result column and kept apart.
Result<QVector<StoredLine>> read(const QSqlDatabase& db, const QString& schema, QChar module)
{
    auto staged =
        Db::exec(db,
                 "SELECT rowid, " + JournalLine::Columns + " FROM "
                     + EntryNumbers::qualified(schema, "Scratchpad") + " WHERE [Module] = ? ORDER BY rowid",
                 {letter(module)});
    if (!staged)
        return staged.error();
    QVector<StoredLine> lines;
    QSqlQuery& q = staged.value();
    while (q.next()) {
        StoredLine line;
        line.rowId = q.value(0).toLongLong();
        for (int c = 0; c < JournalLine::ColumnCount; ++c)
            line.values << q.value(c + 1);
        lines << line;
    }
    // Ends the read so the connection holds no open result on the file once the lines are
    // returned.
    q.finish();
    return lines;
}

// One delete per moved row, again limited to the module; a row already gone deletes nothing and is
// not an error. The caller's transaction decides whether the deletes stay.
Result<void> removeMoved(const QSqlDatabase& db, const QString& schema, QChar module,
                         const QVector<qint64>& rowIds)
{
    const QString sql =
        "DELETE FROM " + EntryNumbers::qualified(schema, "Scratchpad") + " WHERE rowid = ? AND [Module] = ?";
    for (const qint64 rowId : rowIds) {
        if (auto removed = Db::exec(db, sql, {rowId, letter(module)}); !removed)
            return removed.error();
    }
    return {};
}

// Refuses, instead of wrapping around, when either side's sum does not fit.
Result<Totals> totals(const QSqlDatabase& systemDb, QChar module)
{
    // Summed here line by line, each rounded as posting rounds it, so the totals shown are the
    // ones the balance test of posting compares.
    auto sums = stagedSums(systemDb, module);
    if (!sums)
        return sums.error();
    const auto debit = sums->debit.value();
    const auto credit = sums->credit.value();
    if (!debit || !credit)
        return Error::fromText(JournalLimits::entryTooLargeText());
    return Totals{*debit, *credit, sums->lines};
}

// The net amount the module's lines credit to one account, the account matched without regard to
// case: credits 100 and 30 with a debit of 20 give 110.
Result<Currency> takenFrom(const QSqlDatabase& systemDb, QChar module, const QString& account)
{
    auto lines = read(systemDb, QStringLiteral("main"), module);
    if (!lines)
        return lines.error();
    CurrencySum taken;
    for (const StoredLine& line : lines.value()) {
        if (line.values.value(JournalLine::AccountNumber).toString().compare(account, Qt::CaseInsensitive)
            != 0)
            continue;
        taken += Currency::fromVariant(line.values.value(JournalLine::Credit)).roundedToCents();
        taken -= Currency::fromVariant(line.values.value(JournalLine::Debit)).roundedToCents();
    }
    if (!taken.value())
        return Error::fromText(JournalLimits::entryTooLargeText());
    return *taken.value();
}

// A negative difference is offered, negated, on the debit side and a positive one on the credit
// side; zero, or the other side, offers nothing. A difference of −25 gives the text of 25 for a
// debit.
std::optional<QString> balancingAmount(const Totals& totals, Side side)
{
    const Currency difference = totals.difference();
    if (side == Side::Debit && difference.isNegative())
        return (-difference).formatGeneral();
    if (side == Side::Credit && difference > Currency())
        return difference.formatGeneral();
    return std::nullopt;
}

// While the entry is out of balance the lighter side is proposed (debit 100, credit 40 gives
// Credit); once balanced, the side on which the account increases.
Side sideForAccount(const Totals& totals, const QString& accountText)
{
    if (totals.debit != totals.credit)
        return totals.debit < totals.credit ? Side::Debit : Side::Credit;
    return AccountSides::increasesOnCredit(accountText) ? Side::Credit : Side::Debit;
}

} // namespace StagedLines
