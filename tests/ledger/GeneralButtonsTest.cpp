/*
 * Exercises the general window's tool buttons and report options through a fixture that finds a
 * named tool button and clicks it while whileModal records which dialog, if any, opened. Each test
 * opens the window, then switches tabs or presses F4 to start keying. It then checks the dialog's
 * name and placement, the linked check boxes and panels, the folder picker's result and which
 * widget holds focus.
 */
#include "GeneralWindow.h"

#include "startup/CommonRoutines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

class GeneralButtonsTest : public GeneralWindowTest {
protected:
    QToolButton* tool(const char* name) const { return control<QToolButton>(name); }
    // Returns the Modal that whileModal records during the click; an empty name means no dialog
    // opened.
    Modal clicking(const char* name)
    {
        return whileModal([this, name] { tool(name)->click(); });
    }
};

} // namespace

TEST_F(GeneralButtonsTest, InBrowseModeOnlyTheReportDatesOpenTheirCalendar)
{
    ASSERT_NE(openGeneral(), nullptr);
    auto* hide = control<QLineEdit>("HideCursor");
    // In browse mode the two amount buttons and the date button open nothing and send focus back
    // to HideCursor.
    for (const char* name : {"Amt(3)", "Amt(4)", "Btn(2)"}) {
        EXPECT_TRUE(clicking(name).name.isEmpty()) << name;
        EXPECT_EQ(focused(), hide) << name;
    }
    // Tab focus given to the button itself is also redirected to HideCursor.
    tool("Amt(3)")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focused(), hide);

    // On tab 3 the report date button Btn(0) opens the calendar even in browse mode.
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    EXPECT_EQ(clicking("Btn(0)").name, "CalendarForm");
}

TEST_F(GeneralButtonsTest, WhileKeyingTheCalculatorOpensBelowDebitsAndAboveCredits)
{
    ASSERT_NE(openGeneral(), nullptr);
    // F4 on HideCursor starts keying an entry, after which the same buttons open their dialogs.
    press(Qt::Key_F4, control<QLineEdit>("HideCursor"));
    const int debitTop = control<QLineEdit>("txtJournal(3)")->mapToGlobal(QPoint(0, 0)).y();
    const int creditTop = control<QLineEdit>("txtJournal(4)")->mapToGlobal(QPoint(0, 0)).y();
    const Modal debit = clicking("Amt(3)");
    EXPECT_EQ(debit.name, "frmCalculator");
    // Tops are compared in screen coordinates from mapToGlobal: the debit calculator opens below
    // the debit box's top, the credit one above the credit box's top.
    EXPECT_GT(debit.geometry.top(), debitTop);
    const Modal credit = clicking("Amt(4)");
    EXPECT_EQ(credit.name, "frmCalculator");
    EXPECT_LT(credit.geometry.top(), creditTop);
    EXPECT_EQ(clicking("Btn(2)").name, "CalendarForm");
}

TEST_F(GeneralButtonsTest, IncludeBoxesDependOnEachOtherAndOnTheShowOptions)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    auto* rs = control<QCheckBox>("chkRSCode");
    auto* l = control<QCheckBox>("chkLCode");
    // Both boxes start checked, and clearing chkRSCode also clears chkLCode.
    ASSERT_TRUE(rs->isChecked() && l->isChecked());
    rs->click();
    EXPECT_FALSE(l->isChecked());

    // Past figures are selected and both panels are forced visible, so the test can see that
    // checking chkLCode resets to current figures and hides the panels.
    control<QRadioButton>("optCurrentPast")->setChecked(true);
    control<QWidget>("pnlPastYear")->show();
    control<QWidget>("frameBudget")->show();
    l->click();
    EXPECT_TRUE(control<QRadioButton>("optCurrentFig")->isChecked());
    EXPECT_FALSE(control<QWidget>("pnlPastYear")->isVisible());
    EXPECT_FALSE(control<QWidget>("frameBudget")->isVisible());
}

TEST_F(GeneralButtonsTest, FolderButtonFillsThePastYearLocation)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    auto* location = control<QLineEdit>("txtReport(3)");
    QString asked;
    // The scripted picker keeps the title it was asked with and returns a fixed path; later an
    // empty return clears the location and focus goes to HideCursor.
    setFolderPickerScript([&asked](const QString& title) {
        asked = title;
        return QString("/books/2024");
    });
    tool("cmdBrowse")->click();
    EXPECT_EQ(asked, "Click on the Past Year files location.");
    EXPECT_EQ(location->text(), "/books/2024");
    setFolderPickerScript([](const QString&) { return QString(); });
    tool("cmdBrowse")->click();
    EXPECT_TRUE(location->text().isEmpty());
    EXPECT_EQ(focused(), control<QLineEdit>("HideCursor"));
}

TEST_F(GeneralButtonsTest, OnlyTheLedgerReportShowsItsAccountRange)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    auto* range = control<QWidget>("frameLedger");
    // optReport(4) shows frameLedger; optReport(5) hides it again.
    control<QRadioButton>("optReport(4)")->click();
    EXPECT_TRUE(range->isVisible());
    control<QRadioButton>("optReport(5)")->click();
    EXPECT_FALSE(range->isVisible());
}
