/*
 * Tests the check-printing dialog frmPrintCheck against a system database and a scripted report
 * renderer that records each run and its laid-out page instead of printing. The fixture sets the
 * ledger's next check number, turns on printing of the number, fills the letterhead fields and
 * installs the report script. Each test calls OpenCheck with a header, optional item rows, the
 * ledger numbering and a trial callback, then drives the dialog with clicks and keys. It then
 * reads back Tag ("True" only after a successful print), the Text1 boxes, the recorded report runs
 * and message boxes, and the System table's next number. Print is where the trial, the date and
 * the number are checked; the counter moves only after a check is printed.
 */
#include "shell/frmPrintCheck.h"
#include "journal/PrintedChecks.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class PrintCheckTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        general = generalPath();
        // 1001 is the number the dialog proposes first, which the expected values throughout rely
        // on.
        setLedgerSetting("Check Number", "1001");
        // With this setting at 1 the number appears on paper; the test that sets it to 0 expects a
        // single blank in the CheckNum formula instead.
        setLedgerSetting("Print Check Number", 1);
        // These fields produce the letterhead the tests expect: the street, city and state joined
        // by commas, then two spaces before the zip code.
        ASSERT_TRUE(SystemRs().update({{"Name", "St. Anne Parish"},
                                       {"Street", "12 Church Rd"},
                                       {"City", "Springfield"},
                                       {"State", "IL"},
                                       {"Zipcode", "62701"},
                                       {"Phone", "555-0100"}}));
        ReportScript::install();
    }
    void TearDown() override
    {
        ReportScript::clear();
        // Resetting the calendar opener matters because a test installs a lambda that captures its
        // local variables by reference.
        frmPrintCheck::setCalendarOpener({});
        WindowTest::TearDown();
    }

    template <typename T> static T* control(const frmPrintCheck& dlg, const char* name)
    {
        // A missing control records a failure that names it but returns null instead of aborting,
        // so the caller decides what happens next.
        T* c = dlg.findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    static QString labelText(const frmPrintCheck& dlg, const char* name)
    {
        QLabel* l = control<QLabel>(dlg, name);
        return l ? l->text() : QString();
    }
    static void click(const frmPrintCheck& dlg, const char* button)
    {
        QTest::mouseClick(control<QPushButton>(dlg, button), Qt::LeftButton);
    }
    // Alt+P where the keys are: the Print button is pressed as by its letter, down and up again.
    static void altP(const frmPrintCheck& dlg)
    {
        auto* print = control<QPushButton>(dlg, "cmdPrint");
        // The key goes to whichever widget has focus, so the dialog's Alt+P shortcut is reached
        // the way a user would reach it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        // The mnemonic presses the button and lets it up again later, so the wait is for the
        // button to come back up, which is when the Print handling has had its turn.
        EXPECT_TRUE(QTest::qWaitFor([print] { return !print->isDown(); }));
    }
    static void activate(frmPrintCheck& dlg)
    {
        dlg.show();
        // The dialog must be the active window for focus changes and key clicks to reach its
        // boxes.
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }

    // Numbering is read afresh from the general database on every call, so a counter() taken after
    // a print already sees the advanced number.
    PrintedChecks::Numbering counter() const { return PrintedChecks::ledgerNumbering(generalDb()); }

    QString general;
};

// The trial of the work a check pays, passed.
bool workPosts()
{
    // A trial that always passes, so Print is never held back by the work the check pays for.
    return true;
}

// The first value picks the layout: header type 1 is printed with Reports/check1.rpt, as the
// per-type test checks. "1001" equals the counter's next number.
const QVariantList JournalHeader{1, QDate(2024, 3, 5), 1234.25, "1001", "Roof repair"};

struct CheckCase {
    QVariantList header;
    QVector<QVariantList> items;
    // payee and number are the texts each check is expected to print under @CheckName and
    // @CheckNum.
    const char* payee;
    const char* number;
};

