/*
 * Exercises the sort dialog shared by the journal sort and the record sort, running every check
 * once per opener in Callers so both callers must behave alike. The first test picks an order and
 * a sort option, then leaves the dialog in one of seven ways and checks the dialog's result and
 * which options stay checked. The second checks the button row's layout and the Help button's
 * topic. Each iteration opens a fresh form and deletes it at the end.
 */
#include "ledger/window/frmJournalSort.h"
#include "platform/Help.h"
#include "shell/SortForm.h"
#include "support/ui/WindowTest.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

// The shared sort dialog through both of its callers: the general ledger's journal sort and the
// record sort of the payables and receivables windows.
struct Caller {
    const char* name;
    std::function<SortDialog*()> open;
};

// Both openers hand back the dialog as a SortDialog*, so each test loop can run the same steps on
// either caller.
const Caller Callers[] = {
    {"journal sort", [] { return static_cast<SortDialog*>(new frmJournalSort); }},
    {"record sort", [] { return static_cast<SortDialog*>(*SortForm::OpenForm(1, "Vendors", "Others.mdb")); }},
};

class SortDialogTest : public WindowTest {
protected:
    // Options are found by object name, so these names must match the dialog's widget names
    // exactly.
    static QRadioButton* option(SortDialog* form, const char* name)
    {
        return form->findChild<QRadioButton*>(name);
    }
    static void clickOption(SortDialog* form, const char* name)
    {
        QRadioButton* o = option(form, name);
        // Clicks 8 pixels in from the left at mid-height, the same point the double-click case
        // uses, so the press lands inside the button whatever its width.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
    }
};

} // namespace

TEST_F(SortDialogTest, ButtonsAndKeysLeaveTheChoiceForTheCaller)
{
    struct Case {
        const char* name;
        // Closes the dialog in one particular way; result and sortKept are what the caller should
        // then find.
        std::function<void(SortDialog*)> leave;
        QDialog::DialogCode result;
        bool sortKept; // OptionSort(1) still set for the caller to read
    };
    const Case cases[] = {
        {"OK",
         [](SortDialog* f) { QTest::mouseClick(f->findChild<QPushButton*>("AcceptButton"), Qt::LeftButton); },
         QDialog::Accepted, true},
        {"PageDown on a sort option",
         [](SortDialog* f) { QTest::keyClick(option(f, "OptionSort(1)"), Qt::Key_PageDown); },
         QDialog::Accepted, true},
        {"Enter on a sort option",
         [](SortDialog* f) { QTest::keyClick(option(f, "OptionSort(1)"), Qt::Key_Return); },
         QDialog::Accepted, true},
        {"double-click on a sort option",
         [](SortDialog* f) {
             QRadioButton* o = option(f, "OptionSort(1)");
             QTest::mouseDClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
         },
         QDialog::Accepted, true},
        {"Enter on an order option",
         [](SortDialog* f) { QTest::keyClick(option(f, "OptionOrder(1)"), Qt::Key_Return); },
         QDialog::Accepted, true},
        {"Cancel",
         [](SortDialog* f) { QTest::mouseClick(f->findChild<QPushButton*>("CancelButton"), Qt::LeftButton); },
         QDialog::Rejected, false},
        {"Esc", [](SortDialog* f) { QTest::keyClick(option(f, "OptionOrder(1)"), Qt::Key_Escape); },
         QDialog::Rejected, false},
    };
    for (const Caller& caller : Callers) {
        for (const Case& c : cases) {
            // Each case closes its dialog, so each case needs a new one.
            QPointer<SortDialog> form = caller.open();
            form->show();
            form->activateWindow();
            // Key clicks go to the active window, so the case stops here if the dialog never
            // becomes active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            // The order is chosen before the sort so that a cancel can be seen to clear the sort
            // while keeping the order.
            clickOption(form, "OptionOrder(1)");
            clickOption(form, "OptionSort(1)");
            c.leave(form);
            EXPECT_FALSE(form->isVisible()) << caller.name << ", " << c.name;
            EXPECT_EQ(form->result(), c.result) << caller.name << ", " << c.name;
            EXPECT_EQ(option(form, "OptionSort(1)")->isChecked(), c.sortKept)
                << caller.name << ", " << c.name;
            // OptionSort(0) stays unchecked in every case, so after Cancel or Esc no sort option
            // is checked at all, rather than the choice falling back to the first.
            EXPECT_FALSE(option(form, "OptionSort(0)")->isChecked()) << caller.name << ", " << c.name;
            // Cancelling clears the sort only: the order stays as chosen.
            EXPECT_TRUE(option(form, "OptionOrder(1)")->isChecked()) << caller.name << ", " << c.name;
            delete form;
        }
    }
}

TEST_F(SortDialogTest, ButtonsStandInOneRowAboveTheFramesAndHelpOpensTheSortTopic)
{
    for (const Caller& caller : Callers) {
        QPointer<SortDialog> form = caller.open();
        form->show();
        auto* ok = form->findChild<QPushButton*>("AcceptButton");
        auto* help = form->findChild<QPushButton*>("HelpButton");
        auto* cancel = form->findChild<QPushButton*>("CancelButton");
        EXPECT_EQ(ok->y(), help->y()) << caller.name;
        EXPECT_EQ(help->y(), cancel->y()) << caller.name;
        EXPECT_LT(ok->x(), help->x()) << caller.name;
        EXPECT_LT(help->x(), cancel->x()) << caller.name;
        // The top of each frame must lie below the OK button's bottom edge, which puts the whole
        // button row above both frames.
        for (const char* frame : {"Frame3D1", "SSFrame1"})
            EXPECT_GT(form->findChild<QWidget*>(frame)->y(), ok->geometry().bottom()) << caller.name << frame;
        // Help reports its topic through lastHelpContext and must leave the dialog open.
        QTest::mouseClick(help, Qt::LeftButton);
        EXPECT_EQ(lastHelpContext(), 1090) << caller.name;
        EXPECT_TRUE(form->isVisible()) << caller.name;
        delete form;
    }
}
