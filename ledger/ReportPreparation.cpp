#include "ledger/ReportPreparation.h"

#include "journal/LedgerSql.h"
#include "journal/StatementBalances.h"
#include "ledger/CashFlowStatement.h"
#include "ledger/LedgerMessages.h"
#include "ledger/StartingBalances.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "resources/StringTable.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <limits>

namespace {

const QString PastYearConnection = QStringLiteral("PastYearGeneral");

// Messages by their origin: the print's own failures, the balance computation's, and those of
// the starting balances and the receipts and expenditures rows.
ReportMessage printMessage(const QString& text, const QString& focus = {})
{
    return ReportMessage{text, Severity::Failure, LoadResString(LedgerText::Reports), focus};
}

ReportMessage printMessage(const Error& error)
{
    return printMessage(error.message());
}

ReportMessage statementMessage(const Error& error)
{
    if (error.number == LedgerText::CurrentEarningsNotSet
        || error.number == LedgerText::RetainedEarningsNotSet)
        return ReportMessage{error.message(), Severity::Notice, QString(), QString()};
    return ReportMessage{error.message(), Severity::Failure, QString(), QString()};
}

ReportMessage plainMessage(const Error& error)
{
    return ReportMessage{error.message(), Severity::Plain, QString(), QString()};
}

// Closes the past year's connection however the preparation ends.
struct PastYearConnectionGuard {
    ~PastYearConnectionGuard() { Db::close(PastYearConnection); }
};

// The dates and the past year of the request, read and checked before anything is computed.
struct RequestDates {
    QDate from;
    std::optional<QDate> to;
    int pastYear = 0;
};

std::optional<ReportMessage> readDate(const QString& text, int box, QDate& date)
{
    const std::optional<QDate> parsed = DateText::parse(text);
    if (!parsed)
        return printMessage(LoadResString(LedgerText::EnterValidDate), QString("txtReport(%1)").arg(box));
    date = *parsed;
    return std::nullopt;
}

// A budget report compares the budget of the period its figures cover: the balance sheet's from
// the fiscal start to its date, the income statement's from its From date to its To date.
QDate budgetStartDate(const ReportRequest& request, const RequestDates& dates, const ReportContext& context)
{
    return request.report == BalanceSheetReport ? context.fiscalStart : dates.from;
}

QDate budgetEndDate(const ReportRequest& request, const RequestDates& dates)
{
    return request.report == BalanceSheetReport ? dates.from : dates.to.value_or(dates.from);
}

// Keeps the computed figures in `Chart` as well, unless the user may only read the books: then
// only the report's work table `TempChart` changes.
std::optional<ReportMessage> keepFigures(const QSqlDatabase& db, const ChartFigures& figures)
{
    if (!KeepsReportFigures())
        return std::nullopt;
    Db::Transaction transaction(db);
    if (!transaction.started())
        return printMessage(transaction.startError());
    if (auto stored = StoreChartFigures(db, figures); !stored)
        return printMessage(stored.error());
    if (auto committed = transaction.commit(); !committed)
        return printMessage(committed.error());
    return std::nullopt;
}

// `TempChart` of `db` takes the rows `rows` copied (every row of `Chart`), then the computed
// figures, and keeps only the rows `where` (a condition on its columns; empty for all) takes.
std::optional<ReportMessage> fillTempChart(const QSqlDatabase& db, const ChartFigures& figures,
                                           const QString& where, const std::function<Result<void>()>& copy)
{
    Db::Transaction transaction(db);
    if (!transaction.started())
        return printMessage(transaction.startError());
    if (auto copied = copy(); !copied)
        return printMessage(copied.error());
    if (auto put = PutFiguresInTempChart(db, figures); !put)
        return printMessage(put.error());
    if (!where.isEmpty()) {
        if (auto kept = Db::exec(db, "DELETE FROM [TempChart] WHERE (" + where + ") IS NOT 1"); !kept)
            return printMessage(kept.error());
    }
    if (auto committed = transaction.commit(); !committed)
        return printMessage(committed.error());
    return std::nullopt;
}

std::optional<ReportMessage> fillTempChart(const QSqlDatabase& db, const ChartFigures& figures,
                                           const QString& where)
{
    return fillTempChart(db, figures, where, [&db] { return LedgerSql::copyChartToTempChart(db, {}); });
}

// The past year's `TempChart` is a work file of its own, made afresh for each report in a
// temporary folder of the program, so the past year's General.mdb is only ever read.
const QString PastYearWorkConnection = QStringLiteral("PastYearWork");

struct PastYearWorkGuard {
    ~PastYearWorkGuard() { Db::close(PastYearWorkConnection); }
};

Result<QSqlDatabase> createPastYearWorkFile()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        return Error::fromText("No temporary folder for the past year's figures could be made.",
                               folder.errorString());
    const QString path = folder.filePath("PastYear.mdb");
    Db::close(PastYearWorkConnection);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return Error::fromText(
            QString("Could not replace the file '%1'.").arg(QDir::toNativeSeparators(path)));
    auto db = Db::create(path, PastYearWorkConnection);
    if (!db)
        return db.error();
    const TableDefinition& table = GeneralSchema().table("TempChart");
    if (auto made = Db::exec(db.value(), QString::fromUtf8(table.create)); !made)
        return made.error();
    for (const IndexDefinition& index : table.indexes) {
        if (auto made = Db::exec(db.value(), QString::fromUtf8(index.create)); !made)
            return made.error();
    }
    return db;
}

