/*
 * Exercises the ledger's budget and settings code against a test book whose chart holds three
 * accounts with quarter, month and yearly figures. makeYearly turns the columns noted in a
 * TypedBudgets into yearly budgets, asking through a callback about an account with both quarters
 * and months typed. storeFigure writes one typed figure into one column, checking it against the
 * figure the grid showed. IntegrationSettingsRow reads the system row and saves it back, writing
 * only the fields that differ from the row shown. The last test sets UserPermission to 1, and the
 * calls made after that are refused.
 */
#include "StagedLine.h"
#include "support/TestBook.h"

#include "ledger/BudgetsAndSettings.h"
#include "ledger/LedgerMessages.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

namespace {

class BudgetsTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        openSystem();
        addAccount("5100", "R", "A", "0", "Rent");
        addAccount("5200", "R", "A", "0", "Postage");
        addAccount("5300", "R", "A", "0", "Heat");
        // Figures in ten-thousandths: 100, 200, none, 300 / nothing, budget 999 / -80 and 30.
        run(generalDb(), "UPDATE [Chart] SET [1st Qtr] = 1000000, [2nd Qtr] = 2000000, [4th Qtr] = 3000000, "
                         "[January] = 100000, [October] = 50000 WHERE [Account Number] = '5100'");
        // 5200 is the only account with a yearly budget, and its only quarter is 0, so its
        // quarters add to 0 and every case expects its 999 to stay.
        run(generalDb(),
            "UPDATE [Chart] SET [Budget] = 9990000, [1st Qtr] = 0 WHERE [Account Number] = '5200'");
        // 5300's quarters add to -80 + 30 = -50 and its one month is also -50, so either choice
        // writes -500000.
        run(generalDb(), "UPDATE [Chart] SET [1st Qtr] = -800000, [3rd Qtr] = 300000, [March] = -500000 "
                         "WHERE [Account Number] = '5300'");
    }
    QStringList budgets()
    {
        // The list reads 5100, 5200, 5300 in that order, and a budget with no value comes back as
        // the text null.
        return rows(generalDb(), "SELECT [Budget] FROM [Chart] ORDER BY [Account Number]");
    }
};

} // namespace

// Done makes each account's yearly budget of what was typed for it: its quarters (100 + 200 +
// 300), its months (all twelve count: January 10 and October 5; -80 + 30 gives -50), or a yearly
// figure typed, which stays. Figures that add up to 0 keep the yearly budget, and an account
// nothing was typed for is not written.
TEST_F(BudgetsTest, DoneMakesEachYearlyBudgetOfWhatWasTypedForIt)
{
    using Budgets::TypedBudgets;
    // Builds a TypedBudgets by noting each listed column against its account, in the order given.
    const auto typed = [](const QList<std::pair<QString, QStringList>>& figures) {
        TypedBudgets t;
        for (const auto& [account, columns] : figures) {
            for (const QString& column : columns)
                t.note(account, column);
        }
        return t;
    };
    // Any question counts as a failure in these cases, because none should be asked. Answering
    // Cancel also makes the result false, which the loop reports as well.
    const auto noQuestion = [](const QString& question) {
        ADD_FAILURE() << question.toStdString();
        return Answer::Cancel;
    };
    const struct {
        const char* what;
        TypedBudgets typed;
        QStringList budgets;
    } cases[] = {
        {"nothing typed", {}, {"null", "9990000", "null"}},
        {"quarters, quarters and quarters",
         typed({{"5100", {"2nd Qtr"}}, {"5200", {"1st Qtr"}}, {"5300", {"3rd Qtr"}}}),
         {"6000000", "9990000", "-500000"}},
        {"months, a yearly figure and months",
         typed(
             {{"5100", {"March"}}, {"5200", {"Budget", "May"}}, {"5300", {"December", "1st Qtr", "Budget"}}}),
         {"150000", "9990000", "null"}},
        {"months of one account, quarters of another",
         typed({{"5100", {"January"}}, {"5300", {"4th Qtr"}}}),
         {"150000", "9990000", "-500000"}},
    };
    // Each case first clears every yearly budget except 5200's. In the third case 5300 has its
    // yearly figure, a quarter and a month typed together. It stays null and is never asked about,
    // because a typed yearly figure keeps what stands.
    for (const auto& c : cases) {
        run(generalDb(), "UPDATE [Chart] SET [Budget] = NULL WHERE [Account Number] <> '5200'");
        // The call must succeed and carry true; the next test shows a Cancel giving false.
        auto done = Budgets::makeYearly(generalDb(), c.typed, noQuestion);
        ASSERT_TRUE(done) << c.what;
        EXPECT_TRUE(done.value()) << c.what;
        EXPECT_EQ(budgets(), c.budgets) << c.what;
    }
}

