#include "GeneralFixture.h"

#include "ledger/GeneralDialogs.h"
#include "startup/CommonRoutines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace
{

class GeneralButtonsTest : public GeneralWindowTest
{
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        GeneralDialogs::clearLastRequest();
    }
    QToolButton* tool(const char* name) const { return control<QToolButton>(name); }
    const GeneralDialogs::Request& request() const { return GeneralDialogs::lastRequest(); }
};

} // namespace

TEST_F(GeneralButtonsTest, InBrowseModeOnlyTheReportDatesOpenTheirCalendar)
{
    ASSERT_NE(openGeneral(), nullptr);
    auto* hide = control<QLineEdit>("HideCursor");
    for (const char* name : {"Amt(3)", "Amt(4)", "Btn(2)"}) {
        tool(name)->click();
        EXPECT_TRUE(request().dialog.isEmpty()) << name;
        EXPECT_EQ(focused(), hide) << name;
    }
    tool("Amt(3)")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focused(), hide);

    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    tool("Btn(0)")->click();
    EXPECT_EQ(request().dialog, "Calendar");
    EXPECT_EQ(request().box, "txtReport(0)");
    EXPECT_EQ(request().y, -1700);
    EXPECT_EQ(request().x, 50);
    EXPECT_EQ(request().frame, "frameDate");
}

TEST_F(GeneralButtonsTest, WhileKeyingTheCalculatorOpensBelowDebitsAndAboveCredits)
{
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, control<QLineEdit>("HideCursor"));
    struct Case {
        const char* button;
        const char* dialog;
        const char* box;
        double y;
        const char* frame;
    };
    for (const Case& c : {Case{"Amt(3)", "Calculator", "txtJournal(3)", 980, "SSPanel1"},
                          Case{"Amt(4)", "Calculator", "txtJournal(4)", -2450, "SSPanel1"},
                          Case{"Btn(2)", "Calendar", "txtJournal(1)", 980, ""}}) {
        tool(c.button)->click();
        EXPECT_EQ(request().dialog, c.dialog) << c.button;
        EXPECT_EQ(request().box, c.box);
        EXPECT_EQ(request().y, c.y);
        EXPECT_EQ(request().frame, c.frame);
    }
}

TEST_F(GeneralButtonsTest, IncludeBoxesDependOnEachOtherAndOnTheShowOptions)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    auto* rs = control<QCheckBox>("chkRSCode");
    auto* l = control<QCheckBox>("chkLCode");
    ASSERT_TRUE(rs->isChecked() && l->isChecked());
    rs->click();
    EXPECT_FALSE(l->isChecked());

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
    control<QRadioButton>("optReport(4)")->click();
    EXPECT_TRUE(range->isVisible());
    control<QRadioButton>("optReport(5)")->click();
    EXPECT_FALSE(range->isVisible());
}