// Copies the rows of the past year's `Chart` into the work file's `TempChart`, by the columns
// both have: an older file may lack some.
Result<void> copyPastChart(const QSqlDatabase& pastDb, const QSqlDatabase& workDb)
{
    const QStringList target = Db::columns(workDb, "TempChart");
    QStringList shared;
    for (const QString& column : Db::columns(pastDb, "Chart")) {
        if (target.contains(column, Qt::CaseInsensitive) && !column.contains(']'))
            shared << Db::bracket(column);
    }
    if (shared.isEmpty())
        return Error::fromText("The past year's Chart has no columns of TempChart.");
    auto rows = Db::exec(pastDb, "SELECT " + shared.join(", ") + " FROM [Chart]");
    if (!rows)
        return rows.error();
    QSqlQuery insert(workDb);
    if (!insert.prepare("INSERT INTO [TempChart] (" + shared.join(", ") + ") VALUES ("
                        + QStringList(shared.size(), "?").join(", ") + ")"))
        return Db::queryError(insert);
    while (rows.value().next()) {
        for (int i = 0; i < shared.size(); ++i)
            insert.bindValue(i, rows.value().value(i));
        if (!insert.exec())
            return Db::queryError(insert);
    }
    return {};
}

// The period budget of every `Chart` row: the postable rows (R, L) their own, the total rows
// the sum of the rows they close, by the rules that total `Balance`: S the L rows since the
// last S, T the postable rows since the last T, G the T rows of its type, X below "4" the
// liability and equity rows and above it revenues less expenses. Every total sums the whole
// chart, whichever rows the code boxes copied into `TempChart`.
struct BudgetRow {
    QString number;
    QChar code;
    QChar type;
    std::optional<Currency> budget;
};

// A total too large for a currency value refuses the report.
Result<void> totalBudgets(QVector<BudgetRow>& rows)
{
    CurrencySum subtotal, total, grand, balanceSheetSide, earnings;
    QChar currentType = 'A';
    auto take = [](std::optional<Currency>& into, const CurrencySum& sum) {
        into = sum.value();
        return into.has_value();
    };
    for (BudgetRow& row : rows) {
        if (row.type != currentType) {
            currentType = row.type;
            grand = CurrencySum();
        }
        bool taken = true;
        switch (row.code.unicode()) {
        case 'R':
        case 'L': {
            const Currency b = row.budget.value_or(Currency());
            if (row.code == 'L')
                subtotal += b;
            total += b;
            if (row.type == 'L' || row.type == 'O')
                balanceSheetSide += b;
            if (row.type == 'R')
                earnings += b;
            else if (row.type == 'E')
                earnings -= b;
            break;
        }
        case 'S':
            taken = take(row.budget, subtotal);
            subtotal = CurrencySum();
            break;
        case 'T':
            taken = take(row.budget, total);
            grand += total;
            total = CurrencySum();
            break;
        case 'G':
            taken = take(row.budget, grand);
            grand = CurrencySum();
            break;
        case 'X':
            taken = take(row.budget,
                         LedgerSql::compareAccountNumbers(row.number, "4") > 0 ? earnings : balanceSheetSide);
            break;
        default:
            break;
        }
        if (!taken)
            return StatementRows::tooLarge();
    }
    return {};
}

