#include "platform/Help.h"
#include "shell/CalendarForm.h"
#include "shell/MDIForm1.h"
#include "shell/SpecialChar.h"
#include "shell/frmCalculator.h"
#include "shell/frmPrintCheck.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>
#include <functional>

namespace {

using HelpTest = WindowTest;

QWidget* helpWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "HelpWindow")
            return w;
    }
    return nullptr;
}

// A key as a keyboard user presses it: on the control with the focus in the window in front, or
// on that window itself while none of its controls has the focus.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A dialog just shown takes the keys once the window system has made it the active window;
    // a user sees it come up before pressing a key.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog)) << dialog->objectName().toStdString();
    }
    QWidget* window = QApplication::activeWindow();
    ASSERT_NE(window, nullptr);
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

class HelpKeyTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        showMainWindow();
        UserLevel = 0;
        box = new QLineEdit(main);
        box->setGeometry(10, 200, 100, 20);
        box->show();
    }
    QLineEdit* box = nullptr;
};

} // namespace

TEST_F(HelpTest, EveryContextNumberOpensATopicOfItsOwn)
{
    // Getting started, users, system information, calculator, the general ledger's six tabs, the
    // cost centers' five, the payables' four, the receivables' five, the payroll's four, the bank
    // window's three, loans, sort, and the utilities: backup, table browser, repair, bulk
    // append, edit and delete, year-end and the query builder.
    const int contexts[] = {1000, 1010, 1011, 1012, 1021, 1022, 1023, 1024, 1025, 1026, 1031,
                            1032, 1033, 1034, 1035, 1041, 1042, 1043, 1044, 1051, 1052, 1053,
                            1054, 1055, 1061, 1062, 1063, 1064, 1071, 1072, 1073, 1080, 1090,
                            1001, 1002, 1003, 1014, 1015, 1016, 1017, 22};
    QSet<QString> titles;
    for (int context : contexts) {
        ShowHelp(context);
        ASSERT_NE(helpWindow(), nullptr);
        auto* browser = helpWindow()->findChild<QTextBrowser*>("HelpBrowser");
        EXPECT_EQ(browser->source().fileName(), QString("h%1.html").arg(context));
        const QString title = browser->document()->metaInformation(QTextDocument::DocumentTitle);
        EXPECT_FALSE(title.isEmpty()) << context;
        EXPECT_FALSE(titles.contains(title)) << context << " " << title.toStdString();
        titles << title;
    }
    ShowHelp(4711);
    EXPECT_EQ(helpWindow()->findChild<QTextBrowser*>("HelpBrowser")->source().fileName(), "index.html");
}

TEST_F(HelpTest, TheLedgerTopicExplainsEveryAccountCode)
{
    ShowHelp(1022);
    const QString text = helpWindow()->findChild<QTextBrowser*>("HelpBrowser")->toPlainText();
    for (const char* code : {"H\nHeading", "R\nRight column", "L\nLeft column", "S\nSubtotal", "T\nTotal",
                             "G\nGrand total", "X\nComputed line"})
        EXPECT_TRUE(text.contains(code)) << code;
}

TEST_F(HelpTest, SearchListsThePagesFoundAndSaysWhenThereAreNone)
{
    EXPECT_EQ(searchHelp("GRAND   total"), QStringList{"h1022.html"});
    EXPECT_TRUE(searchHelp("xylophone").isEmpty());

    ShowHelpSearch();
    QWidget* window = helpWindow();
    auto* find = window->findChild<QLineEdit*>("HelpFind");
    auto* found = window->findChild<QLabel*>("HelpFound");
    auto* results = window->findChild<QListWidget*>("HelpResults");
    QTest::keyClicks(find, "xylophone");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(found->text(), "No help page holds \"xylophone\".");
    EXPECT_TRUE(found->isVisibleTo(window));
    EXPECT_FALSE(results->isVisibleTo(window));

    find->clear();
    QTest::keyClicks(find, "password");
    QTest::keyClick(find, Qt::Key_Return);
    ASSERT_GE(results->count(), 2);
    EXPECT_TRUE(results->isVisibleTo(window));
    EXPECT_EQ(window->findChild<QTextBrowser*>("HelpBrowser")->source().fileName(),
              results->item(0)->data(Qt::UserRole).toString());
}

