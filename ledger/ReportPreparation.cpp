#include "ledger/ReportPreparation.h"

#include "ledger/CashFlowStatement.h"
#include "ledger/LedgerSql.h"
#include "ledger/StartingBalances.h"
#include "ledger/StatementBalances.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/MessageBoxStyle.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QDir>
#include <QRegularExpression>
#include <limits>

namespace {

const QString PastYearConnection = QStringLiteral("PastYearGeneral");

// Messages by their origin: the print's own failures, the balance computation's, and those of
// the starting balances and the receipts and expenditures rows.
ReportMessage printMessage(const QString& text, const QString& focus = {})
{
    return ReportMessage{text, vbCritical, LoadResString(177), focus};
}

ReportMessage printMessage(const Error& error)
{
    return printMessage(error.message());
}

ReportMessage statementMessage(const Error& error)
{
    if (error.stringNumber == 391 || error.stringNumber == 393)
        return ReportMessage{error.message(), vbInformation, QString(), QString()};
    return ReportMessage{error.message(), vbCritical, QString(), QString()};
}

ReportMessage plainMessage(const Error& error)
{
    return ReportMessage{error.message(), vbOKOnly, QString(), QString()};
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
        return printMessage(LoadResString(387), QString("txtReport(%1)").arg(box));
    date = *parsed;
    return std::nullopt;
}

QDate budgetEndDate(const ReportRequest& request, const RequestDates& dates)
{
    return request.report == BalanceSheetReport ? dates.from : dates.to.value_or(dates.from);
}

std::optional<ReportMessage> fillTempChart(const QSqlDatabase& db, const QString& where)
{
    if (auto copied = LedgerSql::copyChartToTempChart(db, where); !copied)
        return printMessage(copied.error());
    return std::nullopt;
}

// The budget reports print the budget of their period from `Budget` of `TempChart`: the report
// layer has no arithmetic of its own, so the year's budget is scaled by the factor here (to four
// places, half away from zero), or the chosen quarter's or month's budget is taken.
std::optional<ReportMessage> putPeriodBudget(const QSqlDatabase& db, int period, Currency factor, int quarter,
                                             QDate end)
{
    static const char* const quarters[] = {"1st Qtr", "2nd Qtr", "3rd Qtr", "4th Qtr"};
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    QString sql = "UPDATE [TempChart] SET [Budget] = ";
    QVariantList values;
    if (period == YearlyBudget) {
        sql += "([Budget] * ? + CASE WHEN [Budget] < 0 THEN -5000 ELSE 5000 END) / 10000";
        values << qlonglong(factor.raw());
    } else if (period == QuarterlyBudget) {
        sql += Db::bracket(quarters[quarter - 1]);
    } else {
        sql += Db::bracket(months[end.month() - 1]);
    }
    if (auto r = Db::exec(db, sql, values); !r)
        return printMessage(r.error());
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
    auto db = Db::open(Files::findNoCase(folder, GeneralDbName), connection);
    if (!db)
        return Error::fromText(missing, db.error().message());
    for (const QString table : {"Chart", "TempChart", "Journal"}) {
        if (!Db::hasTable(db.value(), table)) {
            Db::close(connection);
            return Error::fromText(missing);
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

    const int n = request.report;
    if (n < BalanceSheetReport || n > ChanceryReport)
        return ReportMessage{LoadResString(286), vbInformation, LoadResString(177), QString()};
    const ReportTabLayout layout = ReportLayout(n);
    if (layout.dateRange && request.to.isEmpty())
        return ReportMessage{LoadResString(287), vbInformation, LoadResString(177), "txtReport(1)"};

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
            return ReportMessage{LoadResString(284), vbCritical, LoadResString(256), "dbcReport(0)"};
        first = request.ledgerFromAccount;
        last = request.ledgerToText.isEmpty() ? request.ledgerFromAccount : request.ledgerToAccount;
    }

    const int fileNumber = ReportFileNumber(n, request.show, request.budgetPeriod, request.cents);
    if (layout.showFrame) {
        if (request.show == ShowOption::CurrentFigures)
            job.setFormula(6, ReportFormula());
        if (budget) {
            const QDate end = budgetEndDate(request, dates);
            if (request.budgetPeriod == YearlyBudget)
                job.setFormula(7, ReportFormula());
            else if (request.budgetPeriod == QuarterlyBudget)
                job.setFormula(7, QuarterFormula(BudgetQuarter(end, context.fiscalStart)));
            else
                job.setFormula(7, MonthFormula(end));
        }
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
    if (n == ReceiptsExpendituresReport || n == ChanceryReport) {
        if (auto computed = CashFlow(generalDb, n, period); !computed)
            return plainMessage(computed.error());
    } else if (n == BalanceSheetReport || n == IncomeStatementReport || n == ChartOfAccountsReport) {
        if (auto computed = ComputeStatementBalances(generalDb, n, period, earnings); !computed)
            return statementMessage(computed.error());
    }
    job.setFormula(4, SubTitleFormula(dates.from, dates.to));

    if (layout.showFrame) {
        if (auto message = fillTempChart(
                generalDb, StatementRowFilter(request.rsCodes, request.lCodes, request.hCodes, false)))
            return message;
    } else if (n == ChartOfAccountsReport || n == JournalReport) {
        if (auto message = fillTempChart(generalDb, {}))
            return message;
    }

    if (budget) {
        const QDate periodStart = n == BalanceSheetReport ? context.fiscalStart : dates.from;
        const qint64 days = periodStart.daysTo(n == BalanceSheetReport ? dates.from : *dates.to) + 1;
        if (days > std::numeric_limits<qint16>::max() || days < std::numeric_limits<qint16>::min())
            return printMessage(QString("Overflow: the budget period has %1 days.").arg(days));
        job.setFormula(6, BudgetFactorFormula(int(days)));
        const QDate end = budgetEndDate(request, dates);
        if (auto message = putPeriodBudget(generalDb, request.budgetPeriod, BudgetFactor(int(days)),
                                           BudgetQuarter(end, context.fiscalStart), end))
            return message;
    }

    if (pastYear) {
        job.setFormula(6, PastYearTitleFormula(request.pastYear));
        auto pastPeriod = PastStatementPeriod(dates.from, dates.to, context.fiscalStart, dates.pastYear);
        if (!pastPeriod)
            return statementMessage(pastPeriod.error());
        if (auto computed = ComputeStatementBalances(pastDb, n, pastPeriod.value(), earnings); !computed)
            return statementMessage(computed.error());
        job.setDataFile(1, pastDb.databaseName());
        if (auto emptied = Db::exec(pastDb, "DELETE FROM [TempChart]"); !emptied)
            return printMessage(emptied.error());
        if (auto message = fillTempChart(
                pastDb, StatementRowFilter(request.rsCodes, request.lCodes, request.hCodes, true)))
            return message;
    }

    if (layout.ledgerFrame) {
        job.setFormula(3, LedgerTitleFormula(first, last));
        job.setGroupSelectionFormula(LedgerGroupSelection(first, last));
        if (auto started = StartBalance(generalDb, first, last, dates.from, context.fiscalStart); !started)
            return plainMessage(started.error());
        if (auto message = fillTempChart(generalDb, {}))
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
    return std::nullopt;
}
