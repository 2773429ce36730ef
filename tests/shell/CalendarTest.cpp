/*
 * Tests the calendar's month arithmetic as free functions, then the calendar window itself, opened
 * from a date box on a small host window. The grid puts day 1 in the box of its weekday, with
 * Sunday as box 0, so a day sits in box start + day - 1. A year step adds or takes exactly 365
 * days; it is refused from year 9998 on, or when it would fall below year 100. Day steps are
 * refused when they leave years 100 to 9999. The window tests drive keys and clicks through QTest
 * and read back the form's date, day boxes, month list and year box.
 */
#include "platform/DateText.h"
#include "shell/CalendarForm.h"
#include "shell/CalendarMonth.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace Calendar;

TEST(CalendarMonth, MonthsFillTheirDayBoxes)
{
    // Each case gives a date in the month, the box of the 1st and the box of the last day; a month
    // starting on a Saturday puts day 1 in box 6, so its 31 days end at 6 + 30 = 36.
    struct Case {
        QDate date;
        int firstBox;
        int lastBox;
    };
    const Case cases[] = {
        {QDate(2000, 1, 15), 6, 36},  // starts on a Saturday: the 31st lands in the last box
        {QDate(2009, 2, 1), 0, 27},   // starts on a Sunday, 28 days
        {QDate(2003, 12, 13), 1, 31}, // starts on a Monday
        {QDate(2004, 2, 29), 0, 28},  // leap February
    };
    for (const Case& c : cases) {
        const MonthGrid grid = monthGrid(c.date);
        EXPECT_EQ(grid.monthStart, QDate(c.date.year(), c.date.month(), 1));
        EXPECT_EQ(grid.start, c.firstBox) << c.date.toString().toStdString();
        for (int box = 0; box < BoxCount; ++box) {
            const bool shown = box >= c.firstBox && box <= c.lastBox;
            // Boxes before the 1st and after the last day report 0; inside the month, box b holds
            // day b - start + 1.
            EXPECT_EQ(grid.dayInBox(box), shown ? box - c.firstBox + 1 : 0) << box;
        }
        EXPECT_EQ(grid.dateInBox(c.lastBox), grid.monthStart.addDays(c.date.daysInMonth() - 1));
        // For 13 December 2003, start is 1, so day 13 sits in box 1 + 12 = 13, the box the window
        // test later finds focused.
        EXPECT_EQ(grid.boxOfDay(c.date.day()), c.firstBox + c.date.day() - 1);
    }
}

TEST(CalendarMonth, DayTextsHaveOneBlankBeforeOneDigit)
{
    // Single-digit days are padded to two characters with a leading blank, and years are padded to
    // four digits with zeros.
    EXPECT_EQ(dayText(1), " 1");
    EXPECT_EQ(dayText(9), " 9");
    EXPECT_EQ(dayText(10), "10");
    EXPECT_EQ(dayText(31), "31");
    EXPECT_EQ(yearText(QDate(2004, 1, 1)), "2004");
    EXPECT_EQ(yearText(QDate(100, 1, 1)), "0100");
}

