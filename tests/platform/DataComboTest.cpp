#include "platform/DataCombo.h"
#include "platform/BoxBehaviour.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/PickerCombo.h"
#include "platform/RecordSource.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A dropped list highlights what Enter takes: nothing on an empty picker, so that a picker left
// empty (a cost center: the main ledger) stays empty, the row held, or the first row of a picker
// that must hold one. Tab and Shift+Tab take the highlighted row by the same rule and move on.

namespace {

class DataComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto db = Db::create(dir.filePath("centers.db"), "centers");
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(Db::exec(db.value(), "CREATE TABLE [Cost Center] (ID TEXT, Name TEXT)").ok());
        ASSERT_TRUE(
            Db::exec(db.value(), "INSERT INTO [Cost Center] VALUES ('001', 'North'), ('002', 'South')").ok());
        source = new RecordSource("centers", &form);
        ListQuery q;
        q.from = "[Cost Center]";
        q.order = {SortKey{"Name", false, false}};
        q.rowKey = "rowid";
        source->setQuery(q);
        ASSERT_TRUE(source->refresh().ok());

        auto* layout = new QVBoxLayout(&form);
        before = new QLineEdit(&form);
        picker = new DataCombo(&form);
        picker->setListSource(source, "Name", "ID");
        next = new QLineEdit(&form);
        layout->addWidget(before);
        layout->addWidget(picker);
        layout->addWidget(next);
        BoxBehaviour::applyTo(&form);
        form.show();
        QApplication::setActiveWindow(&form);
        picker->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete source;
        source = nullptr;
        Db::close("centers");
    }

    // Drops the list and presses `keys` in it, then Enter.
    void keyIntoList(const QList<int>& keys)
    {
        if (!picker->view()->isVisible())
            picker->showPopup();
        ASSERT_TRUE(picker->view()->isVisible());
        for (int key : keys)
            QTest::keyClick(picker->view(), Qt::Key(key));
        QTest::keyClick(picker->view(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::setActiveWindow(&form); // as the desktop gives it back when the list closes
    }

    QTemporaryDir dir;
    QDialog form;
    RecordSource* source = nullptr;
    QLineEdit* before = nullptr;
    DataCombo* picker = nullptr;
    QLineEdit* next = nullptr;
};

} // namespace

TEST_F(DataComboTest, EnterTakesWhatTheListHighlightsAndNothingOnAnEmptyPicker)
{
    struct Case {
        const char* what;
        QList<int> keys;
        bool takesFirst;
        int highlightedOnOpening;
        const char* bound; // "" for nothing chosen
    };
    const Case cases[] = {
        {"Enter at once", {}, false, -1, ""},
        {"Down highlights the first row", {Qt::Key_Down}, false, -1, "001"},
        {"Down twice, the second", {Qt::Key_Down, Qt::Key_Down}, false, -1, "002"},
        {"typed letter finds a row", {Qt::Key_S}, false, -1, "002"},
        {"a picker that takes its first row", {}, true, 0, "001"},
    };
    for (const Case& c : cases) {
        picker->clearChoice();
        picker->setEnterTakesFirstRow(c.takesFirst);
        picker->setFocus();
        int chosen = 0;
        const auto connection = QObject::connect(picker, &DataCombo::chosen, [&chosen] { ++chosen; });
        picker->showPopup();
        EXPECT_EQ(picker->view()->currentIndex().row(), c.highlightedOnOpening) << c.what;
        EXPECT_EQ(picker->view()->selectionModel()->selectedIndexes().size(), c.highlightedOnOpening + 1)
            << c.what << ": what is highlighted is the one row selected";
        keyIntoList(c.keys);
        QObject::disconnect(connection);
        EXPECT_FALSE(picker->view()->isVisible()) << c.what;
        EXPECT_EQ(picker->boundText().toString(), c.bound) << c.what;
        EXPECT_EQ(chosen, QString(c.bound).isEmpty() ? 0 : 1) << c.what;
    }
}

TEST_F(DataComboTest, EnterKeepsTheRowAlreadyChosen)
{
    picker->setBoundText("002");
    picker->showPopup();
    EXPECT_EQ(picker->view()->currentIndex().data().toString(), "South");
    keyIntoList({});
    EXPECT_EQ(picker->boundText().toString(), "002");
    EXPECT_EQ(picker->shownText(), "South");
}