QVector<CheckCase> checkCases()
{
    // The second case passes its date, amount and number as strings or an int, and a payee with
    // quotes and braces that must print unchanged. The third passes the amount as Currency, with
    // three parallel item rows of captions, current amounts and year-to-date amounts.
    return {
        {JournalHeader, {}, "Roof repair", "1001"},
        {{2, "3/5/2024", "1,234.25", 1002, "O'Hara \"Supplies\" {Vendors.ID}", "12 Main St.",
          "Springfield, IL", QVariant()},
         {{"INV-7", "1,000.00", QVariant()}, {"INV-9", "234.25", QVariant()}, {"", "", QVariant()}},
         "O'Hara \"Supplies\" {Vendors.ID}",
         "1002"},
        {{3, QDate(2024, 3, 5), QVariant::fromValue(Currency::parse("1234.25").value()), "1003", "Ann Smith",
          "1 Elm St", "", ""},
         {{"Gross Pay", "Federal Tax", "Union Dues", "Net Pay", " "},
          {1500.0, 265.75, 0, 1234.25, 0},
          {15000.0, 2657.5, 120, QVariant(), 0}},
         "Ann Smith",
         "1003"},
    };
}

// Opens a case's check in the dialog and shows it, with no report run yet.
bool showCheck(frmPrintCheck& dlg, const CheckCase& c, const PrintedChecks::Numbering& numbering)
{
    // Clearing the recorded runs first makes runs()[0] this check's run.
    ReportScript::clear();
    // An OpenCheck error is reported as false without showing the dialog.
    if (!dlg.OpenCheck(c.header, c.items, numbering, workPosts))
        return false;
    dlg.show();
    return true;
}

} // namespace

