#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleTab.h"
#include "shell/ModuleWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVector>

// A menu of the main window opened with the mouse and closed again while a figure or a text is
// being typed into a box: the box keeps the keys with its text, caret and selection as they
// were, so that the next key goes on from there. The same with the module windows maximised,
// tiled and cascaded, in every module window.

namespace {

class MenuClickTest : public EveryModuleDesktopTest {
protected:
    // A click on the main menu's entry `caption`, and the menu it opens as it shows.
    void clickMenu(const QString& caption, bool opens)
    {
        QMenuBar* bar = main->menuBar();
        QAction* entry = nullptr;
        for (QAction* a : bar->actions()) {
            if (a->text().remove('&') == caption)
                entry = a;
        }
        ASSERT_NE(entry, nullptr) << caption.toStdString();
        input.click(bar, bar->actionGeometry(entry).center());
        ASSERT_TRUE(RealDisplay::waitUntil([&] {
            return (qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr) == opens;
        })) << (opens ? "The menu did not open." : "The menu did not close.");
        input.settle();
    }
};

} // namespace

TEST_F(MenuClickTest, AMenuOpenedAndClosedByTheMouseChangesNothingInTheBox)
{
    struct Case {
        const char* where;
        int module;
        int tab;
        QVector<int> keys; // from the hidden box
        const char* box;
        const char* typed;
        const char* next;
    };
    const Case cases[] = {
        {"ledger Journal, Date", 0, 0, {Qt::Key_F4}, "txtJournal(1)", "12/1", "0/2025"},
        {"ledger Journal, Remarks", 0, 0, {Qt::Key_F4, Qt::Key_Tab}, "txtJournal(2)", "Roof", " repair"},
        {"ledger Journal, Debit",
         0,
         0,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_5, Qt::Key_Return},
         "txtJournal(3)",
         "35",
         "7"},
        {"cost centers, Funds Transfer amount",
         1,
         3,
         {Qt::Key_Down, Qt::Key_Down},
         "txtTransfer(3)",
         "25",
         "0"},
        {"cost centers, a center's Name", 1, 0, {Qt::Key_F4, Qt::Key_Tab}, "txtCostCent(1)", "Choi", "r"},
        {"payables Invoice, Number",
         2,
         1,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Tab},
         "txtInvoice(1)",
         "B-7",
         "8"},
    };
    const char* arrangements[] = {"maximised", "tiled", "cascaded"};
    for (const char* arrangement : arrangements) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1, %2").arg(c.where, arrangement).toStdString());
            ModuleWindow* other = openModule(c.module == 2 ? 0 : 2);
            ASSERT_NE(other, nullptr);
            ModuleWindow* window = openModule(c.module);
            ASSERT_NE(window, nullptr);
            const QString arranged = arrangement;
            if (arranged == "maximised")
                subWindowOf(window)->showMaximized();
            else if (arranged == "tiled")
                main->mdiArea()->tileSubWindows();
            else
                main->mdiArea()->cascadeSubWindows();
            main->mdiArea()->setActiveSubWindow(subWindowOf(window));
            QLineEdit* box = typeInto(window, c.tab, c.keys, c.box, c.typed);
            ASSERT_NE(box, nullptr);
            const int shown = int(shownMessages().size());

            clickMenu("Window", true);
            clickMenu("Window", false);
            EXPECT_EQ(QApplication::focusWidget(), box) << focusName().toStdString();
            input.type(c.next);
            EXPECT_EQ(box->text(), QString(c.typed) + c.next);
            EXPECT_EQ(shownMessages().mid(shown), QStringList());
            closeEveryWindow();
        }
    }
}