// Enter, the list closed or open and untouched, moves on from a chosen row; on a picker holding
// nothing it keeps the focus for a row to be chosen, unless an empty choice is a value of its
// own (a center left empty: the main ledger).
TEST_F(DataComboTest, EnterMovesOnFromAChoiceAndStaysOnNothing)
{
    struct Case {
        const char* what;
        const char* bound;
        bool emptyIsChoice;
        bool listOpen;
        bool movesOn;
    };
    const Case cases[] = {
        {"a row chosen", "002", false, false, true},
        {"a row chosen, its list open", "002", false, true, true},
        {"nothing chosen", "", false, false, false},
        {"nothing chosen, its list open", "", false, true, false},
        {"nothing chosen where empty is a value", "", true, false, true},
        {"nothing chosen where empty is a value, its list open", "", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picker->setEmptyIsChoice(c.emptyIsChoice);
        picker->setBoundText(QString(c.bound).isEmpty() ? QVariant() : QVariant(c.bound));
        picker->setFocus();
        QApplication::processEvents();
        if (c.listOpen)
            keyIntoList({});
        else
            QTest::keyClick(picker, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::setActiveWindow(&form);
        EXPECT_EQ(picker->boundText().toString(), c.bound);
        EXPECT_EQ(QApplication::focusWidget(), c.movesOn ? static_cast<QWidget*>(next) : picker);
    }
}

// The same rule for a plain picker.
TEST_F(DataComboTest, APlainPickerTakesWhatItsListHighlights)
{
    auto* plain = new QComboBox(&form);
    form.layout()->addWidget(plain);
    QWidget::setTabOrder(plain, next);
    plain->addItem("North", "001");
    plain->addItem("South", "002");
    struct Case {
        const char* what;
        QList<int> keys;
        int chosen;
    };
    const Case cases[] = {
        {"Enter at once", {}, -1},
        {"Down highlights the first row", {Qt::Key_Down}, 0},
        {"Down twice, the second", {Qt::Key_Down, Qt::Key_Down}, 1},
    };
    for (const Case& c : cases) {
        plain->setCurrentIndex(-1);
        plain->setFocus();
        plain->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(plain->view()->isVisible()) << c.what;
        EXPECT_EQ(plain->view()->currentIndex().row(), -1) << c.what;
        for (int key : c.keys)
            QTest::keyClick(plain->view(), Qt::Key(key));
        QTest::keyClick(plain->view(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(plain->view()->isVisible()) << c.what;
        EXPECT_EQ(plain->currentIndex(), c.chosen) << c.what;
    }
}

// What is typed into a list is the row it begins, whatever the picker showed: keys typed after a
// whole word of the row they found (an account's number), or after another row was chosen, start
// afresh. A key that begins no row's text is refused in words, the list open or closed: the picker
// holds the row the keys before it found (the row it held, when it was the first), its list
// closed, and keeps the keys. Backspace takes back the last key taken, all of them the row held.
// The same in the data picker and in a plain picker of accounts.
TEST_F(DataComboTest, WhatIsTypedIsTheRowItBeginsOrRefusedInWords)
{
    auto* plain = new PickerCombo(&form);
    plain->setChoosesTypedRow(true);
    form.layout()->addWidget(plain);
    QWidget::setTabOrder(plain, next);
    plain->addItem("5100 - Wages", "5100");
    plain->addItem("5300 - Salaries", "5300");
    plain->addItem("5400 - Repairs", "5400");
    ASSERT_TRUE(
        Db::exec(QSqlDatabase::database("centers"), "INSERT INTO [Cost Center] VALUES ('003', 'West')").ok());
    ASSERT_TRUE(source->refresh().ok());
    struct Typed {
        const char* keys;    // "\b" is Backspace, "v" the Down key
        int chosen;          // the row chosen at the end; the second row was held before
        const char* refused; // the keys the refusal names; none when empty
    };
    struct Case {
        const char* what;
        bool open;
        Typed names;    // into the data picker: North, South, West
        Typed accounts; // into the plain one: 5100, 5300, 5400
    };
    const Case cases[] = {
        {"closed, a row begins with it", false, {"n", 0, ""}, {"5", 0, ""}},
        {"closed, a whole word typed over the row it found", false, {"northw", 2, ""}, {"53005400", 2, ""}},
        {"closed, typed after Down", false, {"nvw", 2, ""}, {"51v54", 2, ""}},
        {"closed, no row begins with it", false, {"nz", 0, "nz"}, {"52", 0, "52"}},
        {"closed, Backspace after a refused key", false, {"nz\bw", 2, "nz"}, {"5301\b0\b\b4", 2, "5301"}},
        {"closed, no row begins with the first key", false, {"z", 1, "z"}, {"6", 1, "6"}},
        {"closed, Backspace back to the row held", false, {"w\b", 1, ""}, {"54\b\b", 1, ""}},
        {"open, a row begins with it", true, {"w", 2, ""}, {"54", 2, ""}},
        {"open, a whole word typed over the row it found", true, {"northw", 2, ""}, {"51005400", 2, ""}},
        {"open, no row begins with it", true, {"nz", 0, "nz"}, {"52", 0, "52"}},
        {"open, Backspace back to a row", true, {"so\b", 1, ""}, {"51\b", 0, ""}},
    };
    for (QComboBox* list : {static_cast<QComboBox*>(picker), static_cast<QComboBox*>(plain)}) {
        const bool names = list == picker;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(names ? "data picker, " : "plain picker, ") + c.what);
            const Typed& typed = names ? c.names : c.accounts;
            MessageBoxScript::clear();
            list->setCurrentIndex(1);
            if (names)
                picker->setBoundText("002");
            next->setFocus();
            list->setFocus();
            QApplication::processEvents();
            if (c.open) {
                list->showPopup();
                ASSERT_TRUE(list->view()->isVisible());
            }
            for (const char key : QByteArray(typed.keys)) {
                QWidget* keys = list->view()->isVisible() ? static_cast<QWidget*>(list->view()) : list;
                if (key == '\b')
                    QTest::keyClick(keys, Qt::Key_Backspace);
                else if (key == 'v')
                    QTest::keyClick(keys, Qt::Key_Down);
                else
                    QTest::keyClick(keys, key);
            }
            const QString refused = typed.refused;
            if (refused.isEmpty()) {
                EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
            } else {
                ASSERT_EQ(MessageBoxScript::calls().size(), 1);
                EXPECT_EQ(MessageBoxScript::calls()[0].text,
                          "Nothing in the list begins with \"" + refused + "\".");
                EXPECT_FALSE(list->view()->isVisible());
                EXPECT_EQ(QApplication::focusWidget(), list);
            }
            if (list->view()->isVisible()) {
                QTest::keyClick(list->view(), Qt::Key_Return);
                QApplication::processEvents();
                QApplication::setActiveWindow(&form);
            }
            EXPECT_EQ(list->currentIndex(), typed.chosen);
            if (names) {
                EXPECT_EQ(picker->boundText().toString(),
                          QStringList({"001", "002", "003"}).at(typed.chosen));
            }
        }
    }
}

// Tab and Shift+Tab in an open list take the highlighted row, as Enter does, close the list and
// move the focus on or back; untouched on an empty picker, they leave it empty.
TEST_F(DataComboTest, TabAndShiftTabLeaveAnOpenListWithWhatItHighlights)
{
    auto* plain = new QComboBox(&form);
    form.layout()->addWidget(plain);
    QWidget::setTabOrder(before, plain);
    QWidget::setTabOrder(plain, picker);
    plain->addItem("North", "001");
    plain->addItem("South", "002");
    struct Case {
        QComboBox* list;
        bool down;
        bool back;
        int chosen;
        QWidget* focus;
    };
    const Case cases[] = {
        {picker, false, false, -1, next}, {picker, true, false, 0, next},  {picker, true, true, 0, plain},
        {plain, false, true, -1, before}, {plain, true, false, 0, picker}, {plain, true, true, 0, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list == picker ? "data picker" : "plain picker") + (c.down ? ", Down" : "")
                     + (c.back ? ", Shift+Tab" : ", Tab"));
        picker->clearChoice();
        plain->setCurrentIndex(-1);
        int activated = 0;
        const auto counting = QObject::connect(c.list, &QComboBox::activated, [&activated] { ++activated; });
        c.list->setFocus();
        c.list->showPopup();
        ASSERT_TRUE(c.list->view()->isVisible());
        if (c.down)
            QTest::keyClick(c.list->view(), Qt::Key_Down);
        QTest::keyClick(c.list->view(), c.back ? Qt::Key_Backtab : Qt::Key_Tab,
                        c.back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        QApplication::setActiveWindow(&form); // as the desktop gives it back when the list closes
        QObject::disconnect(counting);
        EXPECT_FALSE(c.list->view()->isVisible());
        EXPECT_EQ(c.list->currentIndex(), c.chosen);
        EXPECT_EQ(activated, c.chosen < 0 ? 0 : 1);
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        if (c.list == picker) {
            EXPECT_EQ(picker->boundText().toString(), c.chosen < 0 ? "" : "001");
        }
    }
}

// A list stays in its window: it drops only in the subwindow that is active, and a subwindow
// activated closes the list dropped in another.
TEST(OpenListWindows, AListDropsAndStaysOnlyInTheActiveSubwindow)
{
    QWidget top;
    auto* area = new QMdiArea(&top);
    (new QVBoxLayout(&top))->addWidget(area);
    QComboBox* pickers[2] = {};
    QMdiSubWindow* subs[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* page = new QWidget;
        pickers[i] = new QComboBox(page);
        pickers[i]->addItems({"North", "South"});
        (new QVBoxLayout(page))->addWidget(pickers[i]);
        subs[i] = area->addSubWindow(page);
        subs[i]->show();
    }
    BoxBehaviour::install();
    top.show();
    QApplication::setActiveWindow(&top);
    area->setActiveSubWindow(subs[0]);
    QApplication::processEvents();

    OpenList::dropDown(pickers[1]); // another subwindow's list does not drop
    EXPECT_FALSE(pickers[1]->view()->isVisible());
    OpenList::dropDown(pickers[0]);
    ASSERT_TRUE(pickers[0]->view()->isVisible());
    area->setActiveSubWindow(subs[1]);
    QApplication::processEvents();
    EXPECT_FALSE(pickers[0]->view()->isVisible());
    OpenList::dropDown(pickers[1]);
    EXPECT_TRUE(pickers[1]->view()->isVisible());
    pickers[1]->hidePopup();
}