TEST_F(PrintCheckTest, OpenCheckShowsTheCheckAsItWillPrint)
{
    frmPrintCheck dlg;
    EXPECT_EQ(dlg.windowTitle(), "Print Check");
    // Before OpenCheck, Tag already reads "False"; only a successful print sets it to "True".
    EXPECT_EQ(dlg.Tag(), "False");
    ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), workPosts));
    EXPECT_EQ(labelText(dlg, "Label1"), "St. Anne Parish");
    EXPECT_EQ(labelText(dlg, "Label2"), "12 Church Rd, Springfield, IL  62701");
    EXPECT_EQ(labelText(dlg, "Label3"), "Phone: 555-0100");
    // Box 0 holds the number, 1 the date, 2 the payee, 3 to 5 the address lines and 6 the
    // reference.
    EXPECT_EQ(dlg.Text1(0)->text(), "1001");
    EXPECT_EQ(dlg.Text1(1)->text(), "Mar 5, 2024");
    EXPECT_EQ(labelText(dlg, "lblCheckAmount"), "$1,234.25");
    EXPECT_EQ(labelText(dlg, "lblAmount"), "*** 1,234 dollars and 25 cents ***");
    EXPECT_EQ(dlg.Text1(2)->text(), "Roof repair");
    for (int i = 3; i <= 5; ++i)
        EXPECT_EQ(dlg.Text1(i)->text(), "") << i;
    const std::pair<const char*, const char*> captions[] = {
        {"Label4", "Check"},           {"Label7", "Pay"},      {"Label5", "Date"}, {"Label6", "Amount"},
        {"Label9", "TO THE ORDER OF"}, {"Label8", "Reference"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(labelText(dlg, name), caption) << name;
    EXPECT_EQ(control<QPushButton>(dlg, "cmdPrint")->text(), "&Print");
    EXPECT_EQ(control<QPushButton>(dlg, "cmdCancel")->text(), "&Cancel");

    dlg.show();
    // Visibility is checked after show(), since widgets of a hidden dialog never report as
    // visible. The reference box and its label show on the type 1 check, and box 6 is hidden on
    // the type 2 check below.
    EXPECT_TRUE(dlg.Text1(6)->isVisible());
    EXPECT_TRUE(control<QLabel>(dlg, "Label8")->isVisible());
    frmPrintCheck payables;
    ASSERT_TRUE(payables.OpenCheck(checkCases()[1].header, checkCases()[1].items, counter(), workPosts));
    payables.show();
    EXPECT_FALSE(payables.Text1(6)->isVisible());
    EXPECT_EQ(payables.Text1(3)->text(), "12 Main St.");
    EXPECT_EQ(payables.Text1(4)->text(), "Springfield, IL");
    EXPECT_EQ(payables.Text1(5)->text(), "");
}

TEST_F(PrintCheckTest, TheCallerShowsItModallyAndReadsTagAndCheckNumber)
{
    frmPrintCheck dlg;
    ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), workPosts));
    // The zero-delay timer runs once exec() has started its event loop, so the number is edited
    // and Print clicked while the dialog is modal.
    QTimer::singleShot(0, &dlg, [&dlg] {
        dlg.Text1(0)->setText("1005");
        click(dlg, "cmdPrint");
    });
    // Rejecting after five seconds makes exec() return even if Print never closes the dialog.
    QTimer::singleShot(5000, &dlg, [&dlg] { dlg.reject(); }); // never hang on a failure
    dlg.exec();
    EXPECT_EQ(dlg.Tag(), "True");
    EXPECT_EQ(dlg.Text1(0)->text(), "1005");
    ASSERT_EQ(ReportScript::runs().size(), 1);
    // Formula 0 carries the number as typed in the box, in single quotes, not the proposed 1001.
    EXPECT_EQ(ReportScript::runs()[0].job.formula(0).text(), "CheckNum= '1005'");
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(PrintCheckTest, EachCheckIsLaidOutWithItsFormulaValues)
{
    const QVector<CheckCase> cases = checkCases();
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        frmPrintCheck dlg;
        ASSERT_TRUE(showCheck(dlg, cases[type - 1], counter()));
        click(dlg, "cmdPrint");
        EXPECT_EQ(dlg.Tag(), "True");
        EXPECT_FALSE(dlg.isVisible());
        ASSERT_EQ(ReportScript::runs().size(), 1);
        const ReportRun& run = ReportScript::runs()[0];
        EXPECT_EQ(run.job.reportFileName(), path(QString("Reports/check%1.rpt").arg(type)));
        ASSERT_EQ(run.document.pages.size(), 1);
        const ReportPage& page = run.document.pages[0];
        EXPECT_EQ(page.textOf("letterhead.name"), "St. Anne Parish");
        EXPECT_EQ(page.textOf("letterhead.address"), "12 Church Rd, Springfield, IL  62701");
        EXPECT_EQ(page.textOf("@CheckNum"), cases[type - 1].number);
        EXPECT_EQ(page.textOf("@CheckDate"), "Mar 5, 2024");
        EXPECT_EQ(page.textOf("@CheckAmount"), "$1,234.25");
        EXPECT_EQ(page.textOf("@TextAmount"), "*** 1,234 dollars and 25 cents ***");
        EXPECT_EQ(page.textOf("@CheckName"), cases[type - 1].payee);
        if (type == 1) {
            // An empty reference still prints its "Reference: " caption, and formula 8 holds it in
            // double quotes.
            EXPECT_EQ(page.textOf("@Remarks"), "Reference: ");
            EXPECT_EQ(run.job.formula(8).text(), "Remarks= \"Reference: \"");
        } else if (type == 2) {
            EXPECT_EQ(page.textOf("@CheckAddress2"), "Springfield, IL");
            EXPECT_EQ(page.textsOf("@Invoice1"), QStringList({"INV-7"}));
            EXPECT_EQ(page.textOf("@Amount1"), "1,000.00");
            EXPECT_EQ(page.textOf("@Invoice2"), "INV-9");
            EXPECT_EQ(page.textOf("@Invoice3"), "");
            // The highest formula key differs by layout: 11 for type 2 and 19 for type 3.
            EXPECT_EQ(run.job.formulas().lastKey(), 11);
        } else {
            EXPECT_EQ(page.textOf("@Item0"), "Gross Pay");
            EXPECT_EQ(page.textOf("@Amount0"), "1,500.00");
            EXPECT_EQ(page.textOf("@YTD1"), "2,657.50");
            EXPECT_EQ(page.textOf("@Item2"), "Union Dues");
            // The zero current amount of Union Dues prints as an empty text, not as 0.00.
            EXPECT_EQ(page.textOf("@Amount2"), "");
            EXPECT_EQ(page.textOf("@YTD2"), "120.00");
            EXPECT_EQ(page.textOf("@YTD3"), "1,234.25");
            EXPECT_EQ(page.textOf("@Item4"), "");
            EXPECT_EQ(run.job.formulas().lastKey(), 19);
        }
    }
}