// The budget reports print the budget of their period from `Budget` of `TempChart`: the report
// layer has no arithmetic of its own, so the year's budget is scaled by the factor here (to four
// places, half away from zero), or the budgets of the quarters or months the period covers are
// summed (`columns`, a column once for each time the period covers it). A row without any of
// those figures has no budget.
Result<std::optional<Currency>> periodBudget(const QSqlQuery& row, const QStringList& read,
                                             const QHash<QString, int>& times, std::optional<Currency> factor)
{
    CurrencySum sum;
    bool any = false;
    for (int i = 0; i < read.size(); ++i) {
        const QVariant value = row.value(3 + i);
        if (value.isNull())
            continue;
        any = true;
        const std::optional<Currency> part = factor ? Currency::fromVariant(value).times(*factor)
                                                    : Currency::fromVariant(value).times(times.value(read[i]));
        if (!part)
            return StatementRows::tooLarge();
        sum += *part;
    }
    if (!any)
        return std::optional<Currency>();
    if (!sum.value())
        return StatementRows::tooLarge();
    return std::optional<Currency>(*sum.value());
}

std::optional<ReportMessage> putPeriodBudget(const QSqlDatabase& db, const QStringList& columns,
                                             std::optional<Currency> factor)
{
    QHash<QString, int> times;
    QStringList read;
    for (const QString& column : columns) {
        if (!times.contains(column))
            read << column;
        ++times[column];
    }
    QString select = "SELECT [Account Number], [Code], [Type]";
    for (const QString& column : read)
        select += ", " + Db::bracket(column);
    auto q = Db::exec(db, select + " FROM [Chart] ORDER BY [Account Number]");
    if (!q)
        return printMessage(q.error());
    QVector<BudgetRow> rows;
    while (q.value().next()) {
        BudgetRow row{q.value().value(0).toString(), QChar(), QChar(), std::nullopt};
        const QString code = q.value().value(1).toString(), type = q.value().value(2).toString();
        row.code = code.isEmpty() ? QChar() : code.at(0).toUpper();
        row.type = type.isEmpty() ? QChar() : type.at(0).toUpper();
        if (row.code == 'R' || row.code == 'L') {
            auto budget = periodBudget(q.value(), read, times, factor);
            if (!budget)
                return printMessage(budget.error());
            row.budget = budget.value();
        }
        rows.push_back(row);
    }
    if (auto totalled = totalBudgets(rows); !totalled)
        return printMessage(totalled.error());
    Db::Transaction transaction(db);
    if (!transaction.started())
        return printMessage(transaction.startError());
    QSqlQuery update(db);
    if (!update.prepare("UPDATE [TempChart] SET [Budget] = ? WHERE [Account Number] = ?"))
        return printMessage(Db::queryError(update));
    for (const BudgetRow& row : rows) {
        update.bindValue(0, row.budget ? row.budget->toVariant() : QVariant(QMetaType(QMetaType::LongLong)));
        update.bindValue(1, row.number);
        if (!update.exec())
            return printMessage(Db::queryError(update));
    }
    if (auto committed = transaction.commit(); !committed)
        return printMessage(committed.error());
    return std::nullopt;
}

} // namespace

ReportContext ReportContextFromSystem()
{
    ReportContext context;
    context.currentFile = GeneralDbPath();
    context.fiscalStart = DateText::fromStored(SystemRs().value("Fiscal Start"));
    context.organisation =
        Organisation{SystemRs().text("Name"), SystemRs().text("Street"), SystemRs().text("City"),
                     SystemRs().text("State"), SystemRs().text("Zipcode")};
    return context;
}

