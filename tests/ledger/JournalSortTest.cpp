/*
 * Drives the Journal Sort dialog through real mouse clicks, key presses and closes, then checks
 * what the caller reads back through choice() and the option buttons. The fixture's helpers find
 * each control by its object name. Clicks land on the radio indicator so that they select the
 * option the way a user's click would. A table of cases pairs a sequence of option clicks with the
 * way the dialog is left, and gives the sort key and direction expected afterwards. The expected
 * results show that leaving with no order chosen reads as DESC.
 */
#include "ledger/window/frmJournalSort.h"
#include "support/ui/WindowTest.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class JournalSortDialogTest : public WindowTest {
protected:
    static QRadioButton* option(frmJournalSort& form, const char* name)
    {
        return form.findChild<QRadioButton*>(name);
    }
    // A click on the option's round indicator.
    static void clickOption(frmJournalSort& form, const char* name)
    {
        QRadioButton* o = option(form, name);
        // The point is 8 pixels in from the left edge and halfway down the button, which is where
        // the indicator sits, rather than on the caption text.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
    }
    static void clickButton(frmJournalSort& form, const char* name)
    {
        QTest::mouseClick(form.findChild<QPushButton*>(name), Qt::LeftButton);
    }
};

} // namespace

TEST_F(JournalSortDialogTest, CaptionsComeFromTheStringTable)
{
    frmJournalSort form;
    EXPECT_EQ(form.windowTitle(), "Journal Sort");
    EXPECT_EQ(form.findChild<QPushButton*>("AcceptButton")->text(), "&OK");
    EXPECT_EQ(form.findChild<QPushButton*>("HelpButton")->text(), "&Help");
    EXPECT_EQ(form.findChild<QPushButton*>("CancelButton")->text(), "&Cancel");
    EXPECT_EQ(form.findChild<QGroupBox*>("Frame3D1")->title(), "Sort By");
    EXPECT_EQ(form.findChild<QGroupBox*>("SSFrame1")->title(), "Order");
    EXPECT_EQ(option(form, "OptionSort(0)")->text(), "Entry Number");
    EXPECT_EQ(option(form, "OptionSort(1)")->text(), "Transaction Date");
    EXPECT_EQ(option(form, "OptionOrder(0)")->text(), "Descending");
    EXPECT_EQ(option(form, "OptionOrder(1)")->text(), "Ascending");
    // A fresh dialog starts with no option checked, so any choice the caller reads comes only from
    // what the user clicks.
    for (const char* name : {"OptionSort(0)", "OptionSort(1)", "OptionOrder(0)", "OptionOrder(1)"})
        EXPECT_FALSE(option(form, name)->isChecked()) << name;
}

TEST_F(JournalSortDialogTest, TheCallerReadsTheChosenOptions)
{
    struct Case {
        const char* name;
        std::vector<const char*> options;
        const char* leave; // the button, or nullptr for a double-click on the last option
        bool byDate;
        const char* direction;
    };
    // Cancel keeps the Ascending order clicked but not Transaction Date, so the case expects
    // byDate false with ASC.
    const Case cases[] = {
        {"date ascending, OK", {"OptionOrder(1)", "OptionSort(1)"}, "AcceptButton", true, "ASC"},
        {"entry number, no order", {"OptionSort(0)"}, "AcceptButton", false, "DESC"},
        {"double-click on Transaction Date", {"OptionSort(1)"}, nullptr, true, "DESC"},
        {"Cancel after Transaction Date", {"OptionOrder(1)", "OptionSort(1)"}, "CancelButton", false, "ASC"},
    };
    for (const Case& c : cases) {
        frmJournalSort form;
        form.show();
        for (const char* name : c.options)
            clickOption(form, name);
        if (c.leave) {
            clickButton(form, c.leave);
        } else {
            QRadioButton* last = option(form, c.options.back());
            // A double-click on the last option clicked both selects and accepts it; with no order
            // clicked, the direction reads DESC.
            QTest::mouseDClick(last, Qt::LeftButton, {}, QPoint(8, last->height() / 2));
        }
        EXPECT_FALSE(form.isVisible()) << c.name;
        EXPECT_EQ((form.choice().key == JournalSort::Key::TransactionDate), c.byDate) << c.name;
        EXPECT_EQ(JournalSort::directionText(form.choice().direction), c.direction) << c.name;
        // The Transaction Date button's checked state must match the key the caller reads, so
        // after Cancel it is expected to be unchecked again.
        EXPECT_EQ(option(form, "OptionSort(1)")->isChecked(), c.byDate) << c.name;
    }
}

TEST_F(JournalSortDialogTest, KeysOnASortOptionAcceptAndEscapeCancels)
{
    // PageDown and Return pressed on a sort option both accept the dialog with that option.
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Return}) {
        frmJournalSort form;
        form.show();
        clickOption(form, "OptionSort(1)");
        QTest::keyClick(option(form, "OptionSort(1)"), key);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE((form.choice().key == JournalSort::Key::TransactionDate));
    }

    frmJournalSort form;
    form.show();
    clickOption(form, "OptionSort(1)");
    clickOption(form, "OptionOrder(1)");
    // Escape, even with the OK button focused, cancels: Transaction Date is dropped while the
    // Ascending order already clicked still reads back.
    QTest::keyClick(form.findChild<QPushButton*>("AcceptButton"), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE((form.choice().key == JournalSort::Key::TransactionDate));
    EXPECT_EQ(JournalSort::directionText(form.choice().direction), "ASC");
}

TEST_F(JournalSortDialogTest, ClosingFromTheTitleBarLeavesNothingSet)
{
    frmJournalSort form;
    form.show();
    clickOption(form, "OptionSort(1)");
    clickOption(form, "OptionOrder(1)");
    // Closing from the title bar leaves neither choice set, so the key is not Transaction Date and
    // the direction reads DESC.
    form.close();
    EXPECT_FALSE((form.choice().key == JournalSort::Key::TransactionDate));
    EXPECT_EQ(JournalSort::directionText(form.choice().direction), "DESC");
}
