#include "support/ui/DesktopTest.h"

#include "platform/DataCombo.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QVector>

// An account box keyed on a real display takes the account typed over the one it shows, however
// that one came there (typed before, or Down), and a number that begins no account of its list is
// refused in words with the keys left in the box, which keeps the account it held.

namespace {

class AccountBoxTest : public EveryModuleDesktopTest {
protected:
    void SetUp() override
    {
        EveryModuleDesktopTest::SetUp();
        addAccounts(
            {"5200|Utilities|L|E", "5300|Church Supplies|L|E", "5400|Repairs|L|E", "5500|Postage|L|E"});
    }

    // The account box that has the keys, its list closed by Esc where the box dropped it.
    DataCombo* accountBox(const char* name)
    {
        if (QApplication::activePopupWidget())
            input.key(Qt::Key_Escape);
        EXPECT_EQ(focusName(), name);
        return qobject_cast<DataCombo*>(QApplication::focusWidget());
    }
};

} // namespace

// The Journal's account box, its list closed: an account typed over one typed before, and over
// one reached by Down; then a number no account begins, refused as its third digit is typed, the
// box keeping the account its first two digits found; the account typed again from its start is
// taken and Enter moves on to Debit.
TEST_F(AccountBoxTest, TheJournalAccountBoxTakesTheAccountTypedOverTheOneItShows)
{
    ModuleWindow* ledger = openModule(0);
    ASSERT_NE(ledger, nullptr);
    pressFromTab(ledger, 0, {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
    DataCombo* account = accountBox("DBCombo1(0)");
    ASSERT_NE(account, nullptr);

    struct Step {
        const char* keys; // "v" is Down
        const char* shown;
    };
    for (const Step& step : {Step{"5300", "5300 - Church Supplies"}, Step{"5400", "5400 - Repairs"},
                             Step{"v", "5500 - Postage"}, Step{"5300", "5300 - Church Supplies"}}) {
        if (QString(step.keys) == "v")
            input.key(Qt::Key_Down);
        else
            input.type(step.keys);
        EXPECT_EQ(account->shownText(), step.shown) << step.keys;
    }
    EXPECT_EQ(account->boundText().toString(), "5300");

    const QString refusal = answerMessage([&] { input.type("545"); }, Qt::Key_Return);
    EXPECT_EQ(refusal, "Nothing in the list begins with \"545\".");
    EXPECT_EQ(QApplication::focusWidget(), account) << focusName().toStdString();
    EXPECT_FALSE(account->view()->isVisible());
    EXPECT_EQ(account->boundText().toString(), "5400");

    input.type("5400");
    EXPECT_EQ(account->boundText().toString(), "5400");
    input.key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtJournal(3)");
    EXPECT_EQ(shownMessages(), QStringList{refusal});
    closeEveryWindow();
}

// Every account box, its list closed: a number mistyped ("5301") is refused at its last digit and
// the box keeps the account its first digits found; Backspace then takes back the last digit
// taken, not the whole account, and the search goes on from the digits left: the digit typed again
// finds the same account, two more Backspaces leave the first digit's account, and the next digit
// goes on from it ("5", then "4": 5400, not 4100).
TEST_F(AccountBoxTest, BackspaceTakesBackTheLastDigitInEveryAccountBox)
{
    struct Case {
        const char* where;
        int module;
        int tab;
        QVector<int> keys;
        const char* typed; // typed after the keys, "\n" for Enter
        const char* box;
        bool click; // the box reached by a click on it
        const char* typo;
        const char* kept;
        const char* first;
        const char* other;
        const char* otherAccount;
    };
    const Case cases[] = {
        {"ledger Journal",
         0,
         0,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab},
         "",
         "DBCombo1(0)",
         false,
         "5301",
         "5300",
         "5100",
         "4",
         "5400"},
        {"ledger Monthly",
         0,
         2,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab},
         "",
         "DBCombo1(2)",
         false,
         "5301",
         "5300",
         "5100",
         "4",
         "5400"},
        {"payables Charge To",
         2,
         1,
         {Qt::Key_F4, Qt::Key_Return},
         "B\nX-1\n\n100\n\n\n",
         "dbcInvoice(2)",
         false,
         "5301",
         "5300",
         "5100",
         "4",
         "5400"},
        {"banks GL Account",
         4,
         0,
         {Qt::Key_F4},
         "",
         "dbcGLAccount",
         false,
         "1201",
         "1200",
         "1010",
         "02",
         "1020"},
        {"payroll Wage GL", 3, 0, {Qt::Key_F6}, "", "DBCombo1(0)", true, "5301", "5300", "5100", "4", "5400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const int shown = int(shownMessages().size());
        ModuleWindow* window = openModule(c.module);
        ASSERT_NE(window, nullptr);
        pressFromTab(window, c.tab, c.keys);
        input.type(c.typed);
        auto* account = window->findChild<DataCombo*>(c.box);
        ASSERT_NE(account, nullptr);
        if (c.click)
            input.click(account, account->rect().center());
        ASSERT_TRUE(RealDisplay::waitUntil([&] { return account->view()->isVisible(); }));
        accountBox(c.box);

        EXPECT_EQ(answerMessage([&] { input.type(c.typo); }, Qt::Key_Return),
                  QString("Nothing in the list begins with \"%1\".").arg(c.typo));
        EXPECT_EQ(account->boundText().toString(), c.kept);
        const QString typo(c.typo);
        struct Step {
            QString keys; // "<" is Backspace
            const char* bound;
        };
        for (const Step& step : {Step{"<", c.kept}, Step{typo.mid(typo.size() - 2, 1), c.kept},
                                 Step{"<<", c.first}, Step{c.other, c.otherAccount}}) {
            for (const QChar key : step.keys) {
                if (key == '<')
                    input.key(Qt::Key_Backspace);
                else
                    input.type(key);
            }
            EXPECT_EQ(account->boundText().toString(), step.bound) << step.keys.toStdString();
        }
        EXPECT_EQ(QApplication::focusWidget(), account) << focusName().toStdString();
        EXPECT_EQ(shownMessages().size(), shown + 1);
        closeEveryWindow();
    }
}

// The payables invoice's Charge To account: 4100 typed over 5200, both in its list closed and in its
// list open, and Enter takes 4100 on to the amount charged.
TEST_F(AccountBoxTest, TheChargeToBoxTakesTheAccountTypedOverTheOneItShows)
{
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "its list open" : "its list closed");
        const int shown = int(shownMessages().size());
        ModuleWindow* payables = openModule(2);
        ASSERT_NE(payables, nullptr);
        // A new invoice of Beta Printing for 100.00, keyed on to the Charge To account.
        pressFromTab(payables, 1, {Qt::Key_F4, Qt::Key_Return});
        input.type("B\nX-1\n\n100\n\n\n");
        if (open) {
            ASSERT_NE(QApplication::activePopupWidget(), nullptr) << focusName().toStdString();
        }
        auto* account = payables->findChild<DataCombo*>("dbcInvoice(2)");
        ASSERT_NE(account, nullptr);
        if (!open)
            accountBox("dbcInvoice(2)");
        input.type("5200");
        input.type("4100");
        if (open) {
            ASSERT_TRUE(account->view()->isVisible());
            EXPECT_EQ(account->view()->currentIndex().data().toString(), "4100 - Offerings");
        } else {
            EXPECT_EQ(account->boundText().toString(), "4100");
        }
        input.key(Qt::Key_Return);
        EXPECT_EQ(account->boundText().toString(), "4100");
        EXPECT_EQ(focusName(), "txtInvoice(4)");
        EXPECT_EQ(shownMessages().mid(shown), QStringList());
        closeEveryWindow();
    }
}

