#include "support/ui/DesktopTest.h"

#include "journal/CenterLedgerTables.h"
#include "platform/Database.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "utilities/window/MassEditForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <cstring>
#include <functional>

// A date that is no date (02/30/2026) typed over the date of work keyed to be posted or saved, then
// the post or save asked for with the keys still in the date box: by the button's Alt key, a
// click on it, or PageDown; a toolbar's Post, which has neither, by a click or by Tab to it and
// Enter. The refusal is said once, nothing is posted or saved, and the keys are back in the date
// box; a date typed over it there is the one the work is posted on.

namespace {

enum class Ask { AltKey, Click, PageDown, TabTo };

const char* askName(Ask ask)
{
    switch (ask) {
    case Ask::AltKey:
        return "its Alt key";
    case Ask::Click:
        return "a click";
    case Ask::PageDown:
        return "PageDown";
    case Ask::TabTo:
        return "Tab to it and Enter";
    }
    return "";
}

class RefusedDateTest : public EveryModuleDesktopTest {
protected:
    void SetUp() override
    {
        EveryModuleDesktopTest::SetUp();
        // A transfer needs two centers with a ledger each, and the fund balance it moves.
        addAccounts({"3100|Fund Balance|R|O"});
        setLedgerSetting("Retained Earnings", "3100");
        run(generalDb(),
            "INSERT INTO " + Db::bracket(CenterLedgerTables::tableName("01")) + " SELECT * FROM [Chart]");
        addCostCenterWithChart("02", "Choir");
    }

    // An entry of the ledger's tab `tab` (Journal or Monthly) dated 3/1/2025, balanced by keys.
    ModuleWindow* ledgerEntry(int tab)
    {
        ModuleWindow* window = openModule(0);
        return window && balancedEntry(window, tab) ? window : nullptr;
    }
    // A transfer of 25 from center 01 to center 02, keyed on 3/1/2025.
    ModuleWindow* transfer()
    {
        ModuleWindow* window = openModule(1);
        if (!window)
            return nullptr;
        pressFromTab(window, 3, {});
        input.type("3/1/2025");
        input.key(Qt::Key_Down);
        input.key(Qt::Key_Down);
        input.type("25");
        input.key(Qt::Key_Return);
        // The first center and its first account, the second center and its second account.
        for (int downs : {1, 1, 2, 2}) {
            for (int i = 0; i < downs; ++i)
                input.key(Qt::Key_Down);
            input.key(Qt::Key_Return);
        }
        return window->findChild<QPushButton*>("cmdTPost")->isEnabled() ? window : nullptr;
    }
    // A bill of 70.00 from Beta Printing posted on 3/1/2025, paid later, all of it charged to 5100.
    ModuleWindow* bill()
    {
        ModuleWindow* window = openModule(2);
        if (!window)
            return nullptr;
        pressFromTab(window, 1, {Qt::Key_F4});
        window->findChild<QRadioButton*>("optPayment(0)")->setChecked(true);
        for (const char* text :
             {"3/1/2025", "BETA", "B-77", "02/27/2025", "70", "Bulletins", "", "5100", "70"}) {
            input.type(text);
            input.key(Qt::Key_Return);
        }
        return focusName() == "cmdAccept" ? window : nullptr;
    }
    // An invoice to Acme Church Supply of one line written by keys, dated today.
    ModuleWindow* invoice()
    {
        QString number;
        return invoiceWithALine(number);
    }
    // The Wages tab showing Ada Byron's pay of her salary, 2,400.00, not yet posted; she was last
    // paid on 3/6/2025.
    ModuleWindow* pay()
    {
        run(othersDb(), "UPDATE [Payroll] SET [Last Pay] = '2025-03-06'");
        ModuleWindow* window = openModule(3);
        if (!window)
            return nullptr;
        pressFromTab(window, 1, {});
        return window->button('M')->isEnabled() ? window : nullptr;
    }
    // The Payment tab of payables (`module` 2) or receivables (6), the invoice of 70.00 open of
    // Beta Printing or Acme Church Supply's invoice 1001 of 300.00 moved to the list to pay, its
    // amount in the Amount box.
    ModuleWindow* payment(int module)
    {
        if (module == 2)
            addPayable(1, "B-77", "2025-03-01", "70");
        else
            run(othersDb(), "UPDATE [Invoice] SET [Balance] = [Amount]");
        ModuleWindow* window = openModule(module);
        if (!window)
            return nullptr;
        pressFromTab(window, 2, {});
        auto* all = window->findChild<QPushButton*>("cmdPayAll");
        input.click(all, all->rect().center());
        return window->findChild<QLineEdit*>("txtPayment(2)")->text().isEmpty() ? nullptr : window;
    }

    // The file `sql` reads.
    QSqlDatabase writtenIn(const QString& sql) const
    {
        return sql.contains("[Payables]") ? othersDb() : generalDb();
    }

