/*
 * Checks how PayablesReports::prepare configures a report job for each option, without laying it
 * out. choice() gives every case the same organisation and paths, and formulas() reads the texts
 * of formulas 0 to 6. The main test is driven by a table: for each option and box setting it
 * checks the report file, the seven formulas, the data file and an empty selection. The other
 * tests check the Purchases title and vendor selection, the Checks Issued date range and sort
 * field, a refused date, and the label sizes offered.
 */
#include "PayablesBook.h"

#include "payables/PayablesReports.h"

#include <gtest/gtest.h>

using namespace PayablesReports;

namespace {

Choice choice(Option option)
{
    Choice c;
    c.option = option;
    // The address formula joins these as street, city, state, then three spaces before the ZIP.
    c.organisation = {"St. Mark's", "1 Church Road", "Springfield", "IL", "62701"};
    c.reportsFolder = "/prog/Reports";
    c.othersDbPath = "/data/Others.mdb";
    c.generalDbPath = "/data/General.mdb";
    return c;
}

QStringList formulas(const ReportJob& job)
{
    QStringList texts;
    // Formulas 0–6 in order; an unset formula reads as empty text.
    for (int i = 0; i <= 6; ++i)
        texts << job.formula(i).text();
    return texts;
}

// The Aging List fills its work table from the books as it prints.
class PayablesReportsBook : public PayablesBook {};

} // namespace

TEST_F(PayablesReportsBook, SetTheFileFormulasAndDataOfEachOption)
{
    struct Case {
        Option option;
        bool box1;
        bool box2;
        QString file;
        QStringList formulas;
        QString data;
    };
    const QString name = "Name= \"St. Mark's\"";
    const QString address = "Address= \"1 Church Road, Springfield, IL   62701\"";
    // box1 adds the name and address to the lists, or the ID to the mailing labels; box2 adds
    // PrintingDate to the lists. The Contact formula of the mailing labels is set either way.
    const Case cases[] = {
        {VendorList,
         true,
         true,
         "Payable0.rpt",
         {name, address, "PrintingDate= PrintDate", "", "", "", ""},
         "Others"},
        {PayablesList,
         false,
         true,
         "Payable1.rpt",
         {"", "", "PrintingDate= PrintDate", "", "", "", ""},
         "Others"},
        {AgingList, true, false, "Payable2.rpt", {name, address, "", "", "", "", ""}, "Others"},
        {Labels, true, true, "VenLab1.rpt", {"", "", "", "", "", "", ""}, "Others"},
        {MailingLabels,
         true,
         true,
         "VenAL1.rpt",
         {"ID= {Vendors.ID}", "Contact= {Vendors.Contact}", "", "", "", "", ""},
         "Others"},
        {MailingLabels,
         false,
         true,
         "VenAL1.rpt",
         {"", "Contact= {Vendors.Contact}", "", "", "", "", ""},
         "Others"},
    };
    for (const Case& k : cases) {
        ReportJob job;
        // Formula 5 is set before prepare and expected empty afterwards, so prepare must clear
        // what an earlier run left in the job.
        job.setFormula(5, ReportFormula::quoted("Left", "over"));
        Choice c = choice(k.option);
        c.box1 = k.box1;
        c.box2 = k.box2;
        // With label index 1, Labels uses VenLab1.rpt and MailingLabels uses VenAL1.rpt.
        c.labelIndex = 1;
        ASSERT_TRUE(prepare(job, c, others()).ok());
        EXPECT_EQ(job.reportFileName(), "/prog/Reports/" + k.file);
        EXPECT_EQ(formulas(job), k.formulas) << k.file.toStdString();
        EXPECT_EQ(job.dataFile(0), "/data/" + k.data + ".mdb");
        EXPECT_TRUE(job.selectionFormula().isEmpty());
    }
}

TEST(PayablesReports, PurchasesSelectTheVendorAsAValue)
{
    ReportJob job;
    Choice c = choice(Purchases);
    // The title carries the vendor's text with its quotes and braces as they are. The selection
    // compares the vendor ID 12 as a number, not the text.
    c.vendorText = R"(Acme "Best" {Supply})";
    c.vendorId = 12;
    // A default connection is enough, because Purchases and Checks Issued are prepared without
    // reading the books.
    ASSERT_TRUE(prepare(job, c, QSqlDatabase()).ok());
    EXPECT_EQ(job.formula(3).text(), R"(Title= "Purchases From Acme "Best" {Supply}")");
    EXPECT_EQ(job.selectionFormula().text(), "{Payables.Vendor ID} = ToNumber(12)");
    EXPECT_EQ(job.reportFileName(), "/prog/Reports/Payable3.rpt");
}

TEST(PayablesReports, ChecksIssuedReadTheJournalBetweenTwoDates)
{
    ReportJob job;
    Choice c = choice(ChecksIssued);
    c.fromText = "1/1/2001";
    c.toText = "3/31/2001";
    c.sortField = SortField::parse("-{Journal.Check Number}");
    ASSERT_TRUE(prepare(job, c, QSqlDatabase()).ok());
    EXPECT_EQ(formulas(job).mid(3),
              (QStringList{"Title= \"Checks Issued\"", "SubTitle= \"From 1/1/2001 to 3/31/2001\"",
                           "StartDate= Date(2001, 1, 1)", "FinishDate= Date(2001, 3, 31)"}));
    // The dates typed as 1/1/2001 and 3/31/2001 become '2001-01-01' and '2001-03-31' in the
    // selection, and Date(2001, 1, 1) and Date(2001, 3, 31) in the formulas.
    EXPECT_EQ(job.selectionFormula().text(),
              "{Checks.DateFrom} >= '2001-01-01' and {Checks.DateTo} <= '2001-03-31'");
    EXPECT_EQ(job.dataFile(0), "/data/General.mdb");
    ASSERT_TRUE(job.sortField(0).has_value());
    // The parsed sort field comes back with the same text.
    EXPECT_EQ(job.sortField(0)->text(), "-{Journal.Check Number}");

    // Day 41 is no date, so prepare refuses the range.
    c.toText = "3/41/2001";
    EXPECT_FALSE(prepare(job, c, QSqlDatabase()).ok());
}

TEST(PayablesReports, LabelListsOfferTheirSizes)
{
    // Labels offers two sizes and MailingLabels four, the last being the 5163.
    EXPECT_EQ(labelSizes(Labels), (QStringList{"Avery 5160   2-5/5  X  1", "Avery 5161   4  X  1"}));
    EXPECT_EQ(labelSizes(MailingLabels).size(), 4);
    EXPECT_EQ(labelSizes(MailingLabels).last(), "Avery 5163   4  X  2");
}
