#include "GeneralWindow.h"

#include "platform/ControlBuilders.h"
#include "shell/MDIForm1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>

namespace {

class CascadeFitTest : public GeneralWindowTest {
protected:
    // Shows each tab of the window in `sub` in turn and hands each box in view to `seen`: every
    // text box and drop-down, the field of a drop-down going with it.
    static void eachBoxInView(QMdiSubWindow* sub, const std::function<void(QWidget*, const QString&)>& seen)
    {
        auto* tabs = sub->widget()->findChild<QTabWidget*>("SSTab1");
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            settle();
            for (QWidget* w : tabs->widget(i)->findChildren<QWidget*>()) {
                const bool box = (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()))
                                 || qobject_cast<QComboBox*>(w);
                if (box && w->isVisibleTo(sub))
                    seen(w, QString("%1 %2 %3")
                                .arg(sub->widget()->objectName(), tabs->tabText(i), w->objectName()));
            }
        }
    }
};

} // namespace

// Under Window, Cascade each module window is smaller than its tabs and scrolls them: no box on
// any tab is narrower than its own size, as the window opened maximised at the program's starting
// size shows it.
TEST_F(CascadeFitTest, NoBoxIsNarrowerUnderCascadeThanRestored)
{
    seedEveryModule();
    // The program's starting size.
    main->resize(1200, 860);
    settle();
    for (const int module : {0, 1, 2, 3, 4, 5, 6}) {
        main->RunModule(module);
        settle();
        ASSERT_NE(main->moduleWindow(module), nullptr) << module;
    }
    QHash<QWidget*, int> restored;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        main->mdiArea()->setActiveSubWindow(sub);
        settle();
        eachBoxInView(sub, [&](QWidget* box, const QString&) { restored.insert(box, box->width()); });
    }
    main->menuCommand("Cascade")->trigger();
    settle();
    // A box's own size: the width of its longest text, up to a name's; where its texts have no
    // length, the least width it was given, or else its size hint (a drop-down: its contents).
    const auto own = [](const QWidget* box) {
        auto* line = qobject_cast<const QLineEdit*>(box);
        const int width = line && line->maxLength() < 32767 ? ControlBuilders::widthForCharacters(
                              line->fontMetrics(), std::min(line->maxLength(), ControlBuilders::ShownWhole))
                          : line && line->minimumWidth() > 0 ? line->minimumWidth()
                                                             : box->sizeHint().width();
        return std::min(width, box->maximumWidth());
    };
    QStringList narrowed;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        main->mdiArea()->setActiveSubWindow(sub);
        settle();
        eachBoxInView(sub, [&](QWidget* box, const QString& name) {
            const int least = std::min(own(box), restored.value(box, box->width()));
            if (box->width() < least)
                narrowed << QString("%1: %2 px of %3").arg(name).arg(box->width()).arg(least);
        });
    }
    EXPECT_TRUE(narrowed.isEmpty()) << narrowed.join("\n").toStdString();
}
