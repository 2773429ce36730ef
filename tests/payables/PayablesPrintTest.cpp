/*
 * Prints the payables reports into laid-out pages and checks what lands on them. The print helper
 * fills a Choice with a fixed aging day, the reports folder and both database paths. It hands the
 * Choice to PayablesReports::prepare to configure the shared job, then lays out the job for the
 * same day. The tests check text and positions: labels three across, which lines a label shows,
 * whether each report of the tab prints at all, and the aging list's heading, buckets and page
 * number.
 */
#include "PayablesBook.h"

#include "payables/Aging.h"
#include "payables/PayablesReports.h"
#include "startup/Globals.h"

namespace {

class PayablesPrintTest : public PayablesBook {
protected:
    // Returns the prepare error as soon as it appears, so layout runs only on a configured job.
    // Calls within one test reuse the same job member.
    Result<ReportDocument> print(PayablesReports::Option option, int labelIndex, bool box1, bool box2)
    {
        PayablesReports::Choice choice;
        choice.option = option;
        choice.labelIndex = labelIndex;
        choice.box1 = box1;
        choice.box2 = box2;
        // The aging day matches the date passed to job.prepare below, so the subtitle and the
        // buckets count from 2025-06-30.
        choice.agingDate = QDate(2025, 6, 30);
        choice.reportsFolder = path("Reports");
        choice.othersDbPath = OthersDbPath();
        choice.generalDbPath = GeneralDbPath();
        if (auto prepared = PayablesReports::prepare(job, choice, others()); !prepared)
            return prepared.error();
        return job.prepare(QDate(2025, 6, 30));
    }

    ReportJob job;
};

} // namespace