// The ledger's Configure tab, its integration accounts being edited: a number no asset account
// begins ("100") typed into the Bank Account box is refused, naming it, and the box keeps 1010; OK
// stores 1010. Typed over by 1020, the box takes 1020, and OK stores it.
TEST_F(AccountBoxTest, AnIntegrationAccountThatNoAccountCarriesIsRefusedAndNotStoredEmpty)
{
    for (const char* typed : {"100", "1020"}) {
        SCOPED_TRACE(typed);
        ModuleWindow* ledger = openModule(0);
        ASSERT_NE(ledger, nullptr);
        pressFromTab(ledger, 5, {Qt::Key_F6});
        ASSERT_EQ(ledger->RecordMode, ModuleMode::Edit);
        DataCombo* bank = accountBox("DBComboSys(0)");
        ASSERT_NE(bank, nullptr);
        ASSERT_EQ(bank->boundText().toString(), "1010");
        const bool refused = QString(typed) == "100";
        if (refused) {
            EXPECT_EQ(answerMessage([&] { input.type(typed); }, Qt::Key_Return),
                      "Nothing in the list begins with \"100\".");
            EXPECT_EQ(QApplication::focusWidget(), bank) << focusName().toStdString();
        } else {
            input.type(typed);
        }
        EXPECT_EQ(bank->boundText().toString(), refused ? "1010" : "1020");
        input.key(Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(ledger->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(rows(generalDb(), "SELECT [Bank] FROM [System]"), QStringList{refused ? "1010" : "1020"});
        closeEveryWindow();
        run(generalDb(), "UPDATE [System] SET [Bank] = '1010'");
    }
}
