/*
 * Builds the two-center book that CenterBookTest describes. Each center is created through
 * CenterTables, Youth Group's 1010 and 3100 get a 300.00 opening, and the dated lines are posted
 * in balanced pairs through centerLine. figure reads one column of one account's row from any
 * table.
 */
#include "CenterBook.h"

#include "costcenters/CenterTables.h"
#include "platform/Currency.h"

void CenterBookTest::SetUp()
{
    ParishReportsTest::SetUp();
    for (const CenterTables::Center& center :
         {CenterTables::Center{"001", "Youth Group", "C"}, CenterTables::Center{"002", "Building", "J"}}) {
        auto created = CenterTables::createCenter(generalDb(), center, QDate(2003, 1, 1));
        ASSERT_TRUE(created) << created.error().message().toStdString();
    }
    run(generalDb(), "UPDATE [Cost001] SET [Opening] = ? WHERE [Account Number] IN ('1010', '3100')",
        {Currency::fromUnits(300).toVariant()});
    centerLine("2003-02-01", "1010", "200", "001");
    centerLine("2003-02-01", "4100", "-200", "001");
    centerLine("2003-03-10", "5200", "50", "001");
    centerLine("2003-03-10", "1010", "-50", "001");
    centerLine("2003-07-02", "1010", "7", "001");
    centerLine("2003-07-02", "4100", "-7", "001");
    centerLine("2003-02-05", "1010", "1000", "002");
    centerLine("2003-02-05", "4200", "-1000", "002");
}

void CenterBookTest::centerLine(const QString& date, const QString& account, const QString& amount,
                                const QString& center)
{
    // A leading minus selects a credit, and mid(1) drops the minus so the amount passed on is
    // positive.
    if (amount.startsWith('-'))
        credit(date, account, amount.mid(1), center);
    else
        debit(date, account, amount, center);
}

QString CenterBookTest::figure(const QString& table, const QString& number, const QString& column) const
{
    const QStringList found = rows(generalDb(),
                                   "SELECT " + ("[" + column + "]") + " AS v FROM [" + table
                                       + "] WHERE [Account Number] = '" + number + "'",
                                   {"v"});
    // Gives "missing" when the table has no row for the account.
    return found.value(0, "missing");
}