    // Asks for the post or save of `window` by `ask`: `altKey` with Alt, a click on `button`,
    // PageDown.
    void post(ModuleWindow* window, Ask ask, int altKey, const char* button)
    {
        // A button of the window, or the toolbar's button of that key.
        QAbstractButton* pressed = window->findChild<QPushButton*>(button);
        if (QAction* action = std::strlen(button) == 1 ? window->button(QLatin1Char(button[0])) : nullptr)
            pressed = qobject_cast<QAbstractButton*>(window->toolbar()->widgetForAction(action));
        ASSERT_NE(pressed, nullptr) << button;
        switch (ask) {
        case Ask::AltKey:
            input.key(altKey, Qt::AltModifier);
            break;
        case Ask::Click:
            input.click(pressed, pressed->rect().center());
            break;
        case Ask::PageDown:
            input.key(Qt::Key_PageDown);
            break;
        case Ask::TabTo: {
            // Tab from control to control until the keys reach the button, or a refusal gives
            // them back to the box they left; Enter presses the button reached.
            QWidget* left = QApplication::focusWidget();
            for (int i = 0; i < 20; ++i) {
                input.key(Qt::Key_Tab);
                if (QApplication::focusWidget() == pressed || QApplication::focusWidget() == left)
                    break;
            }
            if (QApplication::focusWidget() == pressed)
                input.key(Qt::Key_Return);
            break;
        }
        }
    }
};

} // namespace

// In every window whose date box stands beside a button with an Alt key: the refused date keeps
// the work where it was, however the post was asked for; the next date typed is the one posted.
TEST_F(RefusedDateTest, NothingIsPostedOnADateThatWasRefused)
{
    struct Case {
        const char* where;
        std::function<ModuleWindow*()> keyed;
        const char* box;
        const char* button;
        int altKey;
        // The dates of what the post or save writes, and those it writes once 3/20/2025 is typed.
        const char* written;
        const char* posted;
        // What the post on a good date asks, answered in turn.
        QList<int> answers;
        // The ways the window offers to ask for the post; the first posts on the good date.
        QList<Ask> asks = {Ask::AltKey, Ask::Click, Ask::PageDown};
    };
    const Case cases[] = {
        {"ledger Journal",
         [this] { return ledgerEntry(0); },
         "txtJournal(1)",
         "cmdAccept",
         Qt::Key_P,
         "SELECT DISTINCT [Transaction Date] FROM [Journal] WHERE [Account Number] = '5100'",
         "2025-03-20",
         {Qt::Key_Y}},
        {"ledger Monthly",
         [this] { return ledgerEntry(2); },
         "txtMonth(1)",
         "cmdAccept",
         Qt::Key_P,
         "SELECT DISTINCT [Transaction Date] FROM [Monthly]",
         // The box dates the lines keyed next: those keyed keep their day.
         "2025-03-01",
         {}},
        {"cost centers, Funds Transfer",
         [this] { return transfer(); },
         "txtTransfer(1)",
         "cmdTPost",
         Qt::Key_T,
         "SELECT DISTINCT [Transaction Date] FROM [Journal] WHERE [Module] = 'C'",
         "2025-03-20",
         {Qt::Key_Return}},
        {"payables Invoice, Posting Date",
         [this] { return bill(); },
         "txtInvoice(0)",
         "cmdAccept",
         Qt::Key_P,
         "SELECT DISTINCT [Transaction Date] FROM [Journal] WHERE [Module] = 'P'",
         "2025-03-20",
         {}},
        // The invoice's own date, beside a good posting date, dates the bill's row.
        {"payables Invoice, invoice Date",
         [this] { return bill(); },
         "txtInvoice(2)",
         "cmdAccept",
         Qt::Key_P,
         "SELECT DISTINCT [Date] FROM [Payables]",
         "2025-03-20",
         {}},
        {"receivables Invoice",
         [this] { return invoice(); },
         "txtInvoice(4)",
         "cmdAccept",
         Qt::Key_S,
         "SELECT DISTINCT [Transaction Date] FROM [Journal] WHERE [Module] = 'R'",
         "2025-03-20",
         {}},
        {"payroll Wages",
         [this] { return pay(); },
         "txtPayJournal(0)",
         "M",
         0,
         "SELECT DISTINCT [Transaction Date] FROM [Journal] WHERE [Module] = 'W'",
         "2025-03-20",
         {Qt::Key_Y},
         {Ask::Click, Ask::TabTo}},
        {"payables Payment",
         [this] { return payment(2); },
         "txtPayment(0)",
         "M",
         0,
         "SELECT DISTINCT [Transaction Date] FROM [Journal] WHERE [Module] = 'P'",
         "2025-03-20",
         {Qt::Key_Y},
         {Ask::Click, Ask::TabTo}},
        {"receivables Payment",
         [this] { return payment(6); },
         "txtPayment(0)",
         "M",
         0,
         "SELECT DISTINCT [Transaction Date] FROM [Journal] WHERE [Module] = 'R'",
         "2025-03-20",
         {},
         {Ask::Click, Ask::TabTo}},
    };
    for (const Case& c : cases) {
        for (const Ask ask : c.asks) {
            SCOPED_TRACE(QString("%1, %2").arg(c.where, askName(ask)).toStdString());
            run(generalDb(),
                "DELETE FROM [Journal] WHERE [Module] IN ('C', 'P', 'R', 'W') OR [Account Number] = '5100'");
            run(generalDb(), "DELETE FROM [Monthly]");
            run(othersDb(), "DELETE FROM [Payables]");
            ModuleWindow* window = c.keyed();
            ASSERT_NE(window, nullptr) << focusName().toStdString();
            auto* date = window->findChild<QLineEdit*>(c.box);
            // A point of the box for each way of asking: clicks of two cases in quick succession
            // are no double-click, which opens the calendar.
            input.click(date, QPoint(date->width() * (1 + int(ask)) / 5, date->height() / 2));
            ASSERT_EQ(focusName(), c.box);
            input.type("02/30/2026");
            const qint16 mode = window->RecordMode;
            const int shown = int(shownMessages().size());

            EXPECT_EQ(answerMessage([&] { post(window, ask, c.altKey, c.button); }, Qt::Key_Return),
                      "Enter a valid date.");
            EXPECT_EQ(shownMessages().mid(shown), QStringList{"Enter a valid date."});
            EXPECT_EQ(rows(writtenIn(c.written), c.written), QStringList());
            EXPECT_EQ(window->RecordMode, mode);
            EXPECT_EQ(focusName(), c.box);

            // The date typed over the refused one, and Post pressed by its key.
            input.type("3/20/2025");
            EXPECT_EQ(date->text(), "3/20/2025");
            EXPECT_EQ(
                answerMessages([&] { post(window, c.asks.front(), c.altKey, c.button); }, c.answers).size(),
                c.answers.size());
            EXPECT_EQ(rows(writtenIn(c.written), c.written), QStringList{c.posted});
            closeEveryWindow();
        }
    }
}