// F1 opens each dialog's own page, also in a dialog that keeps the keys itself with none of its
// controls focused: the calculator and the calendar by their menu keys and from a box, special
// characters, the check and the quick keys.
TEST_F(HelpKeyTest, FOneInEachDialogOpensItsPage)
{
    const struct {
        const char* name;
        std::function<void()> open;
        const char* page;
    } cases[] = {
        {"calculator by Ctrl+S", [] { pressKey(Qt::Key_S, Qt::ControlModifier); }, "h1012.html"},
        {"calculator from a box", [this] { frmCalculator::OpenForm(main, box, 0, 0)->exec(); }, "h1012.html"},
        {"calendar by Ctrl+L", [] { pressKey(Qt::Key_L, Qt::ControlModifier); }, "calendar.html"},
        {"calendar from a box", [this] { CalendarForm::OpenCalendar(main, box, 0, 0)->exec(); },
         "calendar.html"},
        {"special characters", [this] { SpecialChar::OpenSpecialChar(box)->exec(); }, "specialchar.html"},
        {"check", [this] { frmPrintCheck(main).exec(); }, "check.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowHelpContents();
        const Modal seen = whileModal(c.open, [&c](QWidget* dialog) {
            pressKey(Qt::Key_F1);
            EXPECT_EQ(lastHelpPage(), QString(c.page));
            dialog->close();
        });
        EXPECT_FALSE(seen.name.isEmpty());
    }

    pressKey(Qt::Key_F1, Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow()->objectName(), "QuickKeysForm");
    pressKey(Qt::Key_F1);
    EXPECT_EQ(lastHelpPage(), "quickkeys.html");
}

// The help opened from a modal dialog takes keys and closes while the dialog stays open, and the
// keys go back to the dialog; also when the help was already open behind the dialog, and when
// the dialog closes first.
TEST_F(HelpKeyTest, TheHelpOpenedFromADialogClosesWhileTheDialogStaysOpen)
{
    for (const bool alreadyOpen : {false, true}) {
        SCOPED_TRACE(alreadyOpen);
        if (alreadyOpen)
            ShowHelpContents();
        whileModal([] { pressKey(Qt::Key_S, Qt::ControlModifier); },
                   [](QWidget* calculator) {
                       // Through the window system, which gives no keys to a window that a
                       // modal dialog holds.
                       QTest::keyClick(calculator->windowHandle(), '1');
                       QTest::keyClick(calculator->windowHandle(), '2');
                       pressKey(Qt::Key_F1);
                       QApplication::processEvents();
                       const QPointer<QWidget> help = helpWindow();
                       ASSERT_TRUE(help && help->isVisible());
                       EXPECT_EQ(QApplication::activeWindow(), help.data());
                       QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
                       QApplication::processEvents();
                       EXPECT_TRUE(!help || !help->isVisible());
                       ASSERT_TRUE(calculator->isVisible());
                       EXPECT_EQ(QApplication::activeWindow(), calculator);
                       QTest::keyClick(calculator->windowHandle(), '+');
                       QTest::keyClick(calculator->windowHandle(), '3');
                       QTest::keyClick(calculator->windowHandle(), Qt::Key_Return);
                       EXPECT_EQ(calculator->findChild<QLabel*>("lblRegistry")->text(), "15.00");
                       calculator->close();
                   });
    }

    // The dialog closed first: the help stays open, and closes later.
    whileModal([] { pressKey(Qt::Key_S, Qt::ControlModifier); },
               [](QWidget* calculator) {
                   pressKey(Qt::Key_F1);
                   QApplication::processEvents();
                   QTest::keyClick(calculator->windowHandle(), Qt::Key_Escape);
               });
    settle();
    const QPointer<QWidget> help = helpWindow();
    ASSERT_TRUE(help && help->isVisible());
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(help.isNull());
}
