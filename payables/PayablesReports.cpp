/*
 * Turns a Reports tab choice into the settings of a report job. prepare first rebuilds the aging
 * work table when the Aging List is chosen. It then clears formulas 0 to 6 and the selection, so
 * nothing from an earlier report carries over. After that it sets only what the chosen option
 * uses, and finally the report file, the data file and the sort field.
 */
#include "payables/PayablesReports.h"

#include "platform/DateText.h"

#include <QDir>

namespace PayablesReports {

QStringList labelSizes(Option option)
{
    QStringList sizes = {QStringLiteral("Avery 5160   2-5/5  X  1"), QStringLiteral("Avery 5161   4  X  1")};
    // Mailing labels offer four sizes, plain labels only the first two.
    if (option == MailingLabels)
        sizes << QStringLiteral("Avery 5162   4  X  1-1/3") << QStringLiteral("Avery 5163   4  X  2");
    return sizes;
}

QString reportFile(const Choice& choice)
{
    switch (choice.option) {
    case Labels:
        // Label options are named by the size's index: Labels with index 1 gives "VenLab1.rpt".
        // Every other option uses its number, so the Aging List gives "Payable2.rpt".
        return QStringLiteral("VenLab%1.rpt").arg(choice.labelIndex);
    case MailingLabels:
        return QStringLiteral("VenAL%1.rpt").arg(choice.labelIndex);
    default:
        break;
    }
    return QStringLiteral("Payable%1.rpt").arg(int(choice.option));
}

Result<void> prepare(ReportJob& job, const Choice& choice, const QSqlDatabase& othersDb)
{
    if (choice.option == AgingList) {
        // Without an aging date the buckets count from today, and no subtitle is set further down.
        const QDate day = choice.agingDate.isValid() ? choice.agingDate : QDate::currentDate();
        if (auto built = Aging::rebuild(othersDb, day, choice.agingListed); !built)
            return built.error();
    }
    // Formulas 0 to 6 are reset to empty ones, which covers every slot this function can set.
    for (int i = 0; i <= 6; ++i)
        job.setFormula(i, ReportFormula());
    job.setSelectionFormula(SelectionFormula());

    if (choice.option == MailingLabels) {
        if (choice.box1)
            job.setFormula(0, ReportFormula::parse("ID= {Vendors.ID}").value());
        if (choice.box2)
            job.setFormula(1, ReportFormula::parse("Contact= {Vendors.Contact}").value());
    } else if (choice.option != Labels) {
        if (choice.box1) {
            job.setFormula(0, NameFormula(true, choice.organisation));
            job.setFormula(1, AddressFormula(true, choice.organisation));
        }
        if (choice.box2)
            job.setFormula(2, PrintingDateFormula(true));
    }
    if (choice.option == Purchases) {
        job.setFormula(3, ReportFormula::quoted("Title", "Purchases From " + choice.vendorText));
        // The vendor id is bound as a value rather than written into the formula text.
        auto selection = SelectionFormula::parse("{Payables.Vendor ID} = ToNumber(?)", {choice.vendorId});
        if (!selection)
            return selection.error();
        job.setSelectionFormula(selection.value());
    }
    if (choice.option == AgingList && choice.agingDate.isValid())
        job.setFormula(
            4, ReportFormula::quoted("SubTitle", "As of " + DateText::formatMedium(choice.agingDate)));
    if (choice.option == ChecksIssued) {
        const auto from = DateText::parse(choice.fromText.trimmed());
        const auto to = DateText::parse(choice.toText.trimmed());
        // A date box that does not parse refuses the report before formulas 3 to 6 and the
        // selection are set.
        if (!from || !to)
            return Error::fromText(QStringLiteral("Type mismatch"));
        job.setFormula(3, ReportFormula::quoted("Title", "Checks Issued"));
        job.setFormula(4,
                       ReportFormula::quoted("SubTitle", "From " + choice.fromText + " to " + choice.toText));
        job.setFormula(5, ReportFormula::date("StartDate", *from));
        job.setFormula(6, ReportFormula::date("FinishDate", *to));
        // The report reads the journal through a query whose rows carry their date as ISO text,
        // and the selection keeps the period, as the general ledger's period reports do.
        job.setSelectionFormula(PeriodSelection("Checks", *from, *to));
    }
    job.setReportFileName(QDir(choice.reportsFolder).filePath(reportFile(choice)));
    // Checks Issued reads General.mdb; every other option reads Others.mdb.
    job.setDataFile(0, choice.option == ChecksIssued ? choice.generalDbPath : choice.othersDbPath);
    job.setSortField(0, choice.sortField);
    return {};
}

} // namespace PayablesReports
