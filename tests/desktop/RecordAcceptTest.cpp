#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleTab.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// A record accepted on a real display, by a click on OK, its Alt key, PageDown or Enter: a refused
// save gives the keys to the box to mend, and every question the record asks is answered before
// anything is stored, No storing nothing.

namespace {

// How OK is reached from the box that has the keys.
enum class Path { Click, AltKey, PageDown, Enter };

const char* pathName(Path path)
{
    switch (path) {
    case Path::Click:
        return "a click on OK";
    case Path::AltKey:
        return "Alt+O";
    case Path::PageDown:
        return "PageDown";
    case Path::Enter:
        return "Enter";
    }
    return "";
}

class RecordAcceptTest : public EveryModuleDesktopTest {
protected:
    // Opens module window `module` on its first tab and starts a new record there by F4.
    ModuleWindow* newRecord(int module)
    {
        ModuleWindow* window = openModule(module);
        if (!window)
            return nullptr;
        window->tabControl()->setCurrentIndex(0);
        input.settle();
        window->focusHideCursor();
        input.key(Qt::Key_F4);
        return window->RecordMode == ModuleMode::Add ? window : nullptr;
    }

    // Runs OK by `path` from the box that has the keys; Enter leaves the box for the next one.
    void accept(ModuleWindow* window, Path path)
    {
        switch (path) {
        case Path::Click:
            input.click(window->acceptButton(), window->acceptButton()->rect().center());
            break;
        case Path::AltKey:
            input.key(Qt::Key_O, Qt::AltModifier);
            break;
        case Path::PageDown:
            input.key(Qt::Key_PageDown);
            break;
        case Path::Enter:
            input.key(Qt::Key_Return);
            break;
        }
    }
};

} // namespace

// A new record with its name left empty, OK clicked or pressed by Alt+O: the refusal names the box
// as it is labelled, and once it is answered the name box has the keys, so that the name typed
// next goes into it.
TEST_F(RecordAcceptTest, ARefusedSaveGivesTheKeysToTheBoxToMend)
{
    struct Case {
        const char* where;
        int module;
        const char* box;
        const char* refusal;
    };
    const Case cases[] = {
        {"vendors", 2, "txtVendor(0)", "Company Name must have a value."},
        {"customers", 6, "txtCustomer(0)", "Customer must have a value."},
        {"employees", 3, "txtPayroll(0)", "Last Name must have a value."},
    };
    for (const Case& c : cases) {
        for (const Path path : {Path::Click, Path::AltKey}) {
            SCOPED_TRACE(QString("%1, %2").arg(c.where, pathName(path)).toStdString());
            ModuleWindow* window = newRecord(c.module);
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(focusName(), c.box);
            auto* name = window->findChild<QLineEdit*>(c.box);

            const QString refusal = answerMessage([&] { accept(window, path); }, Qt::Key_Return);
            EXPECT_EQ(refusal, c.refusal);
            EXPECT_EQ(window->RecordMode, ModuleMode::Add);
            EXPECT_EQ(QApplication::focusWidget(), name) << focusName().toStdString();
            input.type("Zion");
            EXPECT_EQ(name->text(), "Zion");
            closeEveryWindow();
        }
    }
}