TEST_F(PrintCheckTest, EachCheckPrintsToAPdfFile)
{
    const QVector<CheckCase> cases = checkCases();
    for (int type = 1; type <= 3; ++type) {
        frmPrintCheck dlg;
        ASSERT_TRUE(dlg.OpenCheck(cases[type - 1].header, cases[type - 1].items, counter(), workPosts));
        const QString pdf = path(QString("check%1.pdf").arg(type));
        // Sending the report to a file lets the test check that a real PDF is written, by its %PDF
        // header.
        dlg.Report1().setDestination(ReportJob::Destination::File, pdf);
        dlg.show();
        click(dlg, "cmdPrint");
        EXPECT_EQ(dlg.Tag(), "True") << type;
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << type;
        EXPECT_TRUE(file.read(5).startsWith("%PDF")) << type;
    }
}

TEST_F(PrintCheckTest, AMissingReportFileIsShownAndTheDialogStaysOpen)
{
    // With the report file gone, Print must show one OK-only message box with the native path and
    // leave the dialog open with Tag "False".
    ASSERT_TRUE(QFile::remove(path("Reports/check1.rpt")));
    frmPrintCheck dlg;
    ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), workPosts));
    dlg.show();
    click(dlg, "cmdPrint");
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    const MessageBoxCall& call = MessageBoxScript::calls()[0];
    EXPECT_EQ(call.text, "The report file '" + QDir::toNativeSeparators(path("Reports/check1.rpt"))
                             + "' cannot be found.");
    EXPECT_EQ(call.buttons, vbOKOnly);
    EXPECT_EQ(call.title, "");
    EXPECT_EQ(dlg.Tag(), "False");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    // The number taken for the check that did not come out is proposed again.
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"1001"});
}

// Cancel and Esc both keep the number in box 0, while closing by the window's close clears it; no
// exit runs a report.
TEST_F(PrintCheckTest, CancelEscAndTheCloseBoxLeaveTagFalse)
{
    frmPrintCheck cancelled;
    ASSERT_TRUE(cancelled.OpenCheck(JournalHeader, {}, counter(), workPosts));
    cancelled.show();
    click(cancelled, "cmdCancel");
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_EQ(cancelled.Tag(), "False");

    frmPrintCheck escaped;
    ASSERT_TRUE(escaped.OpenCheck(JournalHeader, {}, counter(), workPosts));
    activate(escaped);
    escaped.Text1(2)->setFocus();
    QTest::keyClick(escaped.Text1(2), Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(escaped.Tag(), "False");
    EXPECT_EQ(escaped.Text1(0)->text(), "1001");

    frmPrintCheck closed;
    ASSERT_TRUE(closed.OpenCheck(JournalHeader, {}, counter(), workPosts));
    closed.show();
    closed.close();
    EXPECT_EQ(closed.Tag(), "False");
    EXPECT_EQ(closed.Text1(0)->text(), "");
    EXPECT_TRUE(ReportScript::runs().isEmpty());
}

TEST_F(PrintCheckTest, KeysWalkTheBoxesAndTheFirstKeyReplaces)
{
    frmPrintCheck dlg;
    ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), workPosts));
    activate(dlg);
    dlg.Text1(0)->setFocus();
    for (int i = 1; i <= 5; ++i) {
        // Odd steps press Down and even steps press Return, so both keys move focus to the next
        // box; from box 5, Down reaches Print without pressing it.
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Down : Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dlg.Text1(i)) << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(dlg, "cmdPrint"));
    EXPECT_TRUE(dlg.isVisible()); // Enter never printed on the way
    dlg.Text1(6)->setFocus();
    // Return in the reference box moves focus to Print rather than printing.
    QTest::keyClick(dlg.Text1(6), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(dlg, "cmdPrint"));
    dlg.Text1(1)->setFocus();
    QTest::keyClick(dlg.Text1(1), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), dlg.Text1(0));
    // Up in the first box has nowhere to go and leaves focus there.
    QTest::keyClick(dlg.Text1(0), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), dlg.Text1(0));

    // Entering a box selects its whole text, so the first key replaces it, upper-cased.
    dlg.Text1(2)->setFocus();
    EXPECT_EQ(dlg.Text1(2)->selectedText(), "Roof repair");
    QTest::keyClicks(dlg.Text1(2), "new payee");
    EXPECT_EQ(dlg.Text1(2)->text(), "New payee");
    dlg.Text1(2)->setCursorPosition(0);
    // Here the single "a" typed at position 0 leaves the box holding only "A", capitalised like
    // the first key above, while typing at the end of box 3 below appends " st" unchanged.
    QTest::keyClicks(dlg.Text1(2), "a");
    EXPECT_EQ(dlg.Text1(2)->text(), "A");
    dlg.Text1(3)->setText("12 Main");
    dlg.Text1(3)->setCursorPosition(7);
    QTest::keyClicks(dlg.Text1(3), " st");
    EXPECT_EQ(dlg.Text1(3)->text(), "12 Main st");
    EXPECT_TRUE(ReportScript::runs().isEmpty());
}