// The data tools: bulk edit of the journal's Transaction Date, the value typed 02/30/2026 and OK
// asked for by its Alt key, a click on it or Enter in the value box. The refusal is said once, no
// line is changed, and the keys are back in the value box; the date typed over it there is the
// one asked about.
TEST_F(RefusedDateTest, TheBulkEditChangesNoDateThatWasRefused)
{
    MassEditForm dialog(main);
    // Shown without a modal loop of its own, beside the main window the kit gives the keys back to
    // after each message.
    dialog.setModal(false);
    dialog.show();
    ASSERT_TRUE(XInput::activate(&dialog));
    // Each list dropped (by a click, or as Enter moves on to it), its entry reached by the arrow
    // keys and taken by Enter.
    for (const auto& [name, text] :
         {std::pair{"Combo1", "General.mdb"}, std::pair{"Combo2", "Journal"},
          std::pair{"Combo3", "Transaction Date"}, std::pair{"Combo4", "All Records"}}) {
        auto* list = dialog.findChild<QComboBox*>(name);
        if (!list->view()->isVisible())
            input.click(list, list->rect().center());
        ASSERT_TRUE(list->view()->isVisible()) << name;
        const int target = list->findText(text);
        for (int steps = 0; list->view()->currentIndex().row() != target && steps <= list->count(); ++steps)
            input.key(list->view()->currentIndex().row() < target ? Qt::Key_Down : Qt::Key_Up);
        input.key(Qt::Key_Return);
        ASSERT_EQ(list->currentText(), text);
    }
    ASSERT_EQ(focusName(), "Text1");
    auto* value = focusedBox();
    auto* ok = dialog.findChild<QPushButton*>("AcceptButton");
    const QString journalDates = "SELECT DISTINCT [Transaction Date] FROM [Journal] ORDER BY 1";
    const QStringList dates = rows(generalDb(), journalDates);
    const std::pair<const char*, std::function<void()>> asks[] = {
        {"Alt+O", [&] { input.key(Qt::Key_O, Qt::AltModifier); }},
        {"a click on OK", [&] { input.click(ok, ok->rect().center()); }},
        {"Enter in the value box", [&] { input.key(Qt::Key_Return); }},
    };
    for (const auto& [name, pressOk] : asks) {
        SCOPED_TRACE(name);
        // With the server's focus on none the keys go to the window under the pointer: the
        // dialog, and the messages shown over it.
        input.moveTo(&dialog, dialog.rect().center());
        input.type("02/30/2026");
        const int shown = int(shownMessages().size());
        EXPECT_EQ(answerMessage(pressOk, Qt::Key_Return), "Enter a valid date.");
        // The kit gives the keys back to the main window, a window manager to the dialog.
        ASSERT_TRUE(XInput::activate(&dialog));
        EXPECT_EQ(shownMessages().mid(shown), QStringList{"Enter a valid date."});
        EXPECT_EQ(rows(generalDb(), journalDates), dates);
        EXPECT_EQ(focusName(), "Text1");
    }
    input.moveTo(&dialog, dialog.rect().center());
    input.type("3/20/2025");
    EXPECT_EQ(value->text(), "3/20/2025");
    EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_O, Qt::AltModifier); }, Qt::Key_N),
              "3 records will be changed in Journal of General.mdb. Proceed?");
    EXPECT_EQ(rows(generalDb(), journalDates), dates);
}