// A refusal whose tab names no box to mend (the payroll settings' maximum that is no amount, OK
// clicked): the keys go back from the button to the box the click took them from, its text
// selected, so that what is typed next replaces it.
TEST_F(RecordAcceptTest, ARefusalLeavesNoKeysOnTheButton)
{
    ModuleWindow* payroll = openModule(3);
    ASSERT_NE(payroll, nullptr);
    payroll->tabControl()->setCurrentIndex(3);
    input.settle();
    payroll->focusHideCursor();
    input.key(Qt::Key_F6);
    ASSERT_EQ(payroll->RecordMode, ModuleMode::Edit);
    auto* maximum = payroll->findChild<QLineEdit*>("Text2(2)");
    ASSERT_NE(maximum, nullptr);
    input.click(maximum, maximum->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), maximum) << focusName().toStdString();
    ASSERT_TRUE(maximum->text().isEmpty());
    input.type("1.2.3");

    QPushButton* ok = payroll->acceptButton();
    const QString refusal = answerMessage([&] { input.click(ok, ok->rect().center()); }, Qt::Key_Return);
    EXPECT_EQ(refusal, "Enter a currency value.");
    EXPECT_EQ(payroll->RecordMode, ModuleMode::Edit);
    EXPECT_EQ(QApplication::focusWidget(), maximum) << focusName().toStdString();
    input.type("500");
    EXPECT_EQ(maximum->text(), "500");
}

// A new vendor or customer named as one already stored: whichever way the record is accepted, the
// question comes before anything is stored, and No abandons the record. Yes stores it once,
// asked once.
TEST_F(RecordAcceptTest, NoToADuplicateNameStoresNothingWhateverConfirmedTheRecord)
{
    struct Case {
        const char* where;
        int module;
        const char* table;
        const char* name;
    };
    const Case cases[] = {
        {"vendors", 2, "Vendors", "BETA PRINTING"},
        {"customers", 6, "Customers", "ACME CHURCH SUPPLY"},
    };
    for (const Case& c : cases) {
        const int stored = count(othersDb(), c.table);
        for (const Path path : {Path::Click, Path::AltKey, Path::PageDown, Path::Enter}) {
            SCOPED_TRACE(QString("%1, %2").arg(c.where, pathName(path)).toStdString());
            ModuleWindow* window = newRecord(c.module);
            ASSERT_NE(window, nullptr);
            input.type(c.name);
            const int shown = int(shownMessages().size());

            const QString question = answerMessage([&] { accept(window, path); }, Qt::Key_N);
            EXPECT_TRUE(question.contains("already exists")) << question.toStdString();
            input.settle();
            EXPECT_EQ(shownMessages().mid(shown), QStringList{question});
            EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
            EXPECT_EQ(count(othersDb(), c.table), stored);
            closeEveryWindow();
        }

        SCOPED_TRACE(QString("%1, Yes").arg(c.where).toStdString());
        ModuleWindow* window = newRecord(c.module);
        ASSERT_NE(window, nullptr);
        input.type(c.name);
        const int shown = int(shownMessages().size());
        const QString question = answerMessage([&] { accept(window, Path::PageDown); }, Qt::Key_Y);
        EXPECT_TRUE(question.contains("already exists")) << question.toStdString();
        EXPECT_EQ(shownMessages().mid(shown), QStringList{question});
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(count(othersDb(), c.table), stored + 1);
        closeEveryWindow();
    }
}

// Yes to the question for a name typed with blanks around it, as one already stored: the new record
// keeps the name as the question compared it, without the blanks, so that the two stand alike in
// every list rather than as two names that look the same.
TEST_F(RecordAcceptTest, YesToADuplicateNameStoresTheNameWithoutTheBlanksAroundIt)
{
    const struct {
        const char* where;
        int module;
        const char* table;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"vendors", 2, "Vendors", " BETA PRINTING ", "BETA PRINTING"},
        {"customers", 6, "Customers", "ACME CHURCH SUPPLY ", "ACME CHURCH SUPPLY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ModuleWindow* window = newRecord(c.module);
        ASSERT_NE(window, nullptr);
        input.type(c.typed);
        const QString question = answerMessage([&] { input.key(Qt::Key_PageDown); }, Qt::Key_Y);
        EXPECT_TRUE(question.contains("already exists")) << question.toStdString();
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(rows(othersDb(),
                       QString("SELECT [Company Name] FROM [%1] ORDER BY [ID] DESC LIMIT 1").arg(c.table)),
                  QStringList{c.stored});
        closeEveryWindow();
    }
}

