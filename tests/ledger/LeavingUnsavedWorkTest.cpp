#include "GeneralWindow.h"

#include "platform/BoxBehaviour.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleTab.h"
#include "shell/ModuleWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <ostream>

namespace {

const QString Discard =
    "Lines keyed in this window have not been posted or saved.\nClose the window and discard them?";
const QString ExitQuestion = "Do you wish to exit Tolvane? | Exit Tolvane";

class LeavingUnsavedWorkTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        seedEveryModule();
        addVendor(1, "Acme Supply");
        addPayable(1, "AS-1", "2025-03-01", "120");
        addLoan("2100", "Parish Credit Union");
    }

    // Types `text` into the box `name` of `window` as the user does, or into the box that has
    // the focus when no name is given; gives back the box.
    QWidget* typeInto(ModuleWindow* window, const char* name, const QString& text)
    {
        QWidget* target = name ? window->findChild<QWidget*>(name) : focused();
        if (!target)
            return nullptr;
        if (name) {
            QTest::mouseClick(target, Qt::LeftButton);
            settle();
        }
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : target, text);
        settle();
        return target;
    }

    // File > Exit answered Yes: the program asks only whether to leave, and ends.
    void leaveAskedOnlyToExit()
    {
        MessageBoxScript::answer(vbYes);
        main->menuCommand("ExitModule")->trigger();
        settle();
        EXPECT_EQ(messages(), QStringList{ExitQuestion});
        EXPECT_FALSE(main->isVisible());
    }

    // The sales invoice's first line, keyed for the seeded customer and item.
    void keySalesLine(ModuleWindow* window)
    {
        QTest::keyClicks(focused(), "Acme Church Supply");
        press(Qt::Key_Return);
        settle();
        auto* item = window->findChild<QComboBox*>("dbcInvoice(2)");
        QTest::mouseClick(item->lineEdit() ? static_cast<QWidget*>(item->lineEdit()) : item, Qt::LeftButton);
        settle();
        QTest::keyClicks(focused(), "Hall rental, evening");
        press(Qt::Key_Return);
        settle();
        QTest::keyClicks(focused(), "2");
        // Past the quantity, the discount and the price: the line is written as the price is left.
        for (int box = 0; box < 3; ++box) {
            press(Qt::Key_Return);
            settle();
        }
    }

    int salesLines() const { return count(othersDb(), "Invoice Details"); }

    // The first outstanding invoice moved to the list to pay by Enter, as the user gathers a
    // payment; gives back the invoice number the list to pay shows.
    QString gather(ModuleWindow* window)
    {
        auto* outstanding = window->findChild<QTableWidget*>("MSFlexGrid1");
        QTest::mouseClick(outstanding->viewport(), Qt::LeftButton, {},
                          outstanding->visualRect(outstanding->model()->index(0, 0)).center());
        settle();
        press(Qt::Key_Return);
        settle();
        return toPay(window);
    }
    static QString toPay(ModuleWindow* window)
    {
        const auto* list = window->findChild<QTableWidget*>("MSFlexGrid2");
        const QTableWidgetItem* first = list ? list->item(0, 0) : nullptr;
        return first ? first->text() : QString();
    }
};

// A window of a module holding work not saved, and how the work was made.
struct Case {
    const char* name;
    int module;
    int tab;
    int command;            // the key that opens the record (F4 New, F6 or F5 Edit), 0 for none
    const char* box;        // the box typed into; null for the box the record gives the focus
    const char* text;       // what is typed; null for nothing (a grid, a picker)
    bool salesLine = false; // a sales invoice line keyed as well
    bool gathered = false;  // an invoice moved to the list to pay first
};

