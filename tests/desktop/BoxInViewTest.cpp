#include "support/ui/DesktopTest.h"

#include "platform/OpenList.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QVector>

// Module windows tiled by Window > Tile, each smaller than its tabs: the box that takes the keys is
// scrolled into view whichever key moves them there, Enter and Down as well as Tab; a list box is
// in view with its list dropped at it.

namespace {

class BoxInViewTest : public EveryModuleDesktopTest {
protected:
    // Whether the whole of the control that has the keys shows in its window: a list box whose
    // list is dropped, its list dropped at the box.
    static bool focusInView()
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* list = QApplication::activePopupWidget();
        if (list)
            focus = OpenList::owner(list);
        QWidget* up = focus;
        while (up && !qobject_cast<QScrollArea*>(up))
            up = up->parentWidget();
        auto* scroll = qobject_cast<QScrollArea*>(up);
        if (!focus || !scroll)
            return false;
        const QRect shown(focus->mapTo(scroll->viewport(), QPoint(0, 0)), focus->size());
        const QRect box(focus->mapToGlobal(QPoint(0, 0)), focus->size());
        const bool listAtBox = !list || list->geometry().adjusted(0, -2, 0, 2).intersects(box);
        return scroll->viewport()->rect().contains(shown) && listAtBox;
    }
};

} // namespace

TEST_F(BoxInViewTest, TheBoxThatTakesTheKeysIsScrolledIntoView)
{
    for (int module : {0, 3, 4, 5, 6, 1, 2})
        ASSERT_NE(openModule(module), nullptr) << module;
    input.key(Qt::Key_W, Qt::AltModifier);
    input.key(Qt::Key_T);
    input.settle();
    auto* centers = qobject_cast<ModuleWindow*>(main->moduleWindow(1));
    auto* payables = qobject_cast<ModuleWindow*>(main->moduleWindow(2));
    auto* ledger = qobject_cast<ModuleWindow*>(main->moduleWindow(0));
    ASSERT_TRUE(centers && payables && ledger);
    ASSERT_LT(subWindowOf(payables)->height(), payables->sizeHint().height())
        << "The windows were not tiled.";

    struct Step {
        QVector<int> keys; // 0: type `typed`
        const char* typed;
        const char* box;
    };
    struct Case {
        const char* where;
        ModuleWindow* window;
        int tab;
        QVector<Step> steps;
    };
    const Case cases[] = {
        {"payables Invoice, by Enter",
         payables,
         1,
         {{{Qt::Key_F4, Qt::Key_Return}, "", "dbcInvoice(0)"},
          {{0, Qt::Key_Return}, "B", "txtInvoice(1)"},
          {{0, Qt::Key_Return}, "X-1", "txtInvoice(2)"},
          {{Qt::Key_Return}, "", "txtInvoice(3)"},
          {{0, Qt::Key_Return}, "100", "txtInvoice(5)"},
          {{Qt::Key_Return}, "", "dbcInvoice(1)"}}},
        {"ledger Journal, by Enter",
         ledger,
         0,
         {{{Qt::Key_F4, Qt::Key_Return, Qt::Key_Return}, "", "DBCombo1(1)"}}},
        {"cost centers Funds Transfer, by Down",
         centers,
         3,
         {{{Qt::Key_Down}, "", "txtTransfer(2)"}, {{Qt::Key_Down}, "", "txtTransfer(3)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        clickTitleBar(c.window);
        input.settle();
        pressFromTab(c.window, c.tab, {});
        for (const Step& step : c.steps) {
            for (int key : step.keys) {
                if (key)
                    input.key(key);
                else
                    input.type(step.typed);
            }
            const bool dropped = QApplication::activePopupWidget() != nullptr;
            EXPECT_TRUE(focusInView()) << step.box;
            if (dropped)
                input.key(Qt::Key_Escape);
            ASSERT_EQ(focusName(), step.box);
        }
    }
    closeEveryWindow();
}