// Only an account whose quarters and months were both typed is asked about, by its name: Yes
// takes its quarters; No, then Yes its months; No to both keeps its yearly budget; Cancel writes
// nothing at all.
TEST_F(BudgetsTest, DoneAsksByNameAboutAnAccountWithBothQuartersAndMonths)
{
    // 5100 and 5300 each get a quarter and a month typed, so both are asked about. 5200 has only a
    // quarter, whose sum of 0 keeps its 999 without a question.
    Budgets::TypedBudgets typed;
    for (const char* column : {"1st Qtr", "January"}) {
        typed.note("5100", column);
        typed.note("5300", column);
    }
    typed.note("5200", "2nd Qtr");
    // Questions name the account as number and name and come in account order. The months question
    // comes only after a No to the quarters question.
    const QString rent = "Budgets of 5100 - Rent were typed both by quarter and by month.\n"
                         "Shall its yearly budget be the sum of its quarters?";
    const QString rentMonths = "Shall the yearly budget of 5100 - Rent be the sum of its months?\n"
                               "No keeps its yearly budget as it stands.";
    const QString heat = "Budgets of 5300 - Heat were typed both by quarter and by month.\n"
                         "Shall its yearly budget be the sum of its quarters?";
    const QString heatMonths = "Shall the yearly budget of 5300 - Heat be the sum of its months?\n"
                               "No keeps its yearly budget as it stands.";
    const struct {
        QList<Answer> answers;
        QStringList asked;
        bool done;
        QStringList budgets;
    } cases[] = {
        {{Answer::Yes, Answer::No, Answer::No},
         {rent, heat, heatMonths},
         true,
         {"6000000", "9990000", "null"}},
        {{Answer::No, Answer::Yes, Answer::Yes},
         {rent, rentMonths, heat},
         true,
         {"150000", "9990000", "-500000"}},
        {{Answer::Yes, Answer::No, Answer::Cancel},
         {rent, heat, heatMonths},
         false,
         {"null", "9990000", "null"}},
    };
    // First case: Yes gives Rent 100 + 200 + 300 = 6000000, and two Noes leave Heat null. Second
    // case: No then Yes gives Rent its months, 10 + 5 = 150000, and Yes gives Heat -500000. Third
    // case: Heat's Cancel drops Rent's Yes as well.
    for (const auto& c : cases) {
        run(generalDb(), "UPDATE [Chart] SET [Budget] = NULL WHERE [Account Number] <> '5200'");
        QStringList asked;
        QList<Answer> answers = c.answers;
        auto done = Budgets::makeYearly(generalDb(), typed, [&](const QString& question) {
            asked << question;
            // When the answers run out the lambda returns Cancel, so an unexpected extra question
            // shows up as a mismatch in asked and done.
            return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
        });
        ASSERT_TRUE(done);
        EXPECT_EQ(done.value(), c.done);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(budgets(), c.budgets);
    }
}

