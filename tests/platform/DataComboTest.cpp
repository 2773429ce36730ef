#include "platform/BoxBehaviour.h"
#include "platform/DataCombo.h"
#include "platform/Database.h"
#include "platform/RecordSource.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Enter in a dropped list with nothing chosen: the first row is highlighted only to show where
// the arrows start, so a picker left empty (a cost center: the main ledger) stays empty, while a
// picker that must hold a row takes it.

namespace {

class DataComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto db = Db::create(dir.filePath("centers.db"), "centers");
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(Db::exec(db.value(), "CREATE TABLE [Cost Center] (ID TEXT, Name TEXT)").ok());
        ASSERT_TRUE(Db::exec(db.value(), "INSERT INTO [Cost Center] VALUES ('001', 'North'), ('002', 'South')").ok());
        source = new RecordSource("centers", &form);
        ListQuery q;
        q.from = "[Cost Center]";
        q.order = {SortKey{"Name", false, false}};
        q.rowKey = "rowid";
        source->setQuery(q);
        ASSERT_TRUE(source->refresh().ok());

        auto* layout = new QVBoxLayout(&form);
        picker = new DataCombo(&form);
        picker->setListSource(source, "Name", "ID");
        next = new QLineEdit(&form);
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
        picker->showPopup();
        ASSERT_TRUE(picker->view()->isVisible());
        for (int key : keys)
            QTest::keyClick(picker->view(), Qt::Key(key));
        QTest::keyClick(picker->view(), Qt::Key_Return);

        QApplication::processEvents();
    }

    QTemporaryDir dir;
    QDialog form;
    RecordSource* source = nullptr;
    DataCombo* picker = nullptr;
    QLineEdit* next = nullptr;
};

} // namespace

TEST_F(DataComboTest, EnterWithNothingChosenKeepsThePickerEmptyUnlessTheUserMoved)
{
    struct Case {
        const char* what;
        QList<int> keys;
        bool takesFirst;
        const char* bound; // "" for nothing chosen
    };
    const Case cases[] = {
        {"Enter at once", {}, false, ""},
        {"Down to the second row", {Qt::Key_Down}, false, "002"},
        {"Down and back up to the first", {Qt::Key_Down, Qt::Key_Up}, false, "001"},
        {"typed letter finds a row", {Qt::Key_S}, false, "002"},
        {"a picker that takes its first row", {}, true, "001"},
    };
    for (const Case& c : cases) {
        picker->clearChoice();
        picker->setEnterTakesFirstRow(c.takesFirst);
        picker->setFocus();
        int chosen = 0;
        const auto connection = QObject::connect(picker, &DataCombo::chosen, [&chosen] { ++chosen; });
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
    keyIntoList({});
    EXPECT_EQ(picker->boundText().toString(), "002");
    EXPECT_EQ(picker->shownText(), "South");
}


// The same rule for a plain picker of a window with the shared box behaviour.
TEST_F(DataComboTest, APlainPickerKeepsNothingChosenOnEnterUntilTheUserMoves)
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
        {"Down to the second row", {Qt::Key_Down}, 1},
        {"Down and back up to the first", {Qt::Key_Down, Qt::Key_Up}, 0},
    };
    for (const Case& c : cases) {
        plain->setCurrentIndex(-1);
        plain->setFocus();
        plain->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(plain->view()->isVisible()) << c.what;
        for (int key : c.keys)
            QTest::keyClick(plain->view(), Qt::Key(key));
        QTest::keyClick(plain->view(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(plain->view()->isVisible()) << c.what;
        EXPECT_EQ(plain->currentIndex(), c.chosen) << c.what;
    }
}
