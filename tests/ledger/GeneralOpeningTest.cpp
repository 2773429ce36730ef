#include "ledger/GeneralOpening.h"
#include "ledger/SettingsEntry.h"
#include "platform/Database.h"
#include "support/TestBook.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace {

class GeneralBookTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        db = generalDb();
    }
    void TearDown() override
    {
        db = QSqlDatabase();
        TestBook::TearDown();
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

TEST(SettingsEntry, BoxTextsAndWhatTheRowCannotTake)
{
    EXPECT_EQ(rateText(7.5), "7.5");
    EXPECT_EQ(rateText(0.1), "0.1");
    EXPECT_EQ(rateText(std::nullopt), "");
    EXPECT_FALSE(readRate("").value().has_value());
    EXPECT_DOUBLE_EQ(*readRate(" 7.5 ").value(), 7.5);
    EXPECT_EQ(readInvoiceNumber("150").value(), 150);
    EXPECT_FALSE(readInvoiceNumber("").value().has_value());
    struct Refusal {
        const char* text;
        bool invoice;
        const char* message;
    };
    for (const Refusal& r : {Refusal{"1/2", false, "Data type conversion error."},
                             Refusal{"1.2.3", false, "Data type conversion error."},
                             Refusal{"40000", true, "Numeric field overflow."},
                             Refusal{"12.5", true, "Data type conversion error."}}) {
        const Error e = r.invoice ? readInvoiceNumber(r.text).error() : readRate(r.text).error();
        EXPECT_EQ(e.message(), r.message) << r.text;
    }
}

TEST(SettingsEntry, SalesTaxWordingFollowsTheCountry)
{
    EXPECT_EQ(salesTaxCaptions("canada").local, 381);
    EXPECT_EQ(salesTaxCaptions("CANADA").federal, 382);
    EXPECT_EQ(salesTaxCaptions("USA").local, 341);
    EXPECT_EQ(salesTaxCaptions("").federal, 342);
}
