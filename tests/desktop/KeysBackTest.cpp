#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVector>

// A figure, a date or a text being typed into a box, and another window takes the keys for a
// moment: the Help (F1, closed by Esc), the calculator (F2, its button beside the box, or the
// Tools menu's Ctrl+S, closed by Esc), the calendar (F2 or its drop button, closed by Esc),
// another program's window and back, or the error of a command (Ctrl+V finding no text editor for
// the note file, answered OK). The box has the keys back with its text, caret and selection as
// they were left, so that the next key goes on from there, in every module window.

namespace {

enum class Visit { Help, DialogKey, DialogButton, ToolsCalculator, AnotherProgram, CommandError };

class KeysBackTest : public EveryModuleDesktopTest {
protected:
    // Esc closes the dialog that `open` shows; the main window has the keys again.
    void throughDialog(const std::function<void()>& open)
    {
        const QString name = answerDialog(open, [this](QWidget*) { input.send(Qt::Key_Escape); });
        EXPECT_FALSE(name.isEmpty()) << "No dialog opened.";
    }

    // The messages the visit showed.
    QStringList visit(Visit how, ModuleWindow* window, const char* button)
    {
        QStringList said;
        switch (how) {
        case Visit::Help:
            throughHelp();
            break;
        case Visit::DialogKey:
            throughDialog([this] { input.key(Qt::Key_F2); });
            break;
        case Visit::DialogButton: {
            auto* beside = window->findChild<QToolButton*>(button);
            EXPECT_NE(beside, nullptr) << button;
            if (beside)
                throughDialog([&] { input.click(beside, beside->rect().center()); });
            break;
        }
        case Visit::ToolsCalculator:
            throughDialog([this] { input.key(Qt::Key_S, Qt::ControlModifier); });
            break;
        case Visit::AnotherProgram:
            EXPECT_TRUE(input.visitAnotherClient(main)) << "The other program did not take the keys, or gave "
                                                           "them back to none.";
            break;
        case Visit::CommandError:
            said << throughNoteFileError();
            EXPECT_FALSE(said.value(0).isEmpty()) << "Ctrl+V said nothing.";
            break;
        }
        input.settle();
        return said;
    }
};

const char* named(Visit how)
{
    switch (how) {
    case Visit::Help:
        return "F1, Esc";
    case Visit::DialogKey:
        return "F2, Esc";
    case Visit::DialogButton:
        return "the button beside the box, Esc";
    case Visit::ToolsCalculator:
        return "Ctrl+S, Esc";
    case Visit::AnotherProgram:
        return "another program and back";
    case Visit::CommandError:
        return "Ctrl+V with no text editor, OK";
    }
    return "";
}

} // namespace

TEST_F(KeysBackTest, EveryWindowThatTakesTheKeysGivesTheBoxBackAsLeft)
{
    addLoan("2100", "Roof Loan");
    struct Case {
        const char* where;
        int module;
        int tab;
        QVector<int> keys; // from the hidden box
        const char* box;
        const char* typed;
        const char* next;
        QVector<Visit> visits;
        const char* button; // the calendar or calculator beside the box
    };
    const QVector<Visit> amount = {Visit::Help,           Visit::DialogKey,
                                   Visit::DialogButton,   Visit::ToolsCalculator,
                                   Visit::AnotherProgram, Visit::CommandError};
    const QVector<Visit> date = {Visit::Help, Visit::DialogKey, Visit::DialogButton, Visit::AnotherProgram,
                                 Visit::CommandError};
    const Case cases[] = {
        {"ledger Journal, Date", 0, 0, {Qt::Key_F4}, "txtJournal(1)", "12/1", "0/2025", date, "Btn(2)"},
        {"ledger Journal, Debit",
         0,
         0,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_5, Qt::Key_Return},
         "txtJournal(3)",
         "35",
         "7",
         amount,
         "Amt(3)"},
        {"cost centers Funds Transfer, Date", 1, 3, {}, "txtTransfer(1)", "12/1", "0/2025", date, "Btn(2)"},
        {"cost centers Funds Transfer, Amount",
         1,
         3,
         {Qt::Key_Down, Qt::Key_Down},
         "txtTransfer(3)",
         "25",
         "0",
         amount,
         "Btn(4)"},
        {"payables Invoice, Number",
         2,
         1,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Tab},
         "txtInvoice(1)",
         "B-7",
         "8",
         {Visit::Help, Visit::AnotherProgram, Visit::CommandError},
         ""},
        {"payroll Employee, Last Name",
         3,
         0,
         {Qt::Key_F4},
         "txtPayroll(0)",
         "Zio",
         "n",
         {Visit::CommandError},
         ""},
        {"banks, Bank",
         4,
         0,
         {Qt::Key_F6, Qt::Key_Tab, Qt::Key_Tab},
         "Text1(0)",
         "North",
         "ern",
         {Visit::CommandError},
         ""},
        {"loans, Principal",
         5,
         0,
         {Qt::Key_F5, Qt::Key_Return},
         "txtLoan(0)",
         "1057",
         "3",
         {Visit::CommandError},
         ""},
    };
    for (const Case& c : cases) {
        for (const Visit how : c.visits) {
            SCOPED_TRACE(QString("%1, %2").arg(c.where, named(how)).toStdString());
            ModuleWindow* window = openModule(c.module);
            ASSERT_NE(window, nullptr);
            QLineEdit* box = typeInto(window, c.tab, c.keys, c.box, c.typed);
            ASSERT_NE(box, nullptr);
            const int shown = int(shownMessages().size());

            const QStringList said = visit(how, window, c.button);
            EXPECT_EQ(QApplication::focusWidget(), box) << focusName().toStdString();
            input.type(c.next);
            EXPECT_EQ(box->text(), QString(c.typed) + c.next);
            EXPECT_EQ(shownMessages().mid(shown), said);
            closeEveryWindow();
        }
    }
}

// A customer's name being typed into the receivables invoice: the box completes it, the part it
// added selected. The list dropped and closed again (by Alt+Down and Esc, or by two clicks on its
// arrow) gives the box back as it was: the next letter replaces the completed part.
TEST_F(KeysBackTest, ACompletedNameKeepsItsSelectionAfterItsListIsDroppedAndClosed)
{
    addCustomer(2, "HALL RENTERS CLUB");
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "two clicks on the arrow" : "Alt+Down, Esc");
        ModuleWindow* window = openModule(6);
        ASSERT_NE(window, nullptr);
        pressFromTab(window, 1, {Qt::Key_F4});
        ASSERT_EQ(focusName(), "dbcInvoice(0)");
        auto* customer = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QLineEdit* box = focusedBox();
        input.type("HA");
        ASSERT_EQ(box->text(), "HALL RENTERS CLUB");
        ASSERT_EQ(box->selectedText(), "LL RENTERS CLUB");

        if (mouse) {
            const QPoint arrow(customer->width() - 6, customer->height() / 2);
            input.click(customer, arrow);
            ASSERT_TRUE(RealDisplay::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
            input.click(customer, arrow);
        } else {
            input.key(Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(RealDisplay::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
            input.key(Qt::Key_Escape);
        }
        ASSERT_TRUE(RealDisplay::waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        input.settle();
        EXPECT_EQ(QApplication::focusWidget(), customer) << focusName().toStdString();
        EXPECT_EQ(box->selectedText(), "LL RENTERS CLUB");
        input.type("L");
        EXPECT_EQ(box->text(), "HALL RENTERS CLUB");
        EXPECT_EQ(box->selectedText(), "L RENTERS CLUB");
        closeEveryWindow();
    }
}