TEST_F(BudgetsTest, TypedFigureIsStoredInItsColumnOnly)
{
    // "1,250.50" is read with its thousands separator and stored in ten-thousandths as 12505000.
    // No figure was shown for March because none was stored there.
    ASSERT_TRUE(Budgets::storeFigure(generalDb(), "5200", "March", "1,250.50", QVariant()).ok());
    // An empty text clears the column. The shown 9990000 matches the books, so there is no
    // conflict and Budget becomes null.
    ASSERT_TRUE(Budgets::storeFigure(generalDb(), "5200", "Budget", "", qlonglong(9990000)).ok());
    EXPECT_EQ(rows(generalDb(), "SELECT [March], [Budget] FROM [Chart] WHERE [Account Number] = '5200'"),
              QStringList{"12505000|null"});
    // Text that is not a currency amount is refused with the ledger's message number.
    EXPECT_EQ(Budgets::storeFigure(generalDb(), "5200", "March", "12x", QVariant()).error().number,
              LedgerText::EnterCurrencyValue);
    // Only budget columns are accepted: Opening is refused, and so is a column name carrying more
    // SQL.
    EXPECT_FALSE(Budgets::storeFigure(generalDb(), "5200", "Opening", "5", QVariant()).ok());
    EXPECT_FALSE(Budgets::storeFigure(generalDb(), "5200", "March] = 0, [Opening", "5", QVariant()).ok());
}

// A figure typed over one the grid read before another copy stored its own: typed as shown, it is
// no change and the other copy's figure stays; a different figure is refused in words naming the
// account and the column as the grid heads it, and nothing is written; the same figure as the
// other copy's, or one typed where nothing changed meanwhile, is stored.
TEST_F(BudgetsTest, AFigureTypedOverAnotherCopysIsRefusedOrKept)
{
    const QVariant none;
    const QVariant five(qlonglong(5000000));
    const struct {
        const char* what;
        const char* column;
        QVariant shown;
        const char* other; // stored meanwhile; null for nothing
        const char* typed;
        const char* refusal;
        const char* books;
    } cases[] = {
        {"a figure over the other's", "March", none, "1000000", "150", "(March)", "1000000"},
        {"the empty cell left empty", "March", none, "1000000", "", nullptr, "1000000"},
        {"the stale figure typed again", "Budget", five, "7000000", "500", nullptr, "7000000"},
        {"the other's figure typed", "Budget", five, "7000000", "700", nullptr, "7000000"},
        {"a yearly figure over the other's", "Budget", five, "7000000", "600", "(Yearly)", "7000000"},
        {"nothing changed meanwhile", "Budget", five, nullptr, "600", nullptr, "6000000"},
    };
    // Every case starts Rent with March null and a yearly 500, then writes the other copy's figure
    // into the case's column.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(generalDb(),
            "UPDATE [Chart] SET [March] = NULL, [Budget] = 5000000 WHERE [Account Number] = '5100'");
        if (c.other)
            run(generalDb(), QString("UPDATE [Chart] SET [%1] = %2 WHERE [Account Number] = '5100'")
                                 .arg(c.column, c.other));
        // Third case: "500" equals the shown 5000000, so nothing changed and the books' 7000000
        // stays. Fifth case: "600" differs from both the shown 500 and the stored 700, so it is
        // refused.
        const auto stored = Budgets::storeFigure(generalDb(), "5100", c.column, c.typed, c.shown);
        if (c.refusal) {
            ASSERT_FALSE(stored.ok());
            // The refusal names the account as "5100 - Rent" and the column as the grid heads it,
            // so Budget appears as Yearly.
            EXPECT_EQ(stored.error().message(),
                      QString("Another window or copy of the program changed 5100 - Rent during your edit "
                              "%1. Nothing was saved; the record is shown again as the books hold it now.")
                          .arg(c.refusal));
        } else {
            ASSERT_TRUE(stored.ok()) << stored.error().message().toStdString();
            // On success the value is the figure the books now hold, read as text.
            EXPECT_EQ(stored.value().toString(), c.books);
        }
        // Refused or kept, the column afterwards holds exactly the books' figure, so a refusal
        // writes nothing.
        EXPECT_EQ(rows(generalDb(),
                       QString("SELECT [%1] FROM [Chart] WHERE [Account Number] = '5100'").arg(c.column)),
                  QStringList{c.books});
    }
    run(generalDb(), "DELETE FROM [Chart] WHERE [Account Number] = '5300'");
    // Storing onto a deleted account is refused with a message naming it by number only.
    EXPECT_EQ(Budgets::storeFigure(generalDb(), "5300", "March", "5", qlonglong(-500000)).error().message(),
              "Another window or copy of the program deleted 5300 during your edit. Nothing was saved.");
}

