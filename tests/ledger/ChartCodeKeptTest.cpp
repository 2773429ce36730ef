#include "GeneralWindow.h"

#include "journal/StatementBalances.h"
#include "journal/StatementPeriod.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The bank 1010 opens at 25,000.00 and carries an entry.
class ChartCodeKeptTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        addAccounts({"1000|Assets|H", "1010|Bank|L|A|25000", "5100|Rent|R|E", "5200|Spare|R|E",
                     "5300|Spare Too|R|E"});
        postEntry("2025-03-01", "5100", "1010", "40");
    }
    QLineEdit* box(int i) const { return control<QLineEdit>(QString("txtLedger(%1)").arg(i)); }
    // OK on the account being edited, by the OK button or by Enter.
    void accept(bool byButton)
    {
        if (byButton)
            QTest::mouseClick(control<QPushButton>("cmdAccept"), Qt::LeftButton);
        else
            keyHere(Qt::Key_Return);
        settle();
    }
    QStringList bank()
    {
        return rows(generalDb(), "SELECT [Code], [Opening] FROM [Chart] WHERE [Account Number] = '1010'",
                    {"Opening"});
    }
};

} // namespace

// Edit on the bank, Tab to the code, H and OK (by Enter, or by the OK button): the code is refused
// with the account named, nothing is stored, and the code box has the focus for a correction. No
// other message follows.
TEST_F(ChartCodeKeptTest, TheBankCannotBeMadeAHeading)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "OK button" : "Enter");
        press(Qt::Key_PageDown, control<QLineEdit>("HideCursor"));
        ASSERT_EQ(box(0)->text(), "1010");
        MessageBoxScript::clear();
        press(Qt::Key_F6, control<QLineEdit>("HideCursor"));
        ASSERT_EQ(window->RecordMode, 1);
        ASSERT_EQ(focused(), box(1));
        keyHere(Qt::Key_Tab);
        ASSERT_EQ(focused(), box(2));
        keyHere(Qt::Key_H);
        accept(byButton);
        EXPECT_EQ(messages(),
                  QStringList{"Account 1010 has an opening balance: its code can only be R or L. | Ledger"});
        EXPECT_EQ(bank(), (QStringList{"L|25000.00"}));
        EXPECT_EQ(window->RecordMode, 1);
        EXPECT_EQ(focused(), box(2));
        // Back to L, the account saves and the window says nothing more.
        MessageBoxScript::clear();
        keyHere(Qt::Key_L);
        keyHere(Qt::Key_Return);
        keyHere(Qt::Key_Return);
        settle();
        EXPECT_EQ(messages(), QStringList{});
        EXPECT_EQ(window->RecordMode, 0);
        EXPECT_EQ(bank(), (QStringList{"L|25000.00"}));
    }
}

// Edit on the bank, a key its code box or its opening box refuses typed over what each shows: the
// code is refused in words and both keep what they showed, so OK stores the account as it was.
TEST_F(ChartCodeKeptTest, ARefusedKeyLeavesTheCodeAndTheOpeningAsShown)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    press(Qt::Key_PageDown, control<QLineEdit>("HideCursor"));
    ASSERT_EQ(box(0)->text(), "1010");
    press(Qt::Key_F6, control<QLineEdit>("HideCursor"));
    ASSERT_EQ(focused(), box(1));
    MessageBoxScript::clear();
    keyHere(Qt::Key_Tab);
    ASSERT_EQ(focused(), box(2));
    keyHere(Qt::Key_Q);
    EXPECT_EQ(messages(), QStringList{"Enter only H, L, R, S, T G or X | Ledger"});
    EXPECT_EQ(box(2)->text(), "L");
    keyHere(Qt::Key_Tab);
    ASSERT_EQ(focused(), box(3));
    keyHere(Qt::Key_X);
    EXPECT_EQ(box(3)->text(), "25,000.00");
    accept(true);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(bank(), (QStringList{"L|25000.00"}));
}

// The same keys on an account without figures store the heading, and nothing is said after the
// save went through.
TEST_F(ChartCodeKeptTest, AHeadingSavedSaysNothingMore)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    for (const auto& [account, byButton] : {std::pair{"5200", false}, std::pair{"5300", true}}) {
        SCOPED_TRACE(account);
        const int rowsDown = QString(account) == "5200" ? 3 : 4;
        for (int i = 0; i < rowsDown; ++i)
            press(Qt::Key_PageDown, control<QLineEdit>("HideCursor"));
        ASSERT_EQ(box(0)->text(), account);
        MessageBoxScript::clear();
        press(Qt::Key_F6, control<QLineEdit>("HideCursor"));
        keyHere(Qt::Key_Tab);
        keyHere(Qt::Key_H);
        accept(byButton);
        EXPECT_EQ(messages(), QStringList{});
        EXPECT_EQ(window->RecordMode, 0);
        EXPECT_EQ(boundRows(generalDb(), "SELECT [Code] FROM [Chart] WHERE [Account Number] = ?", {account}),
                  QStringList{"H"});
    }
}

// A statement printed stores the totals' Balance in the chart, which is the statement's
// computation and no figure of the row's own. F6 on such a total, then a new name (Tab on to the
// code and the opening box, which saves it), or another code (Enter): the row is saved, and the
// words never ask to make it an R or L account.
TEST_F(ChartCodeKeptTest, ATotalIsEditedAfterAStatementStoredItsBalance)
{
    addAccounts({"1090|Total Bank|S", "1990|Total Assets|T"});
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    const struct {
        const char* what;
        const char* name; // typed over the name, none to leave it
        const char* code; // typed over the code, none to leave it
        int leaveBy;
        const char* stored;
    } cases[] = {
        {"renamed", "Total of assets", nullptr, Qt::Key_Tab, "Total of assets|T"},
        {"made a heading", nullptr, "H", Qt::Key_Return, "Total of assets|H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ComputeStatementBalances(
            generalDb(), IncomeStatementReport,
            CurrentStatementPeriod(QDate(2025, 12, 31), std::nullopt, QDate(2025, 1, 1))));
        ASSERT_NE(chartAmount("1990", "Balance"), "0.00");
        for (int row = 0; row < 3; ++row)
            press(Qt::Key_PageDown, control<QLineEdit>("HideCursor"));
        ASSERT_EQ(box(0)->text(), "1990");
        MessageBoxScript::clear();
        press(Qt::Key_F6, control<QLineEdit>("HideCursor"));
        ASSERT_EQ(focused(), box(1));
        if (c.name)
            QTest::keyClicks(focused(), c.name);
        keyHere(Qt::Key_Tab);
        ASSERT_EQ(focused(), box(2));
        if (c.code)
            QTest::keyClicks(focused(), c.code);
        keyHere(c.leaveBy);
        settle();
        EXPECT_EQ(messages(), QStringList{});
        EXPECT_EQ(window->RecordMode, 0);
        EXPECT_EQ(
            rows(generalDb(), "SELECT [Account Name], [Code] FROM [Chart] WHERE [Account Number] = '1990'"),
            QStringList{c.stored});
        EXPECT_EQ(chartAmount("1990", "Balance"), "0.00");
    }
}