const Case Cases[] = {
    {"journal entry", 0, 0, Qt::Key_F4, nullptr, "7"},
    {"new chart account", 0, 1, Qt::Key_F4, nullptr, "7"},
    {"chart account edited", 0, 1, Qt::Key_F6, nullptr, "7"},
    {"recurring entry", 0, 2, Qt::Key_F4, nullptr, "7"},
    {"ledger settings", 0, 5, Qt::Key_F6, "txtSystem(2)", "7"},
    {"new center", 1, 0, Qt::Key_F4, nullptr, "7"},
    {"center edited", 1, 0, Qt::Key_F6, nullptr, "7"},
    {"funds transfer", 1, 3, 0, "txtTransfer(3)", "75"},
    {"new vendor", 2, 0, Qt::Key_F4, nullptr, "7"},
    {"vendor edited", 2, 0, Qt::Key_F6, nullptr, "7"},
    {"purchase invoice", 2, 1, Qt::Key_F4, "txtInvoice(1)", "INV-9"},
    {"payment being gathered", 2, 2, 0, "txtPayment(3)", "5001", false, true},
    {"new employee", 3, 0, Qt::Key_F4, nullptr, "Lovelace"},
    {"employee edited", 3, 0, Qt::Key_F6, nullptr, "7"},
    {"payroll settings", 3, 3, Qt::Key_F6, "Text1(0)", "7"},
    {"pay with overtime typed", 3, 1, 0, "txtPayJournal(3)", "75"},
    {"new bank account", 4, 0, Qt::Key_F4, "Text1(1)", "7"},
    {"bank account edited", 4, 0, Qt::Key_F6, "Text1(1)", "7"},
    {"new loan", 5, 0, Qt::Key_F4, "txtLoan(2)", "7"},
    {"loan edited", 5, 0, Qt::Key_F5, "txtLoan(2)", "7"},
    {"new investment", 5, 1, Qt::Key_F4, "txtInvest(2)", "7"},
    {"new customer", 6, 0, Qt::Key_F4, nullptr, "7"},
    {"customer edited", 6, 0, Qt::Key_F6, nullptr, "7"},
    {"sales invoice", 6, 1, Qt::Key_F4, nullptr, nullptr, true},
    {"receipt being gathered", 6, 2, 0, "txtPayment(3)", "5001", false, true},
    {"new sales item", 6, 4, Qt::Key_F4, nullptr, "7"},
    {"sales item edited", 6, 4, Qt::Key_F6, nullptr, "7"},
};

QString textOf(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* picker = qobject_cast<const QComboBox*>(box))
        return picker->currentText();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(box))
        return memo->toPlainText();
    return {};
}

} // namespace

// Every module window holding work not saved (a record in add or edit mode on any tab, an
// invoice, a transfer, a payment or a pay being keyed) asks before it is dropped, whether the program is left
// by Ctrl+X, File > Exit or the main window's close button, or the window closes by its own close box. No
// keeps the program, the window, its mode and what was keyed; Yes to closing the window drops the work and
// closes it. Leaving with nothing unsaved asks only whether to leave.
TEST_F(LeavingUnsavedWorkTest, EveryModuleAsksBeforeDroppingUnsavedWork)
{
    const int seededLines = salesLines();
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        MessageBoxScript::clear();
        QPointer<ModuleWindow> window = openOn(c.module, c.tab);
        ASSERT_TRUE(window);
        if (c.command)
            QTest::keyClick(focused() ? focused() : window->hideCursor(), Qt::Key(c.command));
        settle();
        const qint16 mode = window->RecordMode;
        ASSERT_EQ(mode == ModuleMode::Browse, c.command == 0) << messages().join("\n").toStdString();
        if (c.salesLine)
            keySalesLine(window);
        const QString gathered = c.gathered ? gather(window) : QString();
        if (c.gathered) {
            ASSERT_FALSE(gathered.isEmpty());
        }
        QPointer<QWidget> typed = c.text ? typeInto(window, c.box, c.text) : nullptr;
        const QString keyed = textOf(typed);
        if (c.text) {
            ASSERT_TRUE(typed && keyed.contains(c.text, Qt::CaseInsensitive))
                << keyed.toStdString() << " " << messages().join("\n").toStdString();
        }
        const int lines = salesLines();
        if (c.salesLine) {
            ASSERT_EQ(lines, seededLines + 1);
        }
        ASSERT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
        // Keyed lines are asked about in one text; a record or a payment gathered is named.
        const QString named = window->shownTab()->unsavedWorkQuestion();
        EXPECT_TRUE(named == Discard || named.startsWith("The record on the ")
                    || named.contains(" gathered on the Payment tab has not been posted."))
            << named.toStdString();
        const QString question = named + " | " + window->windowTitle();
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(sub, nullptr);

        // Ctrl+X where the focus is on a control of the window that is no box (in a box it cuts, in
        // an open list it does nothing), File > Exit,
        // the main window's close button and the window's own close box; the first two ask
        // whether to leave first, each question is answered No.
        const bool noBox =
            focused() && focused()->window() == main && !BoxBehaviour::takesEditingKeys(focused());
        const std::tuple<const char*, std::function<void()>, bool> ways[] = {
            {"Ctrl+X", [&] { QTest::keyClick(focused(), Qt::Key_X, Qt::ControlModifier); }, true},
            {"File > Exit", [&] { main->menuCommand("ExitModule")->trigger(); }, true},
            {"close button", [&] { main->close(); }, false},
            {"window's close box", [&] { sub->close(); }, false},
        };
        for (const auto& [way, leave, asksToLeave] : ways) {
            SCOPED_TRACE(way);
            if (!noBox && QString(way) == "Ctrl+X")
                continue;
            MessageBoxScript::clear();
            if (asksToLeave)
                MessageBoxScript::answer(vbYes);
            MessageBoxScript::answer(vbNo);
            leave();
            settle();
            const QStringList asked =
                asksToLeave ? QStringList{ExitQuestion, question} : QStringList{question};
            EXPECT_EQ(messages(), asked);
            EXPECT_EQ(MessageBoxScript::calls().value(asked.size() - 1).buttons,
                      vbYesNo + vbQuestion + vbDefaultButton2);
            ASSERT_TRUE(main->isVisible());
            ASSERT_TRUE(window && window->isVisible());
            EXPECT_EQ(main->moduleWindow(c.module), window);
            EXPECT_EQ(window->RecordMode, mode);
            if (c.text) {
                EXPECT_EQ(textOf(typed), keyed);
            }
            EXPECT_EQ(toPay(window), gathered);
            EXPECT_EQ(salesLines(), lines);
        }

        // Yes to the window's own question drops the work with the window.
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        sub->close();
        settle();
        EXPECT_EQ(messages(), QStringList{question});
        EXPECT_TRUE(!window);
        EXPECT_EQ(main->moduleWindow(c.module), nullptr);
        // A sales invoice given up leaves no draft behind: its row and its line are gone.
        EXPECT_EQ(salesLines(), seededLines);
        EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Invoice] WHERE [Amount] IS NULL"),
                  QStringList{"0"});
    }

    // Every window open with nothing unsaved: leaving asks only whether to leave. The Payment
    // tabs hold no payment gathered, and the pay on the Wages tab is as it was filled, its salary
    // box entered and left.
    MessageBoxScript::clear();
    const int shownTabs[] = {0, 0, 2, 1, 0, 0, 2};
    for (int module = 0; module <= 6; ++module)
        ASSERT_TRUE(openOn(module, shownTabs[module])) << module;
    ModuleWindow* payroll = openOn(3, 1);
    ASSERT_TRUE(typeInto(payroll, "txtPayJournal(1)", ""));
    press(Qt::Key_Tab);
    settle();
    ASSERT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    leaveAskedOnlyToExit();
}

