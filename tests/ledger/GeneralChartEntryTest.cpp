#include "GeneralEntry.h"

namespace {

class GeneralChartEntryTest : public GeneralEntryTest {};

} // namespace

// A new user builds the chart on the Ledger tab: accounts keyed box by box, refused ones mended
// in their boxes, the legends over the list, and the characters each box takes.

TEST_F(GeneralChartEntryTest, NewUserBuildsAChartOnTheLedgerTab)
{
    ASSERT_NE(openGeneral(), nullptr);
    showTab(1);
    struct Case {
        const char* number;
        const char* name;
        const char* code;    // typed into the code box, then Enter
        const char* opening; // typed into the opening box of an R or L account, then Enter
        const char* message; // empty: saved
    };
    const Case cases[] = {
        {"1000", "assets", "t", "",
         "Error in 1000 - Assets\nThe first account must be a heading - H code\n"
         "Please change the code to H."},
        {"1000", "assets", "h", "", ""},
        {"1100", "cash", "s", "",
         "Error in 1100 - Cash\nYou can only use an R, L or H code after a Heading "
         "account - H code!\nPlease change the code to  R, L or H."},
        {"1100", "cash", "l", "1500", ""},
        {"4000", "revenue", "h", "",
         "Error in 4000 - Revenue\nYou can only use a L or S code after a Left "
         "Column account - L code!\nPlease change the code to  L or S."},
        {"1900", "total assets", "s", "", ""},
        {"4000", "revenue", "h", "", ""},
        {"4100", "collections", "r", "0", ""},
    };
    QString previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + c.code);
        MessageBoxScript::clear();
        // An account the rules refused and that is not keyed again is cancelled.
        if (window->RecordMode != 0 && previous != c.number) {
            MessageBoxScript::answer(vbYes);
            press(Qt::Key_Escape, focused());
        }
        previous = c.number;
        if (window->RecordMode == 0) {
            press(Qt::Key_F4, hide());
            ASSERT_EQ(focused(), ledgerBox(0));
            type(c.number);
            enter();
            type(c.name);
            enter();
        }
        ASSERT_EQ(focused(), ledgerBox(2));
        type(c.code);
        enter();
        if (*c.opening) {
            ASSERT_EQ(focused(), ledgerBox(3));
            if (ledgerBox(3)->text().isEmpty()) {
                enter();
                EXPECT_EQ(lastMessage().text, "Enter a currency value.");
                EXPECT_EQ(lastMessage().title, "Ledger");
            }
            type(c.opening);
            enter();
        }
        if (*c.message) {
            // Nothing is written; the code is corrected where it was keyed.
            EXPECT_EQ(lastMessage().text, c.message);
            EXPECT_EQ(lastMessage().title, "Chart of Accounts");
            EXPECT_EQ(lastMessage().buttons, vbExclamation);
            EXPECT_EQ(window->RecordMode, 2);
            EXPECT_EQ(focused(), ledgerBox(2));
        } else {
            EXPECT_EQ(window->RecordMode, 0);
            EXPECT_EQ(focused(), hide());
            EXPECT_EQ(ledgerBox(0)->text(), "1000"); // the chart from its first account
        }
    }
    EXPECT_EQ(ledger("SELECT [Account Number], [Account Name], Code, Type, Opening FROM Chart "
                     "ORDER BY [Account Number]"),
              QStringList({"1000|Assets|H|A|0", "1100|Cash|L|A|15000000", "1900|Total assets|S|A|0",
                           "4000|Revenue|H|R|0", "4100|Collections|R|R|0"}));
    EXPECT_EQ(ledgerBox(3)->text(), "0.00");
}

// A refused account keeps every box as keyed, and the box the message is about has the keys,
// its text selected: what is typed next mends it, and the account is saved from there.
TEST_F(GeneralChartEntryTest, ARefusedAccountKeepsItsBoxesAndTheKeysGoToTheBoxToMend)
{
    addChart();
    ASSERT_NE(openGeneral(), nullptr);
    showTab(1);
    const auto boxes = [&] {
        return QStringList{ledgerBox(0)->text(), ledgerBox(1)->text(), ledgerBox(2)->text(),
                           ledgerBox(3)->text()};
    };

    // No name.
    press(Qt::Key_F4, hide());
    type("5500");
    enter();
    enter();
    type("r");
    enter();
    type("1000");
    enter();
    EXPECT_EQ(lastMessage().text, "The account name must have a value.");
    EXPECT_EQ(window->RecordMode, 2);
    EXPECT_EQ(boxes(), QStringList({"5500", "", "R", "1000"}));
    EXPECT_EQ(focused(), ledgerBox(1));
    type("utilities");
    enter();
    enter();
    ASSERT_EQ(focused(), ledgerBox(3));
    enter();
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(ledger("SELECT [Account Name], Code, Opening FROM Chart WHERE [Account Number] = '5500'"),
              QStringList{"Utilities|R|10000000"});

    // A number in use: the message says no more than what happened, and the number is keyed anew.
    MessageBoxScript::clear();
    press(Qt::Key_F4, hide());
    type("1100");
    enter();
    type("petty cash");
    enter();
    type("l");
    enter();
    type("5");
    enter();
    EXPECT_EQ(messages(), QStringList{"Account Number 1100 is already in use. | Ledger"});
    EXPECT_EQ(lastMessage().buttons, vbCritical);
    EXPECT_EQ(window->RecordMode, 2);
    EXPECT_EQ(boxes(), QStringList({"1100", "Petty cash", "L", "5"}));
    ASSERT_EQ(focused(), ledgerBox(0));
    EXPECT_EQ(ledgerBox(0)->selectedText(), "1100");
    type("1150");
    enter();
    enter();
    enter();
    ASSERT_EQ(focused(), ledgerBox(3));
    enter();
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(ledger("SELECT [Account Number], [Account Name], Opening FROM Chart "
                     "WHERE [Account Number] IN ('1100', '1150') ORDER BY 1"),
              QStringList({"1100|Cash|", "1150|Petty cash|50000"}));
}

