/*
 * Tests the chart-of-accounts rules: how an account's type follows its number, which characters
 * the number and code boxes take, the order account codes must keep, the fields a saved row
 * carries, and when a save or deletion is refused. The fixture opens the system before each test
 * and sends every save through ChartRules::saveAccount, opening the account first when the mode is
 * Edit. It reads the chart back as "number|code" rows, so each case can check that a refused
 * account wrote nothing.
 */
#include "StagedLine.h"
#include "support/TestBook.h"

#include "ledger/ChartRules.h"
#include "ledger/LedgerMessages.h"
#include "platform/MessageBox.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

using ChartRules::Mode;

namespace {

class ChartRulesTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        openSystem();
    }
    // With Mode::Add, or when openAccount fails for an Edit, a default EditedRow::Opened is passed
    // instead; the ghost edit in RefusedAccountsWriteNothing goes down that second path.
    Result<void> save(const QString& number, const QString& name, const QString& code,
                      const QString& opening = {}, Mode mode = Mode::Add)
    {
        // An edit is keyed over the account as Edit opens it.
        const auto opened = mode == Mode::Edit ? ChartRules::openAccount(generalDb(), number)
                                               : Result<EditedRow::Opened>(EditedRow::Opened{});
        return ChartRules::saveAccount(generalDb(), {number, name, code, opening}, mode, false, {},
                                       opened ? opened.value() : EditedRow::Opened{});
    }
    // Rows come back as "number|code" ordered by number, so a list built in keying order matches
    // only while accounts are keyed in ascending number order, as every table here does.
    QStringList chart()
    {
        return rows(generalDb(), "SELECT [Account Number], [Code] FROM [Chart] ORDER BY [Account Number]");
    }
};

} // namespace

TEST(ChartRulesTypes, AccountTypeFollowsTheFirstDigit)
{
    // Each number is paired with its expected type, where 0 means accountType returns no value.
    // Numbers starting with 0 or 1 both give A, and 5 and 9 both give E; a non-digit first
    // character or an empty string gives none.
    const std::pair<const char*, char> cases[] = {
        {"0999", 'A'}, {"1000", 'A'}, {"2000", 'L'}, {"3000", 'O'}, {"4100", 'R'},
        {"5150", 'E'}, {"9000", 'E'}, {"A100", 0},   {"-100", 0},   {"", 0},
    };
    for (const auto& [number, type] : cases) {
        const auto derived = ChartRules::accountType(number);
        if (type == 0)
            EXPECT_FALSE(derived.has_value()) << number;
        else
            EXPECT_EQ(derived, QChar(type)) << number;
    }
    // increasesOnCredit takes the "number - name" text: a 4-series account increases on credit and
    // a 1-series account does not.
    EXPECT_TRUE(ChartRules::increasesOnCredit("4100 - Offerings"));
    EXPECT_FALSE(ChartRules::increasesOnCredit("1000 - Cash"));
}

TEST(ChartRulesTypes, BoxesTakeOnlyTheirCharacters)
{
    const QString number = "-./0123456789\b";
    const QString code = "HRLSTGXhrlstgx";
    // Every ASCII code from 1 to 127 is checked both ways, so a character accepted but not listed
    // fails as surely as one listed but refused.
    for (ushort u = 1; u < 128; ++u) {
        const QChar c(u);
        EXPECT_EQ(ChartRules::numberBoxAccepts(c), number.contains(c)) << u;
        EXPECT_EQ(ChartRules::codeBoxAccepts(c), code.contains(c)) << u;
    }
}

TEST_F(ChartRulesTest, CodeSequenceIsCheckedBeforeTheRowIsWritten)
{
    struct Case {
        const char* number;
        const char* code;
        // Nonzero values are resource string numbers for the lines of the refusal message; a
        // secondText of 0 means the message has only one line after the heading.
        int firstText; // 0: saved
        int secondText;
    };
    // Keyed in this order into an empty chart; each refused account is then keyed again with the
    // code of the next line.
    const Case cases[] = {
        {"1000", "R", 352, 0},   {"1000", "H", 0, 0}, {"1100", "S", 353, 354}, {"1100", "L", 0, 0},
        {"1200", "T", 357, 358}, {"1200", "S", 0, 0}, {"1300", "G", 359, 360}, {"1300", "T", 0, 0},
        {"1400", "R", 361, 362}, {"1400", "G", 0, 0}, {"1500", "L", 363, 364}, {"1500", "X", 0, 0},
        {"1600", "S", 0, 0},     {"2000", "H", 0, 0}, {"2100", "R", 0, 0},     {"2200", "S", 355, 356},
        {"2200", "T", 0, 0},
    };
    // Holds only the accepted accounts, in order, so comparing the chart with it after every case
    // proves that a refused code left the table untouched.
    QStringList saved;
    for (const Case& c : cases) {
        const auto r = save(c.number, "Account", c.code);
        if (c.firstText == 0) {
            ASSERT_TRUE(r.ok()) << c.number << c.code << " " << r.error().message().toStdString();
            saved << QString(c.number) + "|" + c.code;
        } else {
            ASSERT_FALSE(r.ok()) << c.number << c.code;
            EXPECT_EQ(r.error().number, LedgerText::ErrorIn);
            // For example, 1100 with code S is refused as "Error in 1100 - Account", then the text
            // of resource 353, then the text of 354, joined by newlines.
            QString expected = "Error in " + QString(c.number) + " - Account\n" + LoadResString(c.firstText);
            if (c.secondText)
                expected += "\n" + LoadResString(c.secondText);
            EXPECT_EQ(r.error().text, expected);
        }
        EXPECT_EQ(chart(), saved) << c.number << c.code;
    }
    // An account numbered before every other is the first of the chart.
    EXPECT_EQ(
        save("0900", "Cash", "R").error().text,
        "Error in 0900 - Cash\nThe first account must be a heading - H code\nPlease change the code to H.");
}