// The calendar opens on the date box by its button, F2 and a double-click. A day it picks other
// than the check's is refused at Print; the check's own day prints in the check's form.
TEST_F(PrintCheckTest, TheCalendarOpensOnTheDateBoxAndTheChecksDateStands)
{
    QVector<std::tuple<QWidget*, QLineEdit*, int, int>> calls;
    QString picked = "4/1/2024";
    // The injected opener records its arguments and writes the picked date into the box, standing
    // in for a real calendar.
    frmPrintCheck::setCalendarOpener([&calls, &picked](QWidget* parent, QLineEdit* txt, int y, int x) {
        calls.append({parent, txt, y, x});
        txt->setText(picked);
    });
    frmPrintCheck dlg;
    ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), workPosts));
    activate(dlg);
    click(dlg, "Btn");
    dlg.Text1(1)->setFocus();
    QTest::keyClick(dlg.Text1(1), Qt::Key_F2);
    QTest::mouseDClick(dlg.Text1(1), Qt::LeftButton);
    // F2 on the payee box must not open the calendar, so three calls come from the button, F2 and
    // the double-click on the date box.
    QTest::keyClick(dlg.Text1(2), Qt::Key_F2); // not the date box
    ASSERT_EQ(calls.size(), 3);
    for (const auto& c : calls)
        EXPECT_EQ(c, std::make_tuple(static_cast<QWidget*>(&dlg), dlg.Text1(1), 680, 50));
    click(dlg, "cmdPrint");
    // April 1 differs from the check's day, so Print refuses and the date box goes back to the
    // check's date.
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    EXPECT_EQ(dlg.Text1(1)->text(), "Mar 5, 2024");

    picked = "3/5/2024";
    click(dlg, "Btn");
    click(dlg, "cmdPrint");
    ASSERT_EQ(ReportScript::runs().size(), 1);
    // The same day picked as "3/5/2024" is accepted and printed in the check's own form.
    EXPECT_EQ(ReportScript::runs()[0].job.formula(2).text(), "CheckDate= 'Mar 5, 2024'");
}

// The check is dated as its payment is posted. A date typed over it, by keys, then Alt+P: the
// same day in any form prints in the check's form; another day, or what is no date, is refused in
// words before anything prints, the box showing the check's date again with the keys in it, and
// the check prints as dated once Print is pressed again. The check kept for the posting carries
// the check's date.
TEST_F(PrintCheckTest, ADateTypedInTheDialogIsTheChecksOrIsRefused)
{
    setLedgerSetting("Bank", "1010");
    // The expected string is what messages() records for the refusal, with the box title after " |
    // ".
    const QString refusal = "The check is dated Mar 5, 2024, the date its payment is posted on. To date it "
                            "otherwise, change that date in the window it is printed from. Nothing was "
                            "printed. | Print Check";
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"3/5/2024", false}, {"2024-03-05", false}, {"12/20/2025", true},
                 {"3/6/2024", true},  {"2/30/2024", true},   {"soon", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ReportScript::clear();
        MessageBoxScript::clear();
        // The number the counter would propose before the dialog opens; a refusal must leave it
        // unused.
        const QString next = counter().propose({}).value().number;
        frmPrintCheck dlg;
        ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), workPosts));
        activate(dlg);
        dlg.Text1(1)->setFocus();
        // Selecting all first makes the typed keys replace the shown date.
        dlg.Text1(1)->selectAll();
        QTest::keyClicks(dlg.Text1(1), c.typed);
        altP(dlg);
        if (c.refused) {
            EXPECT_EQ(messages(), QStringList{refusal});
            EXPECT_TRUE(ReportScript::runs().isEmpty());
            EXPECT_EQ(dlg.Tag(), "False");
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.Text1(1)->text(), "Mar 5, 2024");
            EXPECT_EQ(QApplication::focusWidget(), dlg.Text1(1));
            EXPECT_EQ(dlg.Text1(1)->selectedText(), "Mar 5, 2024");
            EXPECT_EQ(counter().propose({}).value().number, next);
            // A second Alt+P prints the check as dated, because the box now holds the check's date
            // again.
            altP(dlg);
        }
        EXPECT_EQ(dlg.Tag(), "True");
        ASSERT_EQ(ReportScript::runs().size(), 1);
        EXPECT_EQ(ReportScript::runs()[0].job.formula(2).text(), "CheckDate= 'Mar 5, 2024'");
        // The kept record is found by the bank setting 1010 and the printed number, and its date
        // must be the check's date whatever was typed.
        const auto kept = PrintedChecks::find(PrintedChecks::fileOf(general), "1010", dlg.Text1(0)->text());
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->date, QDate(2024, 3, 5));
    }
}

