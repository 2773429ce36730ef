#include "platform/Help.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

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

} // namespace

TEST_F(HelpTest, EveryContextNumberOpensATopicOfItsOwn)
{
    // Getting started, users, system information, calculator, the general ledger's six tabs, the
    // cost centers' five, the payables' four, the receivables' five, the payroll's four, the bank
    // window's three, loans, sort, and the utilities: backup, table browser, repair, bulk
    // append, edit and delete, year-end and the query builder.
    const int contexts[] = {1000, 1010, 1011, 1012, 1021, 1022, 1023, 1024, 1025, 1026, 1031, 1032,
                            1033, 1034, 1035, 1041, 1042, 1043, 1044, 1051, 1052, 1053, 1054, 1055,
                            1061, 1062, 1063, 1064, 1071, 1072, 1073, 1080, 1090, 1001, 1002, 1003,
                            1014, 1015, 1016, 1017, 22};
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