// A record opened for editing and left untouched holds no work: Ctrl+F4, the window's close box
// and the Close of its window menu close the window without a question, as Esc cancels such a
// record at once. Once something is typed into it, each of them asks first (No the default), and
// No keeps the window, its mode and the text typed.
TEST_F(LeavingUnsavedWorkTest, ClosingAnUntouchedRecordAsksNothing)
{
    const auto sub = [](ModuleWindow* window) {
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    };
    const std::pair<const char*, std::function<void(ModuleWindow*)>> ways[] = {
        {"Ctrl+F4", [](ModuleWindow*) { QTest::keyClick(focused(), Qt::Key_F4, Qt::ControlModifier); }},
        {"close box", [&](ModuleWindow* w) { sub(w)->close(); }},
        {"window menu's Close",
         [&](ModuleWindow* w) {
             for (QAction* a : sub(w)->systemMenu()->actions()) {
                 if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4))
                     a->trigger();
             }
         }},
    };
    for (const Case& c : Cases) {
        if (c.command != Qt::Key_F6 && c.command != Qt::Key_F5)
            continue;
        SCOPED_TRACE(c.name);
        const auto edit = [&] {
            ModuleWindow* window = openOn(c.module, c.tab);
            if (window) {
                QTest::keyClick(focused() ? focused() : window->hideCursor(), Qt::Key(c.command));
                settle();
            }
            return window;
        };
        for (const auto& [way, close] : ways) {
            SCOPED_TRACE(way);
            MessageBoxScript::clear();
            QPointer<ModuleWindow> window = edit();
            ASSERT_TRUE(window);
            ASSERT_EQ(window->RecordMode, ModuleMode::Edit) << messages().join("\n").toStdString();
            close(window);
            settle();
            EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
            EXPECT_TRUE(!window);
            EXPECT_EQ(main->moduleWindow(c.module), nullptr);
        }

        QPointer<ModuleWindow> window = edit();
        ASSERT_TRUE(window);
        // A list the record dropped as it opened closes as the user clicks into another box.
        if (QWidget* list = QApplication::activePopupWidget())
            list->close();
        QPointer<QWidget> typed = typeInto(window, c.box, c.text);
        const QString keyed = textOf(typed);
        ASSERT_TRUE(typed && keyed.contains(c.text, Qt::CaseInsensitive)) << keyed.toStdString();
        // An edited record is named as one, on every tab that holds records.
        const QString question = "The record on the " + window->shownTab()->tabCaption()
                                 + " tab has not been saved.\nClose the window and discard it? | "
                                 + window->windowTitle();
        for (const auto& [way, close] : ways) {
            SCOPED_TRACE(way);
            MessageBoxScript::clear();
            MessageBoxScript::answer(vbNo);
            close(window);
            settle();
            EXPECT_EQ(messages(), QStringList{question});
            EXPECT_EQ(MessageBoxScript::calls().value(0).buttons, vbYesNo + vbQuestion + vbDefaultButton2);
            ASSERT_TRUE(window && window->isVisible());
            EXPECT_EQ(window->RecordMode, ModuleMode::Edit);
            EXPECT_EQ(textOf(typed), keyed);
        }
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        QTest::keyClick(focused(), Qt::Key_F4, Qt::ControlModifier);
        settle();
        EXPECT_EQ(messages(), QStringList{question});
        EXPECT_TRUE(!window);
    }

    // A day chosen in the calendar, or a special character put into a memo, is the user's work as
    // much as one typed, though the dialog had the keys as it was written.
    const struct {
        const char* box;
        const char* dialog;
        std::function<void(QWidget*)> choose;
    } chosen[] = {
        {"txtPayroll(7)", "CalendarForm",
         [](QWidget* dialog) {
             // The day the calendar opened on has its keys, whether or not the dialog is active yet.
             QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
         }},
        {"txtRemarks", "SpecialChar",
         [](QWidget* dialog) { QTest::mouseDClick(dialog->findChild<QWidget*>("SC(0)"), Qt::LeftButton); }},
    };
    for (const auto& c : chosen) {
        SCOPED_TRACE(c.box);
        QPointer<ModuleWindow> employee = openOn(3, 0);
        ASSERT_TRUE(employee);
        QTest::keyClick(employee->hideCursor(), Qt::Key_F6);
        settle();
        ASSERT_EQ(employee->RecordMode, ModuleMode::Edit);
        QWidget* box = employee->findChild<QWidget*>(c.box);
        ASSERT_TRUE(box);
        box->setFocus();
        settle();
        const QString before = textOf(box);
        EXPECT_EQ(whileModal([&] { QTest::keyClick(box, Qt::Key_F2); }, c.choose).name, c.dialog);
        settle();
        ASSERT_NE(textOf(box), before);
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbNo);
        QTest::keyClick(focused(), Qt::Key_F4, Qt::ControlModifier);
        settle();
        EXPECT_EQ(messages().size(), 1);
        ASSERT_TRUE(employee && employee->isVisible());
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        QTest::keyClick(focused(), Qt::Key_F4, Qt::ControlModifier);
        settle();
        EXPECT_TRUE(!employee);
    }
}