// Every Print runs the trial of the work the check pays, as the caller ran it before the dialog
// opened: while it refuses (it says why itself), nothing prints, the number stays unused and the
// dialog stays open; once it passes, the check prints.
TEST_F(PrintCheckTest, EveryPrintRunsTheTrialOfTheWorkFirst)
{
    int trials = 0;
    bool posts = false;
    frmPrintCheck dlg;
    // The callback counts how many times it runs and passes only once posts is true; OpenCheck
    // itself must not run it.
    ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), [&trials, &posts] {
        ++trials;
        return posts;
    }));
    EXPECT_EQ(trials, 0);
    activate(dlg);
    for (int press = 1; press <= 2; ++press) {
        click(dlg, "cmdPrint");
        EXPECT_EQ(trials, press);
        EXPECT_TRUE(ReportScript::runs().isEmpty());
        EXPECT_EQ(dlg.Tag(), "False");
        EXPECT_TRUE(dlg.isVisible());
        // While the trial refuses, 1001 is still free: asking for it proposes 1001 again.
        EXPECT_EQ(counter().propose("1001").value().number, "1001");
    }
    posts = true;
    click(dlg, "cmdPrint");
    EXPECT_EQ(trials, 3);
    EXPECT_EQ(dlg.Tag(), "True");
    EXPECT_EQ(ReportScript::runs().size(), 1);
    // After the print, 1001 is used, so asking for it proposes 1002.
    EXPECT_EQ(counter().propose("1001").value().number, "1002");
}

TEST_F(PrintCheckTest, MissingCheckNumberAndNameShowEmptyBoxes)
{
    ASSERT_TRUE(SystemRs().update({{"Name", QVariant()}, {"Street", QVariant()}, {"City", QVariant()}}));
    setLedgerSetting("Check Number", QVariant());
    frmPrintCheck dlg;
    // A null number and payee leave both boxes empty instead of showing any placeholder text.
    ASSERT_TRUE(dlg.OpenCheck({1, QDate(2024, 3, 5), 10, QVariant(), QVariant()}, {}, counter(), workPosts));
    EXPECT_EQ(dlg.Text1(0)->text(), "");
    EXPECT_EQ(dlg.Text1(2)->text(), "");
    EXPECT_EQ(labelText(dlg, "Label1"), "");
    // With name, street and city null, the address keeps only the state and zip code.
    EXPECT_EQ(labelText(dlg, "Label2"), "IL  62701");
    dlg.show();
    click(dlg, "cmdPrint");
    EXPECT_EQ(dlg.Tag(), "True");
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(ReportScript::runs()[0].job.formula(0).text(), "CheckNum= ''");
    // no name on paper: the address stands first
    EXPECT_EQ(ReportScript::runs()[0].document.pages[0].textOf("letterhead.name"), std::nullopt);
    EXPECT_EQ(ReportScript::runs()[0].document.pages[0].textOf("letterhead.address"), "IL  62701");
}

