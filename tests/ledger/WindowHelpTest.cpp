#include "GeneralWindow.h"

#include "app/CommandRegistration.h"
#include "platform/Help.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "utilities/window/CopyFile.h"
#include "utilities/window/FixData.h"
#include "utilities/window/MassDeleteForm.h"
#include "utilities/window/MassEditForm.h"
#include "utilities/window/TableBrowseForm.h"
#include "utilities/window/UserDefinedCriterionForm.h"
#include "utilities/window/YearendForm.h"
#include "utilities/window/frmMassAppend.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

namespace {

// "name: context" for a window whose help context has no page of its own.
QString pageless(QWidget* shown, const QString& name)
{
    const int context = helpContextOf(shown);
    if (context > 0 && helpPageFor(context) != "index.html")
        return {};
    return QString("%1: %2").arg(name).arg(context);
}

// The test book's windows, and the help window that F1 opens over them.
class WindowHelpTest : public GeneralWindowTest {
protected:
    // The page the help window shows; empty while it is closed.
    static QString helpPageShown()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "HelpWindow" && w->isVisible())
                return w->findChild<QTextBrowser*>("HelpBrowser")->source().fileName();
        }
        return {};
    }

    static void closeHelp()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "HelpWindow")
                w->close();
        }
        settle();
    }

    // F1 on `control`, which has the focus in the window the user works in: the page the help then
    // shows.
    static QString pressF1(QWidget* control)
    {
        closeHelp();
        QApplication::setActiveWindow(control->window());
        control->setFocus();
        settle();
        if (QApplication::focusWidget() != control)
            return "no focus on " + control->objectName();
        QTest::keyClick(control, Qt::Key_F1);
        settle();
        return helpPageShown();
    }
};

} // namespace

// Every tab of every module window and every dialog of the utilities gives a help context, and
// F1 and the Help buttons find a page of its own for it, never the contents.
TEST_F(WindowHelpTest, EveryWindowAndTabHasAHelpPageOfItsOwn)
{
    seedEveryModule();
    QStringList missing;
    for (int module = 0; module <= 6; ++module) {
        main->RunModule(module);
        settle();
        QWidget* opened = main->moduleWindow(module);
        ASSERT_NE(opened, nullptr) << module;
        auto* tabs = opened->findChild<QTabWidget*>("SSTab1");
        ASSERT_NE(tabs, nullptr) << module;
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            settle();
            const QString found =
                pageless(tabs->currentWidget(), opened->objectName() + " " + tabs->tabText(i));
            if (!found.isEmpty())
                missing << found;
        }
    }
    auto* backup = new CopyFile(main);
    backup->OpenWindow("B");
    const std::pair<QWidget*, const char*> dialogs[] = {
        {backup, "backup"},
        {new FixData(main), "repair"},
        {new TableBrowseForm, "table browser"},
        {new frmMassAppend(main), "bulk append"},
        {new MassEditForm(main), "bulk edit"},
        {new MassDeleteForm(main), "bulk delete"},
        {new YearendForm(main), "year-end"},
        {new UserDefinedCriterionForm(main), "query builder"},
    };
    for (const auto& [dialog, name] : dialogs) {
        const QString found = pageless(dialog, name);
        if (!found.isEmpty())
            missing << found;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();

    // F1 on a box of a dialog opens the dialog's own page.
    QWidget* yearend = dialogs[6].first;
    yearend->show();
    settle();
    auto* folder = yearend->findChild<QLineEdit*>("txtDirectory");
    ASSERT_NE(folder, nullptr);
    yearend->activateWindow();
    folder->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), folder);
    QTest::keyClick(folder, Qt::Key_F1);
    settle();
    EXPECT_EQ(lastHelpContext(), 1017);
    EXPECT_EQ(helpPageFor(lastHelpContext()), "h1017.html");
    for (const auto& [dialog, name] : dialogs)
        dialog->close();
}

// F1 opens the page of the tab or dialog it is pressed in, wherever the focus stands there: the
// hidden box right after F3 brought a tab up, a box or a grid of the tab, a dialog over the window
// (the restore's file locator, the calculator), as the tab's or dialog's Help button does.
TEST_F(WindowHelpTest, F1OpensThePageOfTheTabOrDialogWhereverTheFocusIs)
{
    seedEveryModule();
    registerMenuCommands();
    main->RunModule(4);
    settle();
    QWidget* bank = main->moduleWindow(4);
    ASSERT_NE(bank, nullptr);
    auto* hideCursor = bank->findChild<QLineEdit*>("HideCursor");
    ASSERT_EQ(QApplication::focusWidget(), hideCursor);
    EXPECT_EQ(pressF1(hideCursor), "h1071.html") << "Bank Accounts";
    closeHelp();
    QApplication::setActiveWindow(main);
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    settle();
    ASSERT_EQ(bank->findChild<QTabWidget*>("SSTab1")->currentIndex(), 1);
    QWidget* afterF3 = QApplication::focusWidget();
    ASSERT_NE(afterF3, nullptr);
    QTest::keyClick(afterF3, Qt::Key_F1);
    settle();
    EXPECT_EQ(helpPageShown(), "h1072.html")
        << "F1 right after F3, on " << afterF3->objectName().toStdString();

    struct Case {
        const char* where;
        QWidget* control;
        const char* page;
    };
    auto* checks = bank->findChild<QAbstractItemView*>("dbgBank(0)");
    ASSERT_NE(checks, nullptr);
    const Case inWindows[] = {
        {"the outstanding checks", checks, "h1072.html"},
        {"the statement month", bank->findChild<QWidget*>("cboMonth"), "h1072.html"},
    };
    for (const Case& c : inWindows)
        EXPECT_EQ(pressF1(c.control), c.page) << c.where;
    // Clicked into, as a user reaches a grid.
    closeHelp();
    QApplication::setActiveWindow(main);
    hideCursor->setFocus();
    settle();
    QTest::mouseClick(checks->viewport(), Qt::LeftButton, {},
                      checks->visualRect(checks->model()->index(0, 0)).center());
    settle();
    ASSERT_EQ(QApplication::focusWidget(), checks);
    QTest::keyClick(checks, Qt::Key_F1);
    settle();
    EXPECT_EQ(helpPageShown(), "h1072.html") << "the outstanding checks, clicked";

    // The dialogs over the windows, on each of their controls.
    struct Dialog {
        const char* command;
        std::function<void()> open;
        QStringList controls;
        const char* page;
    };
    const Dialog dialogs[] = {
        {"the restore's locator",
         [this] { MenuCommands::run("CopyToHardDisk", main); },
         {"Text1", "File1", "Drive1", "Dir1", "OkayButton"},
         "h1001.html"},
        {"the calculator",
         [this] { main->menuCommand("Calculator")->trigger(); },
         {"frmCalculator"},
         "h1012.html"},
    };
    for (const Dialog& d : dialogs) {
        closeHelp();
        QApplication::setActiveWindow(main);
        settle();
        QStringList shown;
        const WindowTest::Modal opened = whileModal(d.open, [&](QWidget* dialog) {
            for (const QString& name : d.controls) {
                auto* control = dialog->objectName() == name ? dialog : dialog->findChild<QWidget*>(name);
                const QString page = control ? pressF1(control) : "missing";
                if (page != d.page)
                    shown << name + ": " + page;
            }
            closeHelp();
            dialog->close();
        });
        EXPECT_FALSE(opened.name.isEmpty()) << d.command;
        EXPECT_TRUE(shown.isEmpty()) << d.command << "\n" << shown.join("\n").toStdString();
    }
}