TEST_F(ChartRulesTest, SavedAccountCarriesItsDerivedFields)
{
    ASSERT_TRUE(save("1000", "Assets", "H").ok());
    // The derived fields come out as follows: Type A from the leading 1, Number/Name as "number -
    // name", and 0 for the empty opening and for each computed figure.
    ASSERT_TRUE(save("1010", "Petty Cash", "l", "").ok());
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Name], [Code], [Type], [Number/Name], [Opening], [Starting], "
                   "[Entries], [Balance], [Budget] FROM [Chart] WHERE [Account Number] = '1010'"),
              QStringList{"Petty Cash|L|A|1010 - Petty Cash|0|0|0|0|0"});

    // A change resets the computed figures and keeps the budget.
    run(generalDb(),
        "UPDATE [Chart] SET [Balance] = 3000000, [Budget] = 5000000 WHERE [Account Number] = '1010'");
    // The opening "1,250.5" is stored as 12505000: the thousands comma is dropped and 1250.5 is
    // scaled by 10000.
    ASSERT_TRUE(save("1010", "Petty Cash Box", "L", "1,250.5", Mode::Edit).ok());
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Name], [Number/Name], [Opening], [Balance], [Budget] FROM [Chart] "
                   "WHERE [Account Number] = '1010'"),
              QStringList{"Petty Cash Box|1010 - Petty Cash Box|12505000|0|5000000"});
}

TEST_F(ChartRulesTest, RefusedAccountsWriteNothing)
{
    ASSERT_TRUE(save("1000", "Assets", "H").ok());
    struct Case {
        const char* number;
        const char* name;
        const char* code;
        const char* opening;
        MessageNumber message;
        ErrorKind kind;
        const char* text;
        ChartRules::Box mend; // the box the window gives the keys to
    };
    using ChartRules::Box;
    // Each case is keyed against a chart holding only 1000 H. A null text checks only that some
    // message exists, and an empty MessageNumber covers the number and name refusals that carry no
    // ledger message.
    const Case cases[] = {
        {"1100", "Cash", "", "", LedgerText::CodeMustHaveValue, ErrorKind::InvalidInput,
         "The CODE field must have a value.", Box::Code},
        {"1100", "Cash", "Q", "", LedgerText::EnterOnlyCodes, ErrorKind::InvalidInput,
         "Enter only H, L, R, S, T G or X", Box::Code},
        {"1100", "Cash", "R", "12x", LedgerText::EnterCurrencyValue, ErrorKind::InvalidInput,
         "Enter a currency value.", Box::Opening},
        {"1000", "Cash", "H", "", LedgerText::AccountNumber, ErrorKind::Conflict,
         "Account Number 1000 is already in use.", Box::Number},
        {"1100", "Cash", "S", "", LedgerText::ErrorIn, ErrorKind::InvalidInput, nullptr, Box::Code},
        {"A100", "Cash", "R", "", {}, ErrorKind::InvalidInput, nullptr, Box::Number},
        {"1100", "", "R", "", {}, ErrorKind::InvalidInput, nullptr, Box::Name},
    };
    for (const Case& c : cases) {
        const auto r = save(c.number, c.name, c.code, c.opening);
        ASSERT_FALSE(r.ok()) << c.number << "/" << c.name << "/" << c.code;
        EXPECT_EQ(r.error().number, c.message) << c.number << c.code;
        EXPECT_EQ(r.error().kind, c.kind) << c.number << c.code;
        if (c.text)
            EXPECT_EQ(r.error().text, c.text);
        else
            EXPECT_FALSE(r.error().message().isEmpty());
        // boxToMend maps each refusal to the box the window returns the keys to.
        EXPECT_EQ(ChartRules::boxToMend(r.error()), c.mend) << c.number << c.code;
        EXPECT_EQ(chart(), QStringList{"1000|H"});
    }
    // An edit of an account the chart does not hold adds nothing either.
    const auto ghost = save("1900", "Ghost", "R", "", Mode::Edit);
    ASSERT_FALSE(ghost.ok());
    // A refusal that concerns no box maps to Box::None.
    EXPECT_EQ(ChartRules::boxToMend(ghost.error()), Box::None);
    EXPECT_EQ(chart(), QStringList{"1000|H"});
}

