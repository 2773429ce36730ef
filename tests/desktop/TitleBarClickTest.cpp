#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QVector>

// A click on a module window's title bar, the windows tiled: the keys go back to the control
// that had them, as it was left. A click on the window already in use changes nothing: the next
// key typed goes on from the caret, no list drops, no rule of the control runs.

namespace {

class TitleBarClickTest : public EveryModuleDesktopTest {};

} // namespace

TEST_F(TitleBarClickTest, TheControlInUseIsLeftAsItWas)
{
    struct Case {
        const char* where;
        int module;
        int tab;
        QVector<int> keys; // from the hidden box
        const char* control;
        // Typed into the box before the click (replacing what it proposes), and after it.
        const char* typed;
        const char* next;
    };
    const Case cases[] = {
        {"ledger Journal, Date box", 0, 0, {Qt::Key_F4}, "txtJournal(1)", "12/1/202", "5"},
        {"ledger Journal, Account list", 0, 0, {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape}, "", "", ""},
        {"payables Invoice, Number box",
         2,
         1,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Tab},
         "txtInvoice(1)",
         "B-7",
         "8"},
    };
    for (const Case& c : cases) {
        for (const bool otherFirst : {false, true}) {
            SCOPED_TRACE(QString("%1, %2").arg(c.where, otherFirst ? "the other window's title bar first"
                                                                   : "its own title bar")
                             .toStdString());
            const int other = c.module == 0 ? 2 : 0;
            ModuleWindow* window = openModule(c.module);
            ASSERT_NE(window, nullptr);
            ModuleWindow* otherWindow = openModule(other);
            ASSERT_NE(otherWindow, nullptr);
            main->mdiArea()->tileSubWindows();
            main->mdiArea()->setActiveSubWindow(subWindowOf(window));
            window->tabControl()->setCurrentIndex(c.tab);
            input.settle();
            window->focusHideCursor();
            for (int key : c.keys)
                input.key(key);
            QWidget* had = QApplication::focusWidget();
            ASSERT_NE(had, nullptr);
            if (*c.control) {
                ASSERT_EQ(had->objectName(), c.control) << focusName().toStdString();
            }
            QLineEdit* box = focusedBox();
            input.type(c.typed);
            const QString text = box ? box->text() : QString();
            if (box) {
                ASSERT_TRUE(text.endsWith(c.typed)) << text.toStdString();
            }
            const int shown = int(shownMessages().size());

            if (otherFirst)
                clickTitleBar(otherWindow);
            clickTitleBar(window);
            EXPECT_EQ(main->mdiArea()->activeSubWindow(), subWindowOf(window));
            EXPECT_EQ(QApplication::focusWidget(), had) << focusName().toStdString();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            input.type(c.next);
            if (box) {
                EXPECT_EQ(box->text(), text + c.next);
            }
            // Moving on from the box runs its rules as for any box left.
            input.key(Qt::Key_Tab);
            EXPECT_EQ(shownMessages().mid(shown), QStringList()) << focusName().toStdString();
            closeEveryWindow();
        }
    }
}
