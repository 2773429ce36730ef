#include "payables/PayablesBook.h"

#include "payables/Aging.h"
#include "receivables/CustomerAging.h"

#include <functional>

namespace {

class AgingTest : public PayablesBook {};

// The items aged on 30 June 2025, by their dates.
const char* const Dates[] = {"2025-06-30", "2025-05-16", "2025-04-16", "2025-01-01", "2025-08-14", ""};

// One module's aging list: how it adds an open item of 100.00 numbered `n` and dated `date`, how it
// rebuilds the list, and the column each item of `Dates` lands in (empty: none).
struct Caller {
    const char* name;
    std::function<void(int n, const QString& date)> add;
    std::function<Result<int>(const QSqlDatabase&, const QDate&)> rebuild;
    QStringList columns;
};

} // namespace

// The payables age an item either way from today and leave an undated one out; the receivables
// count an item dated later, or undated, as current. Each balance lands in one column alone.
TEST_F(AgingTest, EachListPutsAnItemInItsOwnBand)
{
    const Caller callers[] = {
        {"payables",
         [this](int n, const QString& date) {
             if (n == 1)
                 addVendor(1, "Acme");
             addPayable(1, QString::number(n), 10000, date);
         },
         [](const QSqlDatabase& db, const QDate& today) { return Aging::rebuild(db, today); },
         {"30 Days", "60 Days", "90 Days", "Over 90", "60 Days", ""}},
        {"receivables",
         [this](int n, const QString& date) {
             if (n == 1)
                 addCustomer(1, "Acme");
             addInvoice(1, n, date, "100");
         },
         [](const QSqlDatabase& db, const QDate& today) { return CustomerAging::rebuild(db, today); },
         {"Current", "30 Days", "60 Days", "90 Days", "Current", "Current"}},
    };
    for (const Caller& caller : callers) {
        SCOPED_TRACE(caller.name);
        run(others(), "DELETE FROM [Payables]");
        run(others(), "DELETE FROM [Invoice]");
        QStringList expected;
        for (int i = 0; i < 6; ++i) {
            caller.add(i + 1, Dates[i]);
            expected << QString("%1|%2|%3")
                            .arg(i + 1)
                            .arg(caller.columns[i])
                            .arg(caller.columns[i].isEmpty() ? 0 : 1);
        }
        auto built = caller.rebuild(others(), QDate(2025, 6, 30));
        ASSERT_TRUE(built.ok()) << built.error().message().toStdString();
        EXPECT_EQ(built.value(), 6);
        EXPECT_EQ(
            rows(others(),
                 "SELECT [Number], CASE WHEN [Current] = 1000000 THEN 'Current' WHEN [30 Days] = 1000000 "
                 "THEN '30 Days' WHEN [60 Days] = 1000000 THEN '60 Days' WHEN [90 Days] = 1000000 THEN "
                 "'90 Days' WHEN [Over 90] = 1000000 THEN 'Over 90' ELSE '' END, ([Current] IS NOT NULL) + "
                 "([30 Days] IS NOT NULL) + ([60 Days] IS NOT NULL) + ([90 Days] IS NOT NULL) + "
                 "([Over 90] IS NOT NULL) FROM [Aging] ORDER BY [Number]"),
            expected);
        EXPECT_EQ(rows(others(), "SELECT DISTINCT [Name], [Amount] FROM [Aging]"),
                  QStringList{"Acme|1000000"});
    }
}

// Others.mdb could only be read when the aging list was first read: once the file can be written,
// a write opens the connection again, and the list read after it still ages its items.
TEST_F(AgingTest, TheListAgesOnAfterItsConnectionIsOpenedAgain)
{
    addVendor(1, "Acme");
    addPayable(1, "7", 10000, "2025-04-16");
    Db::close("OthersDb");
    if (const QString refusal = mountReadOnly(othersPath()); !refusal.isEmpty())
        GTEST_SKIP() << "no read-only view can be mounted here: " << refusal.toStdString();
    ASSERT_TRUE(Db::open(othersPath(), "OthersDb").ok());
    ASSERT_TRUE(Aging::list(others(), QDate(2025, 6, 30), Aging::Listed::Unsettled).ok());
    unmount(othersPath());
    ASSERT_TRUE(Db::exec(others(), "DELETE FROM [Aging]").ok());
    const auto band =
        Db::scalar(others(), "SELECT aging_band('2025-04-16', ?, 1, 0)", {QDate(2025, 6, 30).toJulianDay()});
    ASSERT_TRUE(band.ok()) << band.error().message().toStdString();
    EXPECT_EQ(band.value().toInt(), 2);
}
