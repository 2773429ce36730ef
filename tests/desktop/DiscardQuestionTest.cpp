#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleTab.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVector>

// The questions asked before keyed work is dropped, shown and answered on a real display: No
// changes nothing, the box's caret and selection included; Yes drops the work and nothing else
// is said about it.

namespace {

class DiscardQuestionTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        seedEveryModule();
        addLoan("2100", "Roof Loan");
        main->applySystemOptions();
    }

    // Opens module window `module` on tab `tab` and presses `keys` from its hidden box.
    ModuleWindow* reach(int module, int tab, const QVector<int>& keys)
    {
        ModuleWindow* window = openModule(module);
        if (window)
            pressFromTab(window, tab, keys);
        return window;
    }
};

} // namespace

// A figure typed into a box and Esc: No to the question that follows gives the box back as it was
// left, so that the next key goes on from the caret; Yes drops the work and no rule of the box
// runs for it (a date left unfinished is not refused).
TEST_F(DiscardQuestionTest, NoLeavesTheBoxAsItWasAndYesDropsTheWorkQuietly)
{
    struct Case {
        const char* where;
        int module;
        int tab;
        QVector<int> keys;
        const char* box;
        const char* typed;
        const char* next;
    };
    const Case cases[] = {
        // Esc on the transfer closes the window.
        {"cost centers, Funds Transfer amount",
         1,
         3,
         {Qt::Key_Down, Qt::Key_Down},
         "txtTransfer(3)",
         "25",
         "0"},
        {"loans, Principal being edited", 5, 0, {Qt::Key_F5, Qt::Key_Return}, "txtLoan(0)", "105700", "3"},
        {"ledger Journal, a date begun", 0, 0, {Qt::Key_F4}, "txtJournal(1)", "12/1", "5"},
    };
    for (const Case& c : cases) {
        for (const int answer : {Qt::Key_N, Qt::Key_Y}) {
            SCOPED_TRACE(QString("%1, %2").arg(c.where, answer == Qt::Key_N ? "No" : "Yes").toStdString());
            ModuleWindow* window = reach(c.module, c.tab, c.keys);
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(focusName(), c.box);
            QLineEdit* box = focusedBox();
            input.type(c.typed);
            ASSERT_EQ(box->text(), c.typed);
            const int shown = int(shownMessages().size());

            const QString question = answerMessage([&] { input.key(Qt::Key_Escape); }, answer);
            EXPECT_TRUE(question.contains("discard")) << question.toStdString();
            if (answer == Qt::Key_N) {
                EXPECT_EQ(QApplication::focusWidget(), box) << focusName().toStdString();
                input.type(c.next);
                EXPECT_EQ(box->text(), QString(c.typed) + c.next);
            }
            EXPECT_EQ(shownMessages().mid(shown), QStringList{question});
            closeEveryWindow();
        }
    }
}

// The calculator opened from the Principal box by its "=" button and closed by Esc with nothing
// calculated: the box has the keys back with its figure as it was, and the next key goes on from
// its end.
TEST_F(DiscardQuestionTest, TheCalculatorClosedByEscLeavesTheBoxToGoOnFrom)
{
    ModuleWindow* loans = reach(5, 0, {Qt::Key_F5, Qt::Key_Return});
    ASSERT_NE(loans, nullptr);
    auto* principal = loans->findChild<QLineEdit*>("txtLoan(0)");
    ASSERT_EQ(QApplication::focusWidget(), principal) << focusName().toStdString();
    input.type("345");
    auto* calculatorButton = loans->findChild<QToolButton*>("Btn(0)");
    ASSERT_NE(calculatorButton, nullptr);
    const QString dialog =
        answerDialog([&] { input.click(calculatorButton, calculatorButton->rect().center()); },
                     [&](QWidget*) { input.send(Qt::Key_Escape); });
    ASSERT_EQ(dialog, "frmCalculator");
    EXPECT_EQ(QApplication::focusWidget(), principal) << focusName().toStdString();
    EXPECT_EQ(principal->text(), "345");
    input.type("6");
    EXPECT_EQ(principal->text(), "3456");
}