TEST_F(BudgetsTest, SettingsChangedFromTheShownRowAreStoredAndTheRestKept)
{
    // Print Letterhead and Comments lie outside IntegrationSettings, and every save must leave
    // them as they are.
    run(generalDb(), "UPDATE [System] SET [Print Letterhead] = 1, [Comments] = 'Kept'");
    // Read before any save, this row is passed twice to the first save as the row that was shown.
    const IntegrationSettings empty = IntegrationSettingsRow::read(generalDb()).value();
    IntegrationSettings settings;
    settings.bank = "1000";
    settings.payable = "2100";
    settings.receivable = "1200";
    settings.retainedEarnings = "3100";
    settings.currentEarnings = "3200";
    settings.localAccount = "2300";
    settings.federalAccount = "2400";
    settings.printChecks = true;
    settings.printCheckNumber = true;
    settings.checkNumber = "2001";
    settings.localTax = 7.5;
    settings.federalTax = 5;
    settings.invoiceNumber = 100;
    settings.preprintedInvoice = true;
    ASSERT_TRUE(IntegrationSettingsRow::save(generalDb(), empty, empty, settings).ok());

    auto read = IntegrationSettingsRow::read(generalDb());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().bank, "1000");
    EXPECT_EQ(read.value().federalAccount, "2400");
    EXPECT_EQ(read.value().checkNumber, "2001");
    EXPECT_TRUE(read.value().printChecks);
    EXPECT_EQ(read.value().localTax, 7.5);
    EXPECT_EQ(read.value().invoiceNumber, 100);
    EXPECT_TRUE(read.value().preprintedInvoice);
    EXPECT_EQ(rows(generalDb(), "SELECT [Print Letterhead], [Comments] FROM [System]"),
              QStringList{"1|Kept"});

    // Checks and invoices posted from other windows move the counters on while the row is shown:
    // only what the user changed goes back, and a counter the user changed too is not written over.
    const IntegrationSettings shown = read.value();
    // Another window moves both counters past what the user saw: the shown 2001 becomes 2104 in
    // the books.
    run(generalDb(), "UPDATE [System] SET [Check Number] = '2104', [Invoice Number] = 130");
    IntegrationSettings edited = shown;
    edited.bank = "1100";
    // Only Bank differs from the shown row, so only Bank is written and the moved counters
    // survive.
    ASSERT_TRUE(IntegrationSettingsRow::save(generalDb(), shown, shown, edited).ok());
    EXPECT_EQ(rows(generalDb(), "SELECT [Bank], [Check Number], [Invoice Number] FROM [System]"),
              QStringList{"1100|2104|130"});
    edited.checkNumber = "3001";
    // Check Number now differs from the shown 2001, but the books moved to 2104 meanwhile. The
    // save is refused as changed meanwhile, and the row stays as it was.
    const auto overtaken = IntegrationSettingsRow::save(generalDb(), shown, shown, edited);
    ASSERT_FALSE(overtaken.ok());
    EXPECT_TRUE(EditedRow::isChangedMeanwhile(overtaken.error()));
    EXPECT_EQ(rows(generalDb(), "SELECT [Bank], [Check Number], [Invoice Number] FROM [System]"),
              QStringList{"1100|2104|130"});

    // With UserPermission set to 1 the settings save is refused as read-only, leaving Check Number
    // at 2104. makeYearly also fails even though every question is answered Yes.
    UserPermission = 1;
    settings.checkNumber = "4001";
    auto refused = IntegrationSettingsRow::save(generalDb(), shown, shown, settings);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(IntegrationSettingsRow::read(generalDb()).value().checkNumber, "2104");
    Budgets::TypedBudgets typed;
    typed.note("5100", "1st Qtr");
    EXPECT_FALSE(Budgets::makeYearly(generalDb(), typed, [](const QString&) { return Answer::Yes; }).ok());
}