Result<QSqlDatabase> OpenPastYearGeneral(const QString& folder, const QString& connection)
{
    const QString missing = QString("The folder '%1' holds no General.mdb with the general ledger's tables.")
                                .arg(QDir::toNativeSeparators(folder));
    if (folder.trimmed().isEmpty() || !QDir(folder).exists() || !Files::existsNoCase(folder, GeneralDbName))
        return Error::fromText(missing);
    const QString file = Files::findNoCase(folder, GeneralDbName);
    // Read-only, and never upgraded: a past year's file is kept as it was closed.
    auto db = Db::open(file, connection, Db::Access::ReadOnly);
    if (!db)
        return Error::fromText(missing, db.error().message());
    for (const QString table : {"Chart", "Journal"}) {
        if (!Db::hasTable(db.value(), table)) {
            // The connection is let go before it is removed.
            db = Error::fromText(missing);
            Db::close(connection);
            return db;
        }
    }
    return db;
}

std::optional<ReportMessage> PrepareGeneralReport(const QSqlDatabase& generalDb, const ReportRequest& request,
                                                  const ReportContext& context, ReportJob& job)
{
    if (auto emptied = Db::exec(generalDb, "DELETE FROM [TempChart]"); !emptied)
        return printMessage(emptied.error());
    job.setDataFile(1, QString());
    job.setFormula(0, NameFormula(request.letterhead, context.organisation));
    job.setFormula(1, AddressFormula(request.letterhead, context.organisation));
    job.setFormula(2, PrintingDateFormula(request.printDate));
    std::optional<ReportMessage> startMessage;

    const int n = request.report;
    if (n < BalanceSheetReport || n > ChanceryReport)
        return ReportMessage{LoadResString(LedgerText::SelectReport), Severity::Notice,
                             LoadResString(LedgerText::Reports), QString()};
    const ReportTabLayout layout = ReportLayout(n);
    if (layout.dateRange && request.to.isEmpty())
        return ReportMessage{LoadResString(LedgerText::SpecifyEndingDate), Severity::Notice,
                             LoadResString(LedgerText::Reports), "txtReport(1)"};

    // Every input is read and checked before anything is computed; the dates then go to the
    // database as bound values.
    RequestDates dates;
    if (auto message = readDate(request.from, 0, dates.from))
        return message;
    if (layout.dateRange) {
        QDate to;
        if (auto message = readDate(request.to, 1, to))
            return message;
        dates.to = to;
    }
    const bool budget = layout.showFrame && request.show == ShowOption::Budget;
    const bool pastYear = layout.showFrame && request.show == ShowOption::PastYear;
    const bool needsFiscalStart = n != JournalReport;
    if (needsFiscalStart && !context.fiscalStart.isValid())
        return printMessage("The fiscal year's start is not set in the system information.");
    PastYearConnectionGuard pastGuard;
    QSqlDatabase pastDb;
    if (pastYear) {
        static const QRegularExpression fourDigits("^\\d{4}$");
        if (!fourDigits.match(request.pastYear.trimmed()).hasMatch())
            return printMessage(QString("'%1' is not a year of four digits.").arg(request.pastYear),
                                "txtReport(2)");
        dates.pastYear = request.pastYear.trimmed().toInt();
        auto opened = OpenPastYearGeneral(request.pastFolder, PastYearConnection);
        if (!opened)
            return printMessage(opened.error().text, "txtReport(3)");
        pastDb = opened.value();
    }
    QString first, last;
    if (layout.ledgerFrame) {
        if (request.ledgerFromText.isEmpty())
            return ReportMessage{LoadResString(LedgerText::NoAccountSelected), Severity::Failure,
                                 LoadResString(LedgerText::Ledger), "dbcReport(0)"};
        first = request.ledgerFromAccount;
        last = request.ledgerToText.isEmpty() ? request.ledgerFromAccount : request.ledgerToAccount;
        if (auto refused = LedgerRangeRefusal(first, last))
            return refused;
    }

    const int fileNumber = ReportFileNumber(n, request.show, request.budgetPeriod, request.cents);
    if (layout.showFrame) {
        if (request.show == ShowOption::CurrentFigures)
            job.setFormula(6, ReportFormula());
        if (budget)
            job.setFormula(7, BudgetPeriodFormula(request.budgetPeriod, budgetStartDate(request, dates, context),
                                                  budgetEndDate(request, dates), context.fiscalStart));
    }

    // The figures of the current file.
    const StatementPeriod period = CurrentStatementPeriod(dates.from, dates.to, context.fiscalStart);
    EarningsAccounts earnings;
    if (n == BalanceSheetReport || n == ChartOfAccountsReport) {
        auto read = ReadEarningsAccounts(generalDb);
        if (!read)
            return statementMessage(read.error());
        earnings = read.value();
    }
    ChartFigures figures;
    if (n == ReceiptsExpendituresReport || n == ChanceryReport) {
        if (auto computed = CashFlow(generalDb, n, period); !computed)
            return plainMessage(computed.error());
    } else if (n == BalanceSheetReport || n == IncomeStatementReport || n == ChartOfAccountsReport) {
        auto computed = ComputeChartFigures(generalDb, n, period, earnings);
        if (!computed)
            return statementMessage(computed.error());
        figures = computed.value();
        if (auto message = keepFigures(generalDb, figures))
            return message;
    }
    job.setFormula(4, SubTitleFormula(dates.from, dates.to));

    if (layout.showFrame) {
        if (auto message =
                fillTempChart(generalDb, figures,
                              StatementRowFilter(request.rsCodes, request.lCodes, request.hCodes, false)))
            return message;
    } else if (n == ChartOfAccountsReport || n == JournalReport) {
        if (auto message = fillTempChart(generalDb, figures, {}))
            return message;
    }

    if (budget) {
        const QDate periodStart = budgetStartDate(request, dates, context);
        const QDate end = budgetEndDate(request, dates);
        const qint64 days = periodStart.daysTo(end) + 1;
        if (days > std::numeric_limits<qint16>::max() || days < std::numeric_limits<qint16>::min())
            return printMessage(QString("Overflow: the budget period has %1 days.").arg(days));
        job.setFormula(6, BudgetFactorFormula(int(days)));
        const bool yearly = request.budgetPeriod == YearlyBudget;
        if (auto message = putPeriodBudget(
                generalDb, BudgetColumns(request.budgetPeriod, periodStart, end, context.fiscalStart),
                yearly ? std::optional<Currency>(BudgetFactor(int(days))) : std::nullopt))
            return message;
    }

    if (pastYear) {
        job.setFormula(6, PastYearTitleFormula(request.pastYear));
        auto pastPeriod = PastStatementPeriod(dates.from, dates.to, context.fiscalStart, dates.pastYear);
        if (!pastPeriod)
            return statementMessage(pastPeriod.error());
        auto pastFigures = ComputeChartFigures(pastDb, n, pastPeriod.value(), earnings);
        if (!pastFigures)
            return statementMessage(pastFigures.error());
        PastYearWorkGuard workGuard;
        auto work = createPastYearWorkFile();
        if (!work)
            return printMessage(work.error());
        const QSqlDatabase workDb = work.value();
        if (auto message =
                fillTempChart(workDb, pastFigures.value(),
                              StatementRowFilter(request.rsCodes, request.lCodes, request.hCodes, true),
                              [&pastDb, &workDb] { return copyPastChart(pastDb, workDb); }))
            return message;
        job.setDataFile(1, workDb.databaseName());
    }

    if (layout.ledgerFrame) {
        job.setFormula(3, LedgerTitleFormula(first, last));
        job.setGroupSelectionFormula(LedgerGroupSelection(first, last));
        auto loaded = LoadChartFigures(generalDb);
        if (!loaded)
            return printMessage(loaded.error());
        figures = loaded.value();
        // A range in order holds its two postable accounts; should the starting balances fail all
        // the same, that is said, and the report still runs on the balances the chart holds.
        if (auto started =
                ComputeStartBalances(generalDb, figures, first, last, dates.from, context.fiscalStart);
            !started) {
            startMessage = plainMessage(started.error());
            startMessage->thenRun = true;
        }
        if (auto message = keepFigures(generalDb, figures))
            return message;
        if (auto message = fillTempChart(generalDb, figures, {}))
            return message;
    }

    if (n == LedgerReport || n == JournalReport) {
        job.setFormula(7, DateFormula("StartDate", dates.from));
        job.setFormula(8, DateFormula("EndDate", *dates.to));
        // Our report definitions hold no selection of their own: the period of the lines goes
        // to the report as its record selection.
        job.setSelectionFormula(
            PeriodSelection(n == LedgerReport ? "Ledger" : "Lines", dates.from, *dates.to));
    }
    job.setDataFile(0, context.currentFile);
    job.setReportFileName(ReportFileName(fileNumber));
    return startMessage;
}
