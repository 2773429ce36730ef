#include "ledger/GeneralOpening.h"
#include "ledger/IntegrationSettings.h"
#include "platform/Database.h"
#include "startup/GeneralSchema.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class GeneralBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(CreateGeneralDb(dir.filePath("General.mdb")).ok());
        auto opened = Db::open(dir.filePath("General.mdb"), "book");
        ASSERT_TRUE(opened.ok());
        db = opened.value();
    }
    void TearDown() override
    {
        db = QSqlDatabase();
        Db::close("book");
    }
    // Cuts a table down to its first `count` columns, as older files have them.
    void keepColumns(const QString& table, int count)
    {
        QStringList keep = Db::columns(db, table).mid(0, count);
        for (QString& c : keep)
            c = Db::bracket(c);
        ASSERT_TRUE(
            Db::exec(db, "CREATE TABLE old AS SELECT " + keep.join(", ") + " FROM " + Db::bracket(table))
                .ok());
        ASSERT_TRUE(Db::exec(db, "DROP TABLE " + Db::bracket(table)).ok());
        ASSERT_TRUE(Db::exec(db, "ALTER TABLE old RENAME TO " + Db::bracket(table)).ok());
    }
    QStringList lastColumns(const QString& table) const { return Db::columns(db, table).mid(26); }

    QTemporaryDir dir;
    QSqlDatabase db;
};

} // namespace

TEST_F(GeneralBookTest, ChartTablesAreCompletedToThirtyColumns)
{
    // A new file: Chart has 27 columns, TempChart already 30.
    ASSERT_TRUE(completeChartColumns(db, "TempChart").ok());
    ASSERT_TRUE(completeChartColumns(db, "Chart").ok());
    const QStringList full = {"Actual", "Legend", "Debit", "Credit"};
    EXPECT_EQ(lastColumns("Chart"), full);
    EXPECT_EQ(lastColumns("TempChart"), full);
    // A second opening changes nothing.
    ASSERT_TRUE(completeChartColumns(db, "Chart").ok());
    EXPECT_EQ(Db::columns(db, "Chart").size(), 30);

    // A TempChart of 28 columns gains only Debit and Credit.
    keepColumns("TempChart", 28);
    ASSERT_TRUE(completeChartColumns(db, "TempChart").ok());
    EXPECT_EQ(lastColumns("TempChart"), full);

    // Legend is one character and refuses the empty text.
    EXPECT_FALSE(
        Db::exec(db,
                 "INSERT INTO Chart ([Account Number], [Account Name], Code, Type, [Number/Name], Legend) "
                 "VALUES ('1000', 'Cash', 'L', 'A', '1000 - Cash', '')")
            .ok());
}

TEST_F(GeneralBookTest, SettingsRoundTripAndRefuseWhatTheRowCannotTake)
{
    auto loaded = loadIntegrationSettings(db);
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(loaded.value().bank.isEmpty());
    EXPECT_FALSE(loaded.value().printChecks);

    IntegrationSettings s = loaded.value();
    s.bank = "1000";
    s.payable = "2000";
    s.printChecks = true;
    s.checkNumber = "2001";
    s.federalTax = "7.5";
    s.localTax = "";
    s.invoiceNumber = "150";
    s.preprintedInvoice = true;
    ASSERT_TRUE(saveIntegrationSettings(db, s).ok());
    const IntegrationSettings back = loadIntegrationSettings(db).value();
    EXPECT_EQ(back.bank, "1000");
    EXPECT_EQ(back.payable, "2000");
    EXPECT_TRUE(back.printChecks);
    EXPECT_EQ(back.checkNumber, "2001");
    EXPECT_EQ(back.federalTax, "7.5");
    EXPECT_EQ(back.localTax, "");
    EXPECT_EQ(back.invoiceNumber, "150");
    EXPECT_TRUE(back.preprintedInvoice);
    EXPECT_TRUE(Db::scalar(db, "SELECT [Local Tax] FROM [System]").value().isNull());

    struct Refusal {
        const char* federal;
        const char* invoice;
        const char* message;
    };
    for (const Refusal& r : {Refusal{"1/2", "1", "Data type conversion error."},
                             Refusal{"5", "40000", "Numeric field overflow."},
                             Refusal{"5", "12.5", "Data type conversion error."}}) {
        IntegrationSettings bad = back;
        bad.federalTax = r.federal;
        bad.invoiceNumber = r.invoice;
        auto saved = saveIntegrationSettings(db, bad);
        ASSERT_FALSE(saved.ok()) << r.federal << " " << r.invoice;
        EXPECT_EQ(saved.error().message(), r.message);
    }
    EXPECT_EQ(loadIntegrationSettings(db).value().federalTax, "7.5");
}

TEST(IntegrationSettings, SalesTaxWordingFollowsTheCountry)
{
    EXPECT_EQ(salesTaxCaptions("canada").local, 381);
    EXPECT_EQ(salesTaxCaptions("CANADA").federal, 382);
    EXPECT_EQ(salesTaxCaptions("USA").local, 341);
    EXPECT_EQ(salesTaxCaptions("").federal, 342);
}