// A letterhead line with nothing to say is left out of the printed check: no bare "Phone:"
// without a phone number, and the phone moves up under the name without an address.
TEST_F(PrintCheckTest, TheLetterheadLeavesOutAnEmptyLine)
{
    const QString address = "12 Church Rd, Springfield, IL  62701";
    const struct {
        QVariant phone;
        bool address;
        QStringList lines;
    } cases[] = {
        {QVariant(), true, {"St. Anne Parish", address}},
        {"  ", true, {"St. Anne Parish", address}},
        {"555-0100", false, {"St. Anne Parish", "Phone: 555-0100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(" / ").toStdString());
        const QVariant none;
        ASSERT_TRUE(SystemRs().update({{"Phone", c.phone},
                                       {"Street", c.address ? QVariant("12 Church Rd") : none},
                                       {"City", c.address ? QVariant("Springfield") : none},
                                       {"State", c.address ? QVariant("IL") : none},
                                       {"Zipcode", c.address ? QVariant("62701") : none}}));
        ReportScript::clear();
        frmPrintCheck dlg;
        ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), workPosts));
        if (c.phone.toString().trimmed().isEmpty()) {
            EXPECT_EQ(labelText(dlg, "Label3"), "");
        }
        dlg.show();
        click(dlg, "cmdPrint");
        ASSERT_EQ(ReportScript::runs().size(), 1);
        const ReportPage& page = ReportScript::runs()[0].document.pages[0];
        QStringList lines;
        QVector<QRectF> rects;
        for (const PlacedText& t : page.texts) {
            if (t.source.startsWith("letterhead.")) {
                lines << t.text;
                rects << t.rect;
            }
        }
        EXPECT_EQ(lines, c.lines);
        // one line right under the other, with no gap where a line was left out
        for (int i = 1; i < rects.size(); ++i)
            EXPECT_DOUBLE_EQ(rects[i].top(), rects[i - 1].bottom()) << i;
    }
}

// A church street and city of nearly their 40 characters: the dialog shows the letterhead's
// address whole, in lines of the letterhead's width clear of the controls around it, and each of
// the three checks prints every line of its letterhead whole, in the check's own size, one under
// the other and above the "Pay" line.
TEST_F(PrintCheckTest, ALongLetterheadPrintsWhole)
{
    ASSERT_TRUE(SystemRs().update({{"Street", "1234 North Saint Bartholomew Boulevard"},
                                   {"City", "Saint Bartholomew-by-the-Lake Township"},
                                   {"State", "MA"},
                                   {"Zipcode", "12345-6789"}}));
    const QString address =
        "1234 North Saint Bartholomew Boulevard, Saint Bartholomew-by-the-Lake Township, MA  12345-6789";
    QImage device(1, 1, QImage::Format_RGB32);
    // A 1200 dots-per-inch image stands as the device text is fitted for: 1200 / 0.0254 gives
    // about 47244 dots per meter.
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    const QVector<CheckCase> cases = checkCases();
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        frmPrintCheck dlg;
        ASSERT_TRUE(showCheck(dlg, cases[type - 1], counter()));

        const QLabel* shown = control<QLabel>(dlg, "Label2");
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text(), address);
        EXPECT_TRUE(shown->wordWrap());
        // The wrapped address's bounding box, within the label's contents rectangle, must fit
        // inside it, so the dialog shows the address whole.
        const QRect needed = shown->fontMetrics().boundingRect(
            shown->contentsRect(), int(shown->alignment()) | Qt::TextWordWrap, address);
        EXPECT_TRUE(shown->contentsRect().contains(needed));
        const QRect place(shown->mapTo(&dlg, QPoint(0, 0)), shown->size());
        for (const QWidget* other : dlg.findChildren<QWidget*>()) {
            // Every visible control other than the label and its ancestors must lie clear of the
            // label's rectangle.
            if (other->isVisible() && other != shown && !other->isAncestorOf(shown)) {
                EXPECT_FALSE(place.intersects(QRect(other->mapTo(&dlg, QPoint(0, 0)), other->size())))
                    << other->objectName().toStdString();
            }
        }

        click(dlg, "cmdPrint");
        ASSERT_EQ(ReportScript::runs().size(), 1);
        const ReportPage& page = ReportScript::runs()[0].document.pages[0];
        double pay = 0;
        for (const PlacedText& t : page.texts) {
            if (t.source == "text" && t.text == "Pay")
                pay = t.rect.top();
        }
        ASSERT_GT(pay, 0);
        QStringList printed;
        QVector<QRectF> rects;
        for (const PlacedText& t : page.texts) {
            if (!t.source.startsWith("letterhead."))
                continue;
            const DrawnText drawn = fitReportText(t, device);
            // Fitting must keep the point size the layout gave, so a long line is wrapped, never
            // shrunk.
            EXPECT_EQ(drawn.font.pointSizeF(), t.size);
            QStringList lines;
            for (const DrawnText::Line& l : drawn.lines)
                lines << l.text;
            printed << lines.join(' ');
            rects << t.rect;
            for (const PlacedText& other : page.texts) {
                if (!other.source.startsWith("letterhead.") && !other.text.isEmpty()) {
                    EXPECT_FALSE(t.rect.intersects(other.rect)) << other.source.toStdString();
                }
            }
        }
        EXPECT_EQ(printed, (QStringList{"St. Anne Parish", address, "Phone: 555-0100"}));
        for (int i = 1; i < rects.size(); ++i)
            EXPECT_DOUBLE_EQ(rects[i].top(), rects[i - 1].bottom()) << i;
        // The last letterhead line must end at or above the top of the "Pay" caption.
        EXPECT_LE(rects.last().bottom(), pay);
    }
}