// A payables invoice balanced, its number then changed to one the vendor already has and PageDown
// pressed in the number box: the question comes before the invoice is stored, and No stores
// nothing.
TEST_F(RecordAcceptTest, NoToADuplicateInvoiceNumberStoresNothing)
{
    addPayable(1, "B-1", "2025-03-01", "80");
    const int journal = count(generalDb(), "Journal");
    ModuleWindow* payables = openModule(2);
    ASSERT_NE(payables, nullptr);
    payables->tabControl()->setCurrentIndex(1);
    input.settle();
    payables->focusHideCursor();
    input.key(Qt::Key_F4);
    ASSERT_EQ(focusName(), "txtInvoice(0)");
    payables->findChild<QRadioButton*>("optPayment(0)")->setChecked(true); // paid later
    for (const char* text :
         {"03/15/2025", "BETA", "B-77", "03/10/2025", "70", "Bulletins", "", "5100", "70"}) {
        input.type(text);
        input.key(Qt::Key_Return);
    }
    auto* number = payables->findChild<QLineEdit*>("txtInvoice(1)");
    ASSERT_EQ(QApplication::focusWidget(), payables->acceptButton()) << focusName().toStdString();
    ASSERT_TRUE(shownMessages().isEmpty()) << shownMessages().join("\n").toStdString();

    input.click(number, number->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), number) << focusName().toStdString();
    input.type("B-1"); // over the number, which the click selected
    ASSERT_EQ(number->text(), "B-1");
    const QString question = answerMessage([&] { input.key(Qt::Key_PageDown); }, Qt::Key_N);
    EXPECT_EQ(question, "Invoice B-1 has already been recorded.\rDo you want to continue?");
    EXPECT_EQ(shownMessages(), QStringList{question});
    EXPECT_EQ(payables->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(othersDb(), "SELECT [Invoice Number] FROM [Payables]"), QStringList{"B-1"});
    EXPECT_EQ(count(generalDb(), "Journal"), journal);
}

// An entry begun on the ledger's Journal or Monthly tab and cancelled (F4, Esc, Yes) leaves OK
// as any record opens it: the Ledger tab's F6 shows it enabled, and Alt+O saves the account.
TEST_F(RecordAcceptTest, OkCanSaveAnAccountAfterAnEntryWasCancelled)
{
    // The chart starts with a heading, which the Ledger tab shows first.
    addAccounts({"1000|Assets|H"});
    for (const int entryTab : {0, 2}) {
        SCOPED_TRACE(entryTab == 0 ? "Journal" : "Monthly");
        ModuleWindow* ledger = openModule(0);
        ASSERT_NE(ledger, nullptr);
        pressFromTab(ledger, entryTab, {Qt::Key_F4});
        ASSERT_EQ(ledger->RecordMode, ModuleMode::Add);
        input.key(Qt::Key_Down);
        input.type("Rent");
        EXPECT_FALSE(answerMessage([this] { input.key(Qt::Key_Escape); }, Qt::Key_Y).isEmpty());
        ASSERT_EQ(ledger->RecordMode, ModuleMode::Browse);

        pressFromTab(ledger, 1, {Qt::Key_F6});
        ASSERT_EQ(ledger->RecordMode, ModuleMode::Edit);
        EXPECT_TRUE(ledger->acceptButton()->isEnabled());
        ASSERT_EQ(focusName(), "txtLedger(1)");
        const QString name = entryTab == 0 ? "Current Assets" : "Parish Assets";
        input.type(name);
        EXPECT_EQ(answerMessage([this] { input.key(Qt::Key_O, Qt::AltModifier); }, Qt::Key_Return), "");
        EXPECT_EQ(ledger->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(rows(generalDb(), "SELECT [Account Name] FROM [Chart] WHERE [Account Number] = '1000'"),
                  QStringList{name});
        closeEveryWindow();
    }
}
