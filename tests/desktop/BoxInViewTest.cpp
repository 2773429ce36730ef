#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QScrollArea>
#include <QVector>

// Module windows tiled by Window > Tile, each smaller than its tabs: the box that takes the keys is
// scrolled into view whichever key moves them there, Enter and Down as well as Tab.

namespace {

class BoxInViewTest : public EveryModuleDesktopTest {
protected:
    // Whether the whole of the control that has the keys shows in its window.
    static bool focusInView()
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* up = focus;
        while (up && !qobject_cast<QScrollArea*>(up))
            up = up->parentWidget();
        auto* scroll = qobject_cast<QScrollArea*>(up);
        if (!focus || !scroll)
            return false;
        const QRect shown(focus->mapTo(scroll->viewport(), QPoint(0, 0)), focus->size());
        return scroll->viewport()->rect().contains(shown);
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
    ASSERT_TRUE(centers && payables);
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
          {{Qt::Key_Return}, "", "txtInvoice(3)"}}},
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
            if (QApplication::activePopupWidget())
                input.key(Qt::Key_Escape);
            ASSERT_EQ(focusName(), step.box);
            EXPECT_TRUE(focusInView()) << step.box;
        }
    }
    closeEveryWindow();
}
