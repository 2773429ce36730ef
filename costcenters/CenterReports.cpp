/*
 * Sets up a print job for a cost center's reports. CenterReportLayoutFor decides what the dialog
 * shows. ChooseCenterReport resets the job's formulas and selections for the chosen report, and
 * CenterReportDates gives its default dates. PrepareCenterReport empties TempChart, checks every
 * input, computes the figures in memory and sets the job's formulas. Only then does it store the
 * figures and refill TempChart, so no refusal before that step writes to the ledger table. It
 * returns a message to show, or no value when the job is ready.
 */
#include "costcenters/CenterReports.h"

#include "costcenters/CenterBalances.h"
#include "costcenters/CenterTables.h"
#include "journal/CenterLedgerTables.h"
#include "journal/LedgerSql.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Prompt.h"
#include "resources/StringTable.h"

namespace {

// These three print a from-to period; the balance sheet and chart of accounts print as of one
// date.
bool isRange(int report)
{
    return report == IncomeStatementReport || report == LedgerReport || report == JournalReport;
}

// Each title starts with a space because it is appended to the upper-cased center name; the ledger
// report gets its own title later.
QString titleText(int report)
{
    switch (report) {
    case BalanceSheetReport:
        return " BALANCE SHEET";
    case IncomeStatementReport:
        return " INCOME STATEMENT";
    case ChartOfAccountsReport:
        return " CHART OF ACCOUNTS";
    case JournalReport:
        return " JOURNAL REPORT";
    default:
        return QString();
    }
}

// The lines of the current center in the ledger and journal reports; none for every line.
SelectionFormula centerSelection(const QString& currentCenter)
{
    // A blank center selects every line; otherwise the ID is bound as a parameter, not pasted into
    // the formula.
    if (!CountedCenter(currentCenter))
        return SelectionFormula();
    return SelectionFormula::parse("{Journal.Costcenter} = ?", {currentCenter}).value();
}

// The period and the center's lines together. The ledger's opening rows belong to no line and
// so to every center.
SelectionFormula linesSelection(int report, QDate from, QDate to, const QString& currentCenter)
{
    // The ledger report filters on the Ledger source's dates, the journal report on the Lines
    // source's.
    const QString source = report == LedgerReport ? "Ledger" : "Lines";
    QString text = QString("{%1.DateFrom} >= ? and {%1.DateTo} <= ?").arg(source);
    QVariantList values{from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    if (CountedCenter(currentCenter)) {
        text += report == LedgerReport ? " and ({Ledger.Line} = 0 or {Journal.Costcenter} = ?)"
                                       : " and {Journal.Costcenter} = ?";
        values << currentCenter;
    }
    return SelectionFormula::parse(text, values).value();
}

ReportMessage printMessage(const QString& text, const QString& focus = {})
{
    return ReportMessage{text, Severity::Failure, LoadResString(177), focus};
}

std::optional<QDate> readDate(const QString& text)
{
    return DateText::parse(text);
}

ReportFormula subTitle(QDate from, std::optional<QDate> to)
{
    // Gives "From <from> to <to>" for a range report and "As of <from>" otherwise, in the medium
    // date format.
    if (to)
        return ReportFormula::apostrophed("SubTitle", "From " + DateText::formatMedium(from) + " to "
                                                          + DateText::formatMedium(*to));
    return ReportFormula::apostrophed("SubTitle", "As of " + DateText::formatMedium(from));
}

// Keeps the computed figures (unless the user may only read) and refills `TempChart` from the
// ledger table with them, in one transaction.
Result<void> storeFigures(const QSqlDatabase& db, const QString& table, const QString& plainTable,
                          const QVector<LedgerRow>& rows)
{
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    // A user who may only read leaves the ledger table unchanged, yet TempChart is still refilled
    // with the computed figures.
    if (KeepsReportFigures()) {
        if (auto stored = StoreLedger(db, table, rows); !stored)
            return stored;
    }
    // Order matters: TempChart is emptied, copied from the unquoted table name, and only then
    // overlaid by account number with the rows' figures.
    if (auto emptied = Db::exec(db, "DELETE FROM [TempChart]"); !emptied)
        return emptied.error();
    if (auto copied = LedgerSql::copyLedgerToTempChart(db, plainTable); !copied)
        return copied;
    if (auto figures = StoreInTempChart(db, rows); !figures)
        return figures;
    return transaction.commit();
}

} // namespace

CenterReportLayout CenterReportLayoutFor(int report)
{
    CenterReportLayout layout;
    layout.codeBoxes = report == BalanceSheetReport || report == IncomeStatementReport;
    layout.dateRange = isRange(report);
    layout.ledgerFrame = report == LedgerReport;
    layout.dateFrameCaption = layout.dateRange ? 295 : 207;
    layout.startCaption = layout.dateRange ? 263 : 207;
    return layout;
}

void ChooseCenterReport(ReportJob& job, int report, const QString& centerName, const QString& currentCenter)
{
    // Clears formulas 0 to 8 and both selections so nothing from a previously chosen report
    // carries over.
    for (int i = 0; i <= 8; ++i)
        job.setFormula(i, ReportFormula());
    job.setGroupSelectionFormula(SelectionFormula());
    job.setSelectionFormula(SelectionFormula());
    job.setSortField(0, SortField::parse("+{TempChart.Account Number}"));
    // The ledger report's title names its account range and is set in PrepareCenterReport.
    if (report != LedgerReport)
        job.setFormula(3, ReportFormula::quoted("Title", centerName.toUpper() + titleText(report)));
    if (report == BalanceSheetReport)
        job.setSelectionFormula(SelectionFormula::parse("{TempChart.Type} in 'ALO'").value());
    else if (report == IncomeStatementReport)
        job.setSelectionFormula(SelectionFormula::parse("{TempChart.Type} in 'RE'").value());
    else if (report == LedgerReport || report == JournalReport)
        job.setSelectionFormula(centerSelection(currentCenter));
}

ReportDates CenterReportDates(int report, QDate today, QDate fiscalStart)
{
    // Range reports default to the fiscal start through today; the others default to today with no
    // end.
    if (isRange(report))
        return {DateText::formatShort(fiscalStart), DateText::formatShort(today)};
    return {DateText::formatShort(today), QString()};
}

std::optional<ReportMessage> PrepareCenterReport(const QSqlDatabase& generalDb,
                                                 const CenterReportRequest& request,
                                                 const ReportContext& context, ReportJob& job)
{
    // Emptied first, even when a later check refuses the print.
    if (auto emptied = Db::exec(generalDb, "DELETE FROM [TempChart]"); !emptied)
        return printMessage(emptied.error().message());
    job.setFormula(0, NameFormula(request.letterhead, context.organisation));
    job.setFormula(1, AddressFormula(request.letterhead, context.organisation));
    job.setFormula(2, PrintingDateFormula(request.printDate));
    const int n = request.report;
    if (n != BalanceSheetReport && n != IncomeStatementReport && n != ChartOfAccountsReport
        && n != LedgerReport && n != JournalReport)
        return ReportMessage{LoadResString(286), Severity::Notice, QString(), QString()};
    const CenterReportLayout layout = CenterReportLayoutFor(n);
    if (layout.dateRange && request.to.isEmpty())
        return ReportMessage{LoadResString(287), Severity::Notice, QString(), "txtReport(1)"};

    // Every input is read and checked before anything is computed.
    const std::optional<QDate> from = readDate(request.from);
    if (!from)
        return printMessage(LoadResString(387), "txtReport(0)");
    std::optional<QDate> to;
    if (layout.dateRange) {
        to = readDate(request.to);
        if (!to)
            return printMessage(LoadResString(387), "txtReport(1)");
    }
    if (!context.fiscalStart.isValid())
        return printMessage("The fiscal year's start is not set in the system information.");
    QString first, last;
    if (layout.ledgerFrame) {
        if (request.ledgerFromText.isEmpty())
            return ReportMessage{LoadResString(284), Severity::Failure, LoadResString(256), "dbcReport(0)"};
        first = request.ledgerFromAccount;
        // An empty to-text makes a one-account range, first equal to last, and the title then
        // names one account.
        last = request.ledgerToText.isEmpty() ? request.ledgerFromAccount : request.ledgerToAccount;
        if (auto refused = LedgerRangeRefusal(first, last))
            return refused;
    }
    const QString center = request.currentCenter.trimmed();
    auto table = CenterTables::accountsTable(generalDb, center);
    if (!table)
        return printMessage(CenterTables::toldWith(table.error(), CenterTables::NothingPrinted).message());
    // A blank center means the main ledger, whose plain table name is Chart.
    const QString plainTable = center.isEmpty() ? QString("Chart") : CenterLedgerTables::tableName(center);

    // The figures, computed in memory; a failure stops the print before anything is stored.
    Result<QVector<LedgerRow>> rows = QVector<LedgerRow>();
    // The journal report loads the rows without computing. With no flags set, storeFigures writes
    // nothing to the ledger table and TempChart keeps the table's stored figures.
    if (n == JournalReport) {
        rows = LoadLedger(generalDb, table.value());
        if (!rows)
            return printMessage(rows.error().message());
    } else {
        auto earnings = ReadEarningsAccounts(generalDb);
        if (!earnings)
            return ReportMessage{earnings.error().message(), Severity::Failure, LoadResString(162),
                                 QString()};
        rows =
            ComputeLedgerBalances(generalDb, table.value(), CountedCenter(center), n,
                                  CurrentStatementPeriod(*from, to, context.fiscalStart), earnings.value());
        if (!rows)
            return ReportMessage{rows.error().message(), Severity::Failure, LoadResString(162), QString()};
    }
    if (layout.ledgerFrame) {
        // Only the ledger report gets starting balances, with `from` as the report start.
        if (auto started = ComputeStartingBalances(generalDb, rows.value(), CountedCenter(center), first,
                                                   last, *from, context.fiscalStart);
            !started)
            return ReportMessage{started.error().message(), Severity::Plain, QString(), QString()};
    }

    job.setFormula(4, subTitle(*from, to));
    if (layout.codeBoxes)
        job.setFormula(5, ReportFormula::apostrophed("UseLeftCol", request.lCodes ? "T" : "F"));
    if (layout.ledgerFrame) {
        const QString name = request.centerName.toUpper() + " LEDGER ACCOUNT " + first;
        // Example: center "North" with accounts 1010 to 1090 gives "NORTH LEDGER ACCOUNT 1010 TO
        // 1090".
        job.setFormula(3, ReportFormula::quoted("Title", first == last ? name : name + " TO " + last));
        job.setGroupSelectionFormula(LedgerGroupSelection(first, last));
    }
    if (n == LedgerReport || n == JournalReport) {
        // Both reports are range reports, so `to` was read and checked above.
        job.setFormula(7, DateFormula("StartDate", *from));
        job.setFormula(8, DateFormula("EndDate", *to));
        job.setSelectionFormula(linesSelection(n, *from, *to, center));
    }
    if (auto stored = storeFigures(generalDb, table.value(), plainTable, rows.value()); !stored)
        return printMessage(stored.error().message());

    // Example: a balance sheet with code boxes and cents selected uses file number n + 30; without
    // cents, n.
    const int fileNumber = layout.codeBoxes && request.cents ? n + 30 : n;
    job.setReportFileName(ReportFileName(fileNumber));
    job.setDataFile(0, context.currentFile);
    job.setDataFile(1, QString());
    return std::nullopt;
}