// A Cancel button, clicked or pressed by Alt+C, asks first, as Esc does, and runs no rule of the
// box that has the keys before it: a date begun is not refused, an amount not formatted. No gives
// the keys back to the box as it was left, so that the next key goes on from the caret; Yes drops
// the work and nothing else is said.
TEST_F(DiscardQuestionTest, EveryCancelButtonAsksFirstAndLeavesTheBoxAsItWas)
{
    struct Case {
        const char* where;
        int module;
        int tab;
        QVector<int> keys;
        const char* box;
        const char* button;
        const char* typed;
    };
    const Case cases[] = {
        {"ledger Journal, a date begun", 0, 0, {Qt::Key_F4}, "txtJournal(1)", "cmdCancel", "12/1"},
        {"payables Invoice, a date begun", 2, 1, {Qt::Key_F4}, "txtInvoice(0)", "cmdCancel", "12/1"},
        {"cost centers, Funds Transfer amount",
         1,
         3,
         {Qt::Key_Down, Qt::Key_Down},
         "txtTransfer(3)",
         "cmdTCancel",
         "25"},
    };
    for (const Case& c : cases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(QString("%1, %2").arg(c.where, byKey ? "Alt+C" : "a click").toStdString());
            ModuleWindow* window = reach(c.module, c.tab, c.keys);
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(focusName(), c.box);
            QLineEdit* box = focusedBox();
            input.type(c.typed);
            ASSERT_EQ(box->text(), c.typed);
            auto* cancel = window->findChild<QPushButton*>(c.button);
            ASSERT_NE(cancel, nullptr);
            const auto pressCancel = [&] {
                if (byKey)
                    input.key(Qt::Key_C, Qt::AltModifier);
                else
                    input.click(cancel, cancel->rect().center());
            };
            for (const int answer : {Qt::Key_N, Qt::Key_Y}) {
                SCOPED_TRACE(answer == Qt::Key_N ? "No" : "Yes");
                const int shown = int(shownMessages().size());
                const QString question = answerMessage(pressCancel, answer);
                EXPECT_TRUE(question.contains("discard")) << question.toStdString();
                EXPECT_EQ(shownMessages().mid(shown), QStringList{question});
                if (answer == Qt::Key_N) {
                    EXPECT_EQ(QApplication::focusWidget(), box) << focusName().toStdString();
                    input.type("0");
                    EXPECT_EQ(box->text(), QString(c.typed) + "0");
                }
            }
            EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
            EXPECT_FALSE(window->shownTab()->holdsUnsavedWork());
            closeEveryWindow();
        }
    }
}

// The Funds Transfer tab's own Cancel button: No keeps the centers chosen with the amount, Yes
// starts the transfer afresh.
TEST_F(DiscardQuestionTest, TheTransfersOwnCancelButtonAsks)
{
    ModuleWindow* centers = reach(1, 3, {Qt::Key_Down, Qt::Key_Down});
    ASSERT_NE(centers, nullptr);
    auto* amount = centers->findChild<QLineEdit*>("txtTransfer(3)");
    auto* from = centers->findChild<QComboBox*>("dbcTransfer(0)");
    auto* cancel = centers->findChild<QPushButton*>("cmdTCancel");
    ASSERT_EQ(QApplication::focusWidget(), amount) << focusName().toStdString();
    input.type("25");
    from->setCurrentIndex(0);
    const QString center = from->currentText();
    ASSERT_FALSE(center.isEmpty());
    for (const int answer : {Qt::Key_N, Qt::Key_Y}) {
        const QString question = answerMessage([&] { input.click(cancel, cancel->rect().center()); }, answer);
        EXPECT_TRUE(question.contains("discard")) << question.toStdString();
        if (answer == Qt::Key_N) {
            EXPECT_EQ(amount->text(), "25");
            EXPECT_EQ(from->currentText(), center);
        }
    }
    EXPECT_EQ(amount->text(), "");
    EXPECT_EQ(from->currentText(), "");
    EXPECT_EQ(centers->findChild<QLineEdit*>("txtTransfer(2)")->text(), "Transfer funds");
}

// The payables Payment tab with invoices gathered for a vendor: Down in the vendor list leaves the
// highlight on that vendor while the question waits, and after No; it moves on only after Yes.
TEST_F(DiscardQuestionTest, TheVendorListMovesOnlyAfterYes)
{
    addVendor(1, "Alpha Supply");
    addVendor(2, "Beta Printing");
    addPayable(1, "A-1", "2025-03-01", "80");
    addPayable(2, "B-1", "2025-03-02", "40");
    ModuleWindow* payables = reach(2, 2, {});
    ASSERT_NE(payables, nullptr);
    auto* vendors = payables->findChild<QListView*>("LeftCtrl");
    auto* outstanding = payables->findChild<QTableWidget*>("MSFlexGrid1");
    ASSERT_NE(vendors, nullptr);
    vendors->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(vendors->currentIndex().row(), 0);
    payables->findChild<QPushButton*>("cmdRight")->click(); // A-1 to the list to pay
    ASSERT_EQ(outstanding->item(0, 0)->text(), "");
    vendors->setFocus(Qt::OtherFocusReason);
    input.settle();

    for (const int answer : {Qt::Key_N, Qt::Key_Y}) {
        SCOPED_TRACE(answer == Qt::Key_N ? "No" : "Yes");
        int rowWhileAsked = -1;
        const QString question = answerMessage([&] { input.key(Qt::Key_Down); }, answer,
                                               [&] { rowWhileAsked = vendors->currentIndex().row(); });
        EXPECT_TRUE(question.startsWith("The payment to Alpha Supply")) << question.toStdString();
        EXPECT_EQ(rowWhileAsked, 0);
        EXPECT_EQ(vendors->currentIndex().row(), answer == Qt::Key_N ? 0 : 1);
        const QModelIndexList highlighted = vendors->selectionModel()->selectedIndexes();
        ASSERT_EQ(highlighted.size(), 1);
        EXPECT_EQ(highlighted.first().row(), vendors->currentIndex().row());
    }
}