namespace {

// A tab whose grid stores each figure as it is typed: the module, the tab, its grid and the
// Chart column the figure of account 1010 (the grid's first row) lands in.
struct StoredAsTyped {
    const char* name;
    int module;
    int tab;
    const char* grid;
    const char* column;
};

void PrintTo(const StoredAsTyped& c, std::ostream* os)
{
    *os << c.name;
}

class StoredAsTypedTest : public LeavingUnsavedWorkTest,
                          public ::testing::WithParamInterface<StoredAsTyped> {};

} // namespace

// In edit mode with a figure typed into such a grid, leaving asks only whether to leave: the
// figure is stored already, and Yes ends the program with it kept.
TEST_P(StoredAsTypedTest, LeavingInEditModeAsksOnlyWhetherToLeave)
{
    const StoredAsTyped& c = GetParam();
    ModuleWindow* window = openOn(c.module, c.tab);
    ASSERT_TRUE(window);
    press(Qt::Key_F6);
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
    auto* grid = window->findChild<QAbstractItemView*>(c.grid);
    ASSERT_TRUE(grid);
    // Edit leaves the ledger's focus on the first figure; a cost center's figure is clicked on.
    if (focused() != grid) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 2)).center());
        settle();
    }
    QTest::keyClicks(focused(), "7");
    settle();
    ASSERT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

    leaveAskedOnlyToExit();
    EXPECT_EQ(chartAmount("1010", c.column), "7.00");
}

INSTANTIATE_TEST_SUITE_P(Tabs, StoredAsTypedTest,
                         ::testing::Values(StoredAsTyped{"LedgerBudget", 0, 4, "dbgBudget(0)", "Budget"},
                                           StoredAsTyped{"CenterAccounts", 1, 1, "DBGrid3", "Opening"},
                                           StoredAsTyped{"CenterBudget", 1, 4, "dbgBudget(0)", "Budget"}),
                         [](const ::testing::TestParamInfo<StoredAsTyped>& info) { return info.param.name; });