// After a code message the code box's text is selected, so the corrected code replaces it; an
// account that holds no opening is then saved with none, whatever the opening box held.
TEST_F(GeneralChartEntryTest, ACodeCorrectedAfterAMessageTakesNoOpeningOnATotal)
{
    addAccounts({"1000|Assets|H", "1100|Cash|L"});
    ASSERT_NE(openGeneral(), nullptr);
    showTab(1);
    press(Qt::Key_F4, hide());
    type("1200");
    enter();
    type("total cash");
    enter();
    type("r");
    enter();
    ASSERT_EQ(focused(), ledgerBox(3));
    type("777");
    enter();
    EXPECT_EQ(lastMessage().text, "Error in 1200 - Total cash\nYou can only use a L or S code after a Left "
                                  "Column account - L code!\nPlease change the code to  L or S.");
    ASSERT_EQ(focused(), ledgerBox(2));
    EXPECT_EQ(ledgerBox(2)->selectedText(), "R");
    type("s");
    EXPECT_EQ(ledgerBox(2)->text(), "S");
    enter();
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(ledger("SELECT Code, Opening FROM Chart WHERE [Account Number] = '1200'"), QStringList{"S|0"});
}

// The legend of the number series stands over the list while the number is keyed, the legend
// of the codes while the code is keyed; each goes back under the list when its box is left.
TEST_F(GeneralChartEntryTest, LegendOfTheBoxEnteredStandsOverTheList)
{
    ASSERT_NE(openGeneral(), nullptr);
    showTab(1);
    QWidget* list = control<QWidget>("DBGrid3");
    auto overList = [&](const char* name) {
        QWidget* legend = control<QWidget>(name);
        const QObjectList stack = list->parentWidget()->children();
        return legend->isVisible() && legend->parentWidget() == list->parentWidget()
               && legend->geometry().intersects(list->geometry())
               && stack.indexOf(legend) > stack.indexOf(list);
    };
    EXPECT_FALSE(overList("pnlType"));
    EXPECT_FALSE(overList("pnlCode"));
    press(Qt::Key_F4, hide());
    ASSERT_EQ(focused(), ledgerBox(0));
    EXPECT_TRUE(overList("pnlType"));
    EXPECT_FALSE(overList("pnlCode"));
    type("1000");
    enter();
    ASSERT_EQ(focused(), ledgerBox(1));
    EXPECT_FALSE(overList("pnlType"));
    type("assets");
    enter();
    ASSERT_EQ(focused(), ledgerBox(2));
    EXPECT_TRUE(overList("pnlCode"));
    EXPECT_FALSE(overList("pnlType"));
    press(Qt::Key_Up, focused());
    EXPECT_FALSE(overList("pnlCode"));
}

TEST_F(GeneralChartEntryTest, LedgerBoxesTakeOnlyTheirCharacters)
{
    addChart();
    ASSERT_NE(openGeneral(), nullptr);
    showTab(1);
    press(Qt::Key_F4, hide());
    struct Case {
        int box;
        const char* before;
        const char* typed;
        const char* after;
        const char* message;
    };
    for (const Case& c : {Case{0, "12", "a", "12", ""}, Case{0, "", "9-./x", "9-./", ""},
                          Case{1, "old", "petty cash", "Petty cash", ""}, Case{2, "", "x", "X", ""},
                          Case{2, "R", "q", "R", "Enter only H, L, R, S, T G or X"},
                          Case{2, "R", "\b", "R", "Enter only H, L, R, S, T G or X"},
                          Case{3, "", "1,5a", "15", ""}, Case{3, "5,000.00", "x", "5,000.00", ""}}) {
        MessageBoxScript::clear();
        ledgerBox(2)->setText(c.box == 3 ? "R" : "");
        ledgerBox(c.box)->setFocus(Qt::MouseFocusReason);
        ledgerBox(c.box)->setText(c.before);
        ledgerBox(c.box)->selectAll();
        for (QChar ch : QString(c.typed)) {
            if (ch == '\b')
                QTest::keyClick(ledgerBox(c.box), Qt::Key_Backspace);
            else
                QTest::keyClick(ledgerBox(c.box), ch.toLatin1());
        }
        EXPECT_EQ(ledgerBox(c.box)->text(), c.after) << c.box << " " << c.typed;
        EXPECT_EQ(lastMessage().text, c.message) << c.typed;
    }
}
