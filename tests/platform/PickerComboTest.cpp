#include "platform/PickerCombo.h"
#include "platform/BoxBehaviour.h"
#include "platform/DataCombo.h"
#include "platform/OpenList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A list stays in its window whoever asks it to drop, and leaves with its window's activation.

namespace {

// Two subwindows of one area, each a box and a picker of its own, and a window of its own
// beside them with a picker too.
class PickerComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BoxBehaviour::install();
        auto* area = new QMdiArea(&top);
        (new QVBoxLayout(&top))->addWidget(area);
        for (int i = 0; i < 2; ++i) {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            boxes[i] = new QLineEdit(page);
            pickers[i] = i == 0 ? new DataCombo(page) : new PickerCombo(page);
            pickers[i]->addItems({"North", "South"});
            layout->addWidget(boxes[i]);
            layout->addWidget(pickers[i]);
            subs[i] = area->addSubWindow(page);
            subs[i]->show();
        }
        other = new PickerCombo(&beside);
        other->addItems({"East", "West"});
        (new QVBoxLayout(&beside))->addWidget(other);
        beside.show();
        top.show();
        activate(&top, subs[0]);
    }
    void TearDown() override
    {
        for (QComboBox* picker : {pickers[0], pickers[1], other})
            picker->hidePopup();
    }

    static void activate(QWidget* window, QMdiSubWindow* sub = nullptr)
    {
        QApplication::processEvents(); // a list closed has given up the activation first
        QApplication::setActiveWindow(window);
        if (sub)
            sub->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
    }
    static bool dropped(const QComboBox* picker) { return picker->view()->isVisible(); }

public:
    QWidget top;
    QWidget beside;
    QMdiSubWindow* subs[2] = {};
    QLineEdit* boxes[2] = {};
    QComboBox* pickers[2] = {};
    QComboBox* other = nullptr;
};

} // namespace

// Asked by the program, by the list's own keys or by the rule that drops a list as it is
// entered: a picker of a window or subwindow that does not have the keyboard (nor any window of
// the program, when another program has it) keeps its list closed; the picker of the active subwindow of the
// active window drops it.
TEST_F(PickerComboTest, AListDropsOnlyInTheWindowThatHasTheKeyboard)
{
    const struct {
        const char* ask;
        std::function<void(QComboBox*)> drop;
    } asks[] = {
        {"showPopup", [](QComboBox* c) { c->showPopup(); }},
        {"F4", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_F4); }},
        {"Alt+Down", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier); }},
        {"dropDown", [](QComboBox* c) { OpenList::dropDown(c); }},
    };
    for (const auto& a : asks) {
        SCOPED_TRACE(a.ask);
        activate(&top, subs[0]);
        a.drop(pickers[1]); // the subwindow behind
        EXPECT_FALSE(dropped(pickers[1]));
        a.drop(other); // the window behind
        EXPECT_FALSE(dropped(other));
        activate(&beside);
        a.drop(pickers[0]); // the active subwindow of a window behind
        EXPECT_FALSE(dropped(pickers[0]));
        activate(nullptr); // another program has the keyboard
        a.drop(other);
        EXPECT_FALSE(dropped(other));
        a.drop(pickers[0]);
        EXPECT_FALSE(dropped(pickers[0]));
        activate(&beside);

        a.drop(other);
        EXPECT_TRUE(dropped(other));
        other->hidePopup();
        activate(&top, subs[0]);
        a.drop(pickers[0]);
        EXPECT_TRUE(dropped(pickers[0]));
        pickers[0]->hidePopup();
    }
}

// An open list closes as its window stops being the active one: another subwindow activated,
// another window activated, or the keyboard gone to another program.
TEST_F(PickerComboTest, AnOpenListClosesWhenItsWindowStopsBeingActive)
{
    const struct {
        const char* what;
        std::function<void(PickerComboTest&)> leave;
    } leavings[] = {
        {"another subwindow",
         [](PickerComboTest& t) { t.subs[1]->mdiArea()->setActiveSubWindow(t.subs[1]); }},
        {"another window", [](PickerComboTest& t) { QApplication::setActiveWindow(&t.beside); }},
        {"another program", [](PickerComboTest&) { QApplication::setActiveWindow(nullptr); }},
    };
    for (const auto& l : leavings) {
        SCOPED_TRACE(l.what);
        activate(&top, subs[0]);
        pickers[0]->showPopup();
        ASSERT_TRUE(dropped(pickers[0]));
        l.leave(*this);
        QApplication::processEvents();
        EXPECT_FALSE(dropped(pickers[0]));
    }
}

// However narrow the picker stands, its dropped list shows the longest entry whole, in a style
// that drops a list as wide as its picker too, and stays on the screen when the picker stands at
// its right edge.
TEST_F(PickerComboTest, ADroppedListShowsItsLongestEntryWhole)
{
    const QString longest = "2200 - State Sales Tax Payable";
    other->addItem(longest);
    other->setFixedWidth(60);
    const QRect screen = beside.screen()->availableGeometry();
    for (const char* styleName : {"Fusion", "Windows"}) {
        std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
        ASSERT_NE(style, nullptr) << styleName;
        other->setStyle(style.get());
        for (const bool atRightEdge : {false, true}) {
            SCOPED_TRACE(std::string(styleName) + (atRightEdge ? " at the right edge" : " at the left"));
            beside.move(atRightEdge ? screen.right() - beside.width() : screen.left(), screen.top() + 40);
            activate(&beside);
            other->showPopup();
            ASSERT_TRUE(dropped(other));
            QApplication::processEvents();
            const QWidget* list = other->view()->viewport();
            EXPECT_GE(list->width(), other->fontMetrics().horizontalAdvance(longest));
            EXPECT_GE(list->width(), other->view()->sizeHintForColumn(0));
            const QRect popup = other->view()->window()->geometry();
            EXPECT_TRUE(screen.contains(popup)) << popup.x() << "," << popup.width();
            other->hidePopup();
        }
        other->setStyle(nullptr);
    }
}