TEST(CalendarMonth, StepsMoveAcrossMonthAndYearEnds)
{
    struct Case {
        QDate from;
        int days;
        std::optional<QDate> to;
    };
    // The last three cases leave years 100 to 9999 and give no date; 5 January 100 minus 7 days
    // falls in year 99.
    const Case cases[] = {
        {QDate(2004, 1, 31), 1, QDate(2004, 2, 1)},  {QDate(2004, 3, 3), -7, QDate(2004, 2, 25)},
        {QDate(2003, 12, 28), 7, QDate(2004, 1, 4)}, {QDate(2004, 3, 1), -1, QDate(2004, 2, 29)},
        {QDate(9999, 12, 31), 1, std::nullopt},      {QDate(100, 1, 1), -1, std::nullopt},
        {QDate(100, 1, 5), -7, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepDays(c.from, c.days), c.to) << c.from.toString().toStdString() << " " << c.days;
}

TEST(CalendarMonth, YearStepsAre365DaysAndStopAt9998)
{
    // A year step is 365 days, not a calendar year: from 29 February 2004 it ends on 28 February
    // 2005, and from 1 March 2003 it crosses a leap day and ends on 29 February 2004.
    EXPECT_EQ(yearForward(QDate(2004, 2, 29)), QDate(2005, 2, 28));
    EXPECT_EQ(yearForward(QDate(2003, 3, 1)), QDate(2004, 2, 29));
    // Forward steps are refused from any date in 9998 on, while a backward step from 9998 still
    // works.
    EXPECT_EQ(yearForward(QDate(9998, 1, 1)), std::nullopt);
    EXPECT_EQ(yearForward(QDate(9998, 12, 31)), std::nullopt);
    EXPECT_EQ(yearBackward(QDate(9998, 6, 1)), QDate(9997, 6, 1));
    EXPECT_EQ(yearForward(QDate(9999, 6, 1)), std::nullopt);
    EXPECT_EQ(yearBackward(QDate(100, 6, 1)), std::nullopt);
}

TEST(CalendarMonth, YearBoxLimitsAndEnter)
{
    // Any year text above 9998 is cut to 9998, even with trailing junk; shorter text is left
    // alone, and so is empty text.
    EXPECT_EQ(clampYearText("12345"), "9998");
    EXPECT_EQ(clampYearText("9999"), "9998");
    EXPECT_EQ(clampYearText("99999x"), "9998");
    EXPECT_EQ(clampYearText("9998"), "9998");
    EXPECT_EQ(clampYearText("2010"), "2010");
    EXPECT_EQ(clampYearText(""), "");

    const QDate today(2026, 3, 4);
    // Entering a year moves by whole 365-day steps: six steps from 15 June 2004 cross one leap
    // day, 29 February 2008, and so land a day short, on 14 June 2010.
    EXPECT_EQ(dateForYearText(QDate(2004, 6, 15), "2010", today), QDate(2010, 6, 14));
    EXPECT_EQ(dateForYearText(QDate(2004, 6, 15), "2004", today), QDate(2004, 6, 15));
    // Fourteen steps back cross four leap days, 1992 to 2004, so the date lands four days late, on
    // 19 June 1990.
    EXPECT_EQ(dateForYearText(QDate(2004, 6, 15), "1990", today), QDate(1990, 6, 19));
    // Steps of 365 days fall behind the calendar by the leap days they cross.
    EXPECT_EQ(dateForYearText(QDate(2004, 6, 15), "9998", today), QDate(2004, 6, 15).addDays(365LL * 7994));
    EXPECT_EQ(dateForYearText(QDate(2004, 6, 15), "9998", today).year(), 9993);
    // Text that is empty, not all digits, below the year range or above 9998 gives today's date
    // instead of a move.
    for (const char* unusable : {"", "abc", "20x", "12", "0", "99999"})
        EXPECT_EQ(dateForYearText(QDate(2004, 6, 15), unusable, today), today) << unusable;
}

TEST(CalendarMonth, MonthListCarriesDaysOver)
{
    // Months are numbered from 1 and the day is kept; a day the month lacks carries over, so 31
    // April becomes 1 May, and 30 February becomes 1 March in 2004 but 2 March in 2003.
    EXPECT_EQ(dateInMonth(QDate(2004, 1, 31), 4), QDate(2004, 5, 1));
    EXPECT_EQ(dateInMonth(QDate(2004, 1, 30), 2), QDate(2004, 3, 1));
    EXPECT_EQ(dateInMonth(QDate(2003, 1, 30), 2), QDate(2003, 3, 2));
    EXPECT_EQ(dateInMonth(QDate(2003, 5, 15), 11), QDate(2003, 11, 15));
}

namespace
{

// A small window with a date box, as the module windows have.
class CalendarWindowTest : public WindowTest
{
protected:
    // Builds a shown host named TestWindow with its date box txtDate at (40, 60); the placement
    // test depends on that offset.
    void SetUp() override
    {
        WindowTest::SetUp();
        host = new QWidget;
        host->setObjectName("TestWindow");
        host->setGeometry(100, 100, 400, 300);
        dateBox = new QLineEdit(host);
        dateBox->setObjectName("txtDate");
        dateBox->move(40, 60);
        host->show();
    }

    // The text is written into the date box before opening because the form takes its starting
    // date from there; waiting for activation lets later key clicks reach the form.
    CalendarForm* open(const QString& text)
    {
        dateBox->setText(text);
        CalendarForm* form = CalendarForm::OpenCalendar(host, dateBox, 600, 50, nullptr, nullptr);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    static QLineEdit* box(CalendarForm* form, int i)
    {
        // Day boxes are found by their object names, PDate(i) for box index i.
        return form->findChild<QLineEdit*>(QString("PDate(%1)").arg(i));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Closing the form deletes it later, so the deferred deletes must be flushed here before a
    // QPointer to it turns null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget* host = nullptr;
    QLineEdit* dateBox = nullptr;
};

} // namespace

TEST_F(CalendarWindowTest, OpensOnTheTargetsDateWithItsBoxFocused)
{
    CalendarForm* form = open("12/13/2003");
    EXPECT_EQ(form->CurrentDate(), QDate(2003, 12, 13));
    EXPECT_EQ(form->findChild<QComboBox*>("Combo1")->currentText(), "December");
    EXPECT_EQ(form->findChild<QComboBox*>("Combo1")->count(), 12);
    EXPECT_EQ(form->findChild<QLineEdit*>("TextYear")->text(), "2003");
    // December 2003 starts on a Monday, so box 0 is unused and hidden, days 1 to 31 fill boxes 1
    // to 31, and box 32 is hidden.
    EXPECT_TRUE(box(form, 0)->isHidden());
    EXPECT_EQ(box(form, 1)->text(), " 1");
    EXPECT_EQ(box(form, 31)->text(), "31");
    EXPECT_TRUE(box(form, 32)->isHidden());
    EXPECT_EQ(form->CurrentBox(), 13);
    EXPECT_EQ(focused(), box(form, 13));
    // The current day's box takes the palette's highlight colour, box 1 stays white, and box 7,
    // Sunday 7 December, is drawn dark red.
    EXPECT_EQ(box(form, 13)->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(box(form, 1)->palette().color(QPalette::Base), Qt::white);
    EXPECT_EQ(box(form, 7)->palette().color(QPalette::Base), QColor(128, 0, 0));
}

TEST_F(CalendarWindowTest, NoDateInTheTargetOpensOnToday)
{
    // Both empty and unreadable text fall back to today; each form is deleted so the next one
    // opens fresh.
    for (const char* text : {"", "not a date"}) {
        CalendarForm* form = open(text);
        EXPECT_EQ(form->CurrentDate(), QDate::currentDate()) << text;
        EXPECT_EQ(focused(), box(form, form->CurrentBox()));
        delete form;
    }
}

TEST_F(CalendarWindowTest, ArrowKeysMoveByDaysAndWeeksAcrossMonthEnds)
{
    CalendarForm* form = open("1/31/2004");
    // Right adds one day; from 31 January it redraws the grid for February and sets the month list
    // to index 1.
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(form->CurrentDate(), QDate(2004, 2, 1));
    EXPECT_EQ(form->findChild<QComboBox*>("Combo1")->currentIndex(), 1);
    EXPECT_EQ(focused(), box(form, 0)); // February 2004 starts on a Sunday

    QTest::keyClick(focused(), Qt::Key_Right);
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(form->CurrentDate(), QDate(2004, 2, 3));
    EXPECT_EQ(focused(), box(form, 2));

    // Up goes back a week into January, whose 1st sits in box 4, so the 27th lands in box 30.
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(form->CurrentDate(), QDate(2004, 1, 27));
    EXPECT_EQ(focused(), box(form, form->CurrentBox()));
    EXPECT_EQ(form->CurrentBox(), 4 + 26); // January 2004 starts on a Thursday

    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(form->CurrentDate(), QDate(2004, 2, 2));
    EXPECT_EQ(focused(), box(form, 1));
    EXPECT_EQ(box(form, 1)->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(box(form, 2)->palette().color(QPalette::Base), Qt::white);

    // Characters typed into a day box change neither its text nor the date.
    QTest::keyClicks(focused(), "7a");
    EXPECT_EQ(box(form, 1)->text(), " 2");
    EXPECT_EQ(form->CurrentDate(), QDate(2004, 2, 2));
}

TEST_F(CalendarWindowTest, PageKeysAndArrowsStepByYears)
{
    CalendarForm* form = open("2/29/2004");
    // Page Up and the up button add 365 days, Page Down and the down button take them away, and
    // each returns the focus to the current day's box.
    QTest::keyClick(focused(), Qt::Key_PageUp);
    EXPECT_EQ(form->CurrentDate(), QDate(2005, 2, 28));
    EXPECT_EQ(focused(), box(form, form->CurrentBox()));
    QTest::keyClick(focused(), Qt::Key_PageDown);
    EXPECT_EQ(form->CurrentDate(), QDate(2004, 2, 29));
    QTest::mouseClick(form->findChild<QToolButton*>("UpDown.Down"), Qt::LeftButton);
    EXPECT_EQ(form->CurrentDate(), QDate(2003, 3, 1));
    EXPECT_EQ(form->findChild<QLineEdit*>("TextYear")->text(), "2003");
    EXPECT_EQ(form->findChild<QComboBox*>("Combo1")->currentText(), "March");
    QTest::mouseClick(form->findChild<QToolButton*>("UpDown.Up"), Qt::LeftButton);
    EXPECT_EQ(form->CurrentDate(), QDate(2004, 2, 29));
    EXPECT_EQ(focused(), box(form, form->CurrentBox()));
    delete form;

    // In year 9998 the forward step is refused and the date stays put, while the backward step
    // still works.
    form = open("7/4/9998");
    QTest::keyClick(focused(), Qt::Key_PageUp);
    EXPECT_EQ(form->CurrentDate(), QDate(9998, 7, 4));
    QTest::keyClick(focused(), Qt::Key_PageDown);
    EXPECT_EQ(form->CurrentDate(), QDate(9997, 7, 4));
}

TEST_F(CalendarWindowTest, YearBoxTakesDigitsOnly)
{
    CalendarForm* form = open("6/15/2004");
    auto* year = form->findChild<QLineEdit*>("TextYear");
    year->setFocus();
    // Focusing the year box puts the cursor at the start with nothing selected.
    EXPECT_EQ(year->cursorPosition(), 0);
    EXPECT_FALSE(year->hasSelectedText());
    // Letters and the minus sign are dropped, leaving the digits 2010; Return then applies the
    // year as dateForYearText does.
    QTest::keyClicks(year, "2a0b1-0");
    EXPECT_EQ(year->text(), "2010");
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(form->CurrentDate(), QDate(2010, 6, 14));
    EXPECT_EQ(focused(), box(form, form->CurrentBox()));

    year->setFocus();
    QTest::keyClick(year, Qt::Key_End);
    // A fifth digit is accepted as typed; the clamp to 9998 only happens on the next key, and that
    // key is itself dropped.
    QTest::keyClicks(year, "5");
    EXPECT_EQ(year->text(), "20105");
    QTest::keyClicks(year, "z"); // the next key typed limits the year first
    EXPECT_EQ(year->text(), "9998");
    QTest::keyClick(year, Qt::Key_Return);
    // Return with 9998 then moves by 7988 steps of 365 days from the date set before.
    EXPECT_EQ(form->CurrentDate(), QDate(2010, 6, 14).addDays(365LL * (9998 - 2010)));
}

TEST_F(CalendarWindowTest, MonthListDrawsTheChosenMonthWithCarryOver)
{
    CalendarForm* form = open("1/30/2003");
    auto* combo = form->findChild<QComboBox*>("Combo1");
    combo->setFocus();
    // Choosing February keeps day 30, which carries into March, so the list still shows February
    // while the grid is drawn from 1 March.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form->CurrentDate(), QDate(2003, 3, 2));
    EXPECT_EQ(combo->currentText(), "February");
    EXPECT_EQ(form->MonthStart(), QDate(2003, 3, 1));
    EXPECT_EQ(focused(), box(form, form->CurrentBox()));
}

TEST_F(CalendarWindowTest, ChoosingADayWritesItAndGivesTheTargetTheFocus)
{
    QPointer<CalendarForm> form = open("12/1/2003");
    // Clicking a day box writes its date into the target as month/day/year, closes the form and
    // gives the focus back to the target.
    QTest::mouseClick(box(form, 13), Qt::LeftButton); // December 2003 starts on a Monday
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(dateBox->text(), "12/13/2003");
    EXPECT_EQ(host->focusWidget(), dateBox);

    form = open("12/13/2003");
    QTest::keyClick(focused(), Qt::Key_Left);
    // Return writes the current date the same way, and the written text reads back through
    // DateText::parse.
    QTest::keyClick(focused(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(dateBox->text(), "12/12/2003");
    EXPECT_EQ(DateText::parse(dateBox->text()), QDate(2003, 12, 12));
}

TEST_F(CalendarWindowTest, EscapeClosesWithoutWriting)
{
    for (const char* control : {"PDate(13)", "Combo1", "TextYear"}) {
        QPointer<CalendarForm> form = open("12/13/2003");
        QWidget* w = form->findChild<QWidget*>(control);
        w->setFocus();
        // Page Up first, so the form may hold a date other than the target's; Escape from each of
        // the three controls must close it and leave the target's text as it was.
        QTest::keyClick(w, Qt::Key_PageUp);
        QTest::keyClick(w, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(form.isNull()) << control;
        EXPECT_EQ(dateBox->text(), "12/13/2003") << control;
    }
}

TEST_F(CalendarWindowTest, OpensBelowItsBoxInsideTheScreen)
{
    CalendarForm* form = CalendarForm::OpenCalendar(host, dateBox, 600, 50, nullptr, nullptr);
    const QPoint origin = host->frameGeometry().topLeft();
    // The form is placed at the host frame's top-left plus the date box offset (40, 60), then
    // moved right by 50 / 15, which is 3 in integer division, and down by 40.
    EXPECT_EQ(form->pos(), QPoint(origin.x() + 40 + 50 / 15 + 0, origin.y() + 60 + 40));
    delete form;

    // With the host near the screen's bottom-right corner, the form is shifted so that its right
    // and bottom edges meet those of the available area.
    host->move(host->screen()->availableGeometry().bottomRight() - QPoint(50, 50));
    form = CalendarForm::OpenCalendar(host, dateBox, 600, 50, nullptr, nullptr);
    EXPECT_EQ(form->geometry().right(), host->screen()->availableGeometry().right());
    EXPECT_EQ(form->geometry().bottom(), host->screen()->availableGeometry().bottom());
}