TEST_F(ChartRulesTest, AccountWithABalanceOrLinesIsNotDeleted)
{
    // The Others database must exist before its Sales Items can name 4200 as a revenue account.
    ASSERT_TRUE(CreateOthersDb(OthersDbPath()).ok());
    addAccount("1000", "R", "A", "0", "Cash");
    addAccount("4100", "R", "A", "0", "Offerings");
    addAccount("4200", "R", "A", "0", "Sales");
    addAccount("5100", "R", "A", "0", "Rent");
    addAccount("5200", "R", "A", "0", "Postage");
    // Each refused account is held by a different thing: 1000 by its stored Balance, 4100 by
    // journal lines, 5100 by a Monthly row and 4200 by a sales item. All four give the same
    // HasCurrentBalance message.
    run(generalDb(), "UPDATE [Chart] SET [Balance] = 125000 WHERE [Account Number] = '1000'");
    // Lines that net to nothing leave no balance, but the account still carries them.
    addJournalLine({1, "2025-03-01", "4100", "1.00", "null"});
    addJournalLine({2, "2025-03-01", "4100", "null", "1.00"});
    run(generalDb(), "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date]) "
                     "VALUES (1, '5100', '2025-04-01')");
    execOn(OthersDbPath(), "UPDATE [Sales Items] SET [Revenue Account] = '4200'");

    const std::pair<const char*, const char*> refused[] = {
        {"1000", "Cash has a current balance. You can not remove it."},
        {"4100", "Offerings has a current balance. You can not remove it."},
        {"5100", "Rent has a current balance. You can not remove it."},
        {"4200", "Sales has a current balance. You can not remove it."},
    };
    for (const auto& [number, text] : refused) {
        // Asked before the question, and again by the deletion itself.
        for (const auto& r : {ChartRules::checkRemovable(generalDb(), number, OthersDbPath()),
                              ChartRules::deleteAccount(generalDb(), number, false, OthersDbPath())}) {
            ASSERT_FALSE(r.ok()) << number;
            EXPECT_EQ(r.error().number, LedgerText::HasCurrentBalance);
            EXPECT_EQ(r.error().kind, ErrorKind::Conflict);
            EXPECT_EQ(r.error().text, text);
        }
    }
    // Nothing refers to 5200, so it alone of the five can be removed.
    EXPECT_TRUE(ChartRules::checkRemovable(generalDb(), "5200", OthersDbPath()).ok());
    EXPECT_EQ(count(generalDb(), "Chart"), 5);

    // The question is "Delete number - name?" with an empty title.
    const Question question = ChartRules::deleteQuestion("5200", "Postage");
    EXPECT_EQ(question.text, "Delete 5200 - Postage?");
    EXPECT_EQ(question.title, "");
    ASSERT_TRUE(ChartRules::deleteAccount(generalDb(), "5200", false, OthersDbPath()).ok());
    EXPECT_EQ(count(generalDb(), "Chart"), 4);

    // The Balance a printed statement stored on a total is the statement's computation: the total
    // is deleted all the same, also where a center's ledger holds it with the center's total.
    addAccount("1990", "T", "A", "0", "Total Assets");
    run(generalDb(), "UPDATE [Chart] SET [Balance] = 125000 WHERE [Account Number] = '1990'");
    // The cost center gets its own chart table, Cost001, whose Balance is set for 1990 below.
    addCostCenterWithChart("001", "Youth");
    run(generalDb(), "UPDATE [Cost001] SET [Balance] = 5000 WHERE [Account Number] = '1990'");
    EXPECT_TRUE(ChartRules::checkRemovable(generalDb(), "1990", OthersDbPath()).ok());
    ASSERT_TRUE(ChartRules::deleteAccount(generalDb(), "1990", true, OthersDbPath()).ok());
    // 1990 was the fifth row, so the count falls back to 4 even though both charts stored a
    // Balance for it.
    EXPECT_EQ(count(generalDb(), "Chart"), 4);
}

TEST_F(ChartRulesTest, ReadOnlyUserChangesNoAccount)
{
    addAccount("1000", "H", "A", "0", "Assets");
    // With this permission level both saving and deleting fail with ReadOnly. The delete is
    // refused even though it is given no Others path, and the chart keeps its single heading.
    UserPermission = 1;
    const auto saved = save("1100", "Cash", "R");
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().kind, ErrorKind::ReadOnly);
    const auto deleted = ChartRules::deleteAccount(generalDb(), "1000", false, QString());
    ASSERT_FALSE(deleted.ok());
    EXPECT_EQ(deleted.error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(chart(), QStringList{"1000|H"});
}