TEST_F(PrintCheckTest, WithoutPrintCheckNumberTheNumberIsBlankOnPaperButReturned)
{
    // With printing of the number turned off, the paper gets a single blank while box 0 still
    // holds 1001 for the caller.
    execOn(general, "UPDATE [System] SET [Print Check Number] = 0");
    frmPrintCheck dlg;
    ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), workPosts));
    dlg.show();
    click(dlg, "cmdPrint");
    EXPECT_EQ(dlg.Text1(0)->text(), "1001");
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(ReportScript::runs()[0].job.formula(0).text(), "CheckNum= ' '");
}

// The dialog numbers every check from its counter: a number the bank's lines carry is not
// printed and the next free one is offered; a printed check moves the counter past it at once, a
// cancelled one moves nothing.
TEST_F(PrintCheckTest, ACheckIsNumberedFromItsCounter)
{
    setLedgerSetting("Bank", "1010");
    // 1001 is recorded as already used on bank account 1010, so the dialog proposes 1002.
    check("2024-03-01", "1010", "20", "1001");
    frmPrintCheck dlg;
    ASSERT_TRUE(dlg.OpenCheck(JournalHeader, {}, counter(), workPosts));
    EXPECT_EQ(dlg.Text1(0)->text(), "1002"); // 1001 is on the bank already
    dlg.Text1(0)->setText("1001");
    dlg.show();
    click(dlg, "cmdPrint");
    EXPECT_EQ(MessageBoxScript::calls().value(0).text,
              "Check number 1001 has already been used on bank account 1010.\n"
              "The check is not printed. Check number 1002 is proposed instead.");
    // Refusing a used number replaces it with the next free one, so the second Print goes through
    // with 1002.
    EXPECT_EQ(dlg.Text1(0)->text(), "1002");
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    click(dlg, "cmdPrint");
    EXPECT_EQ(dlg.Tag(), "True");
    // Printing 1002 moves the stored next number to 1003 at once.
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"1003"});

    frmPrintCheck cancelled;
    ASSERT_TRUE(cancelled.OpenCheck(JournalHeader, {}, counter(), workPosts));
    EXPECT_EQ(cancelled.Text1(0)->text(), "1003");
    cancelled.show();
    click(cancelled, "cmdCancel");
    // A cancelled check leaves the stored next number at 1003.
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"1003"});
}

TEST_F(PrintCheckTest, OpenCheckHandsErrorsToTheCaller)
{
    // The numbering is taken before the System row and the file are removed, so the errors come
    // from OpenCheck and not from counter().
    const PrintedChecks::Numbering ledger = counter(); // taken while the file is there
    execOn(general, "DELETE FROM [System]");
    frmPrintCheck noRow;
    auto r = noRow.OpenCheck(JournalHeader, {}, ledger, workPosts);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "No current record.");

    ASSERT_TRUE(QFile::remove(general));
    frmPrintCheck noFile;
    auto missing = noFile.OpenCheck(JournalHeader, {}, ledger, workPosts);
    ASSERT_FALSE(missing);
    // A missing database file is reported with a message that names General.mdb.
    EXPECT_TRUE(missing.error().message().contains("General.mdb"));
}