// Labels go three across on an Avery 5160 sheet, by company name; a vendor without a second
// address line has its third moved up.
TEST_F(PayablesPrintTest, MailingLabelsFillThreeAcrossWithTheChosenLines)
{
    // Vendors 1–4 get "1 Main Street" to "4 Main Street" as their first address line, and nothing
    // else.
    for (int id = 1; id <= 4; ++id)
        addVendor(id, QString("Vendor %1").arg(id));
    // Only vendor 1 has a contact and a third line. Its second line stays empty, which is the case
    // the third line moves up for.
    run(others(), "UPDATE [Vendors] SET [Address3] = 'Springfield', [Contact] = 'Ann Lee' WHERE [ID] = 1");

    // Label index 0 with both boxes on prints the ID and the "Attn:" contact line.
    auto doc = print(PayablesReports::MailingLabels, 0, true, true);
    ASSERT_TRUE(doc.ok()) << doc.error().message().toStdString();
    const ReportPage& page = doc.value().pages.first();
    EXPECT_EQ(page.textsOf("{Vendors.Company Name}"),
              (QStringList{"Vendor 1", "Vendor 2", "Vendor 3", "Vendor 4"}));
    EXPECT_EQ(page.textsOf("@ID"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(page.textsOf("@Contact"), QStringList{"Ann Lee"});
    EXPECT_EQ(page.textsOf("text"), QStringList{"Attn:"});

    // Keyed by source and text so each label part is found by what it shows; the vendor names keep
    // the keys distinct.
    QMap<QString, QPointF> at;
    for (const PlacedText& t : page.texts)
        at[t.source + " " + t.text] = t.rect.topLeft();
    const QPointF first = at["{Vendors.Company Name} Vendor 1"];
    // Vendors 2 and 3 sit 3960 and 7920 to the right of vendor 1 on the same row; vendor 4 starts
    // the next row, 1440 lower.
    EXPECT_EQ(at["{Vendors.Company Name} Vendor 2"], first + QPointF(3960, 0));
    EXPECT_EQ(at["{Vendors.Company Name} Vendor 3"], first + QPointF(7920, 0));
    EXPECT_EQ(at["{Vendors.Company Name} Vendor 4"], first + QPointF(0, 1440));
    // Vendor 1: Attn, street, then Springfield directly below the street.
    EXPECT_EQ(at["{Vendors.Address3} Springfield"].y() - at["{Vendors.Address1} 1 Main Street"].y(),
              at["{Vendors.Address1} 1 Main Street"].y() - at["text Attn:"].y());

    // With both boxes off, neither the ID nor the fixed "Attn:" text is printed.
    auto plain = print(PayablesReports::MailingLabels, 3, false, false);
    ASSERT_TRUE(plain.ok()) << plain.error().message().toStdString();
    EXPECT_TRUE(plain.value().pages.first().textsOf("@ID").isEmpty());
    EXPECT_TRUE(plain.value().pages.first().textsOf("text").isEmpty());
}

TEST_F(PayablesPrintTest, EveryReportOfTheTabPrints)
{
    addVendor(1, "Acme");
    // The journal credit 1000000 pairs with the ×100 storage addPayable uses, so check 1001 reads
    // 100.00 on the report.
    addPayable(1, "A-1", 10000);
    run(general(),
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Credit], [Check Number], [Module]) VALUES (1, '1010', '2025-03-05', 'Acme', 1000000, '1001', 'P')");
    struct Case {
        PayablesReports::Option option;
        int label;
    };
    // Labels and MailingLabels appear once per label index so that each of their report files is
    // laid out.
    const Case cases[] = {{PayablesReports::VendorList, 0},   {PayablesReports::PayablesList, 0},
                          {PayablesReports::AgingList, 0},    {PayablesReports::Labels, 0},
                          {PayablesReports::Labels, 1},       {PayablesReports::MailingLabels, 1},
                          {PayablesReports::MailingLabels, 2}};
    for (const Case& c : cases) {
        auto doc = print(c.option, c.label, true, true);
        // A second Choice built only to name the report file in a failure message.
        PayablesReports::Choice printed;
        printed.option = c.option;
        printed.labelIndex = c.label;
        EXPECT_TRUE(doc.ok()) << PayablesReports::reportFile(printed).toStdString() << ": "
                              << (doc ? std::string() : doc.error().message().toStdString());
    }
    // Checks Issued reads dates from text and its data from General, so it is prepared here
    // without the print helper.
    PayablesReports::Choice checks;
    checks.option = PayablesReports::ChecksIssued;
    checks.fromText = "3/1/2025";
    checks.toText = "3/31/2025";
    checks.reportsFolder = path("Reports");
    checks.generalDbPath = GeneralDbPath();
    ASSERT_TRUE(PayablesReports::prepare(job, checks, others()).ok());
    auto issued = job.prepare(QDate(2025, 6, 30));
    ASSERT_TRUE(issued.ok()) << issued.error().message().toStdString();
    // The check's sum appears twice on the page, both times 100.00.
    EXPECT_EQ(issued.value().pages.first().textsOf("sum {Checks.Amount}"), (QStringList{"100.00", "100.00"}));
}

// The printed aging list says the day its buckets were counted from, names the buckets the
// payables fill as the screen does, and ends its page number at the right margin.
TEST_F(PayablesPrintTest, AgingListGivesItsDayAndTheScreensBuckets)
{
    addVendor(1, "Acme");
    // A-1 is 20 days old on 6/30; A-2, dated 1/2, is past 90 days, so its 5000 shows as 50.00
    // under Over 90.
    addPayable(1, "A-1", 10000, "2025-06-10");
    addPayable(1, "A-2", 5000, "2025-01-02");
    // The Aging table is filled for the same day the report names.
    ASSERT_TRUE(Aging::rebuild(others(), QDate(2025, 6, 30)).ok());
    auto doc = print(PayablesReports::AgingList, 0, true, true);
    ASSERT_TRUE(doc.ok()) << doc.error().message().toStdString();
    const ReportPage& page = doc.value().pages.first();
    EXPECT_EQ(page.textOf("@Title"), "Aging List");
    EXPECT_EQ(page.textOf("@SubTitle"), "As of Jun 30, 2025");
    const QStringList headings = page.textsOf("text");
    for (const char* bucket : {"30 Days", "60 Days", "90 Days", "Over 90"})
        EXPECT_TRUE(headings.contains(bucket)) << bucket;
    EXPECT_FALSE(headings.contains("Current"));
    EXPECT_TRUE(page.textsOf("{Aging.Over 90}").contains("50.00"));
    for (const PlacedText& t : page.texts) {
        if (t.source == "page-number") {
            // Every page number ends 720 in from the right edge of the page.
            EXPECT_EQ(t.rect.right(), doc.value().pageSize.width() - 720) << t.text.toStdString();
        }
    }
}
