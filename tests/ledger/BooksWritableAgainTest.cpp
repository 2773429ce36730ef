#include "GeneralEntry.h"

// The books read-only for a moment: General.mdb cannot be written when the general ledger opens,
// so the window's connection can only read it. What is keyed meanwhile is refused in words and
// kept, and goes into the books by the next try once the file can be written again, without the
// window being closed and the work keyed again.

namespace {

class BooksWritableAgainTest : public GeneralEntryTest {
protected:
    void SetUp() override
    {
        GeneralEntryTest::SetUp();
        addChart();
        if (const QString refusal = mountReadOnly(general()); !refusal.isEmpty())
            GTEST_SKIP() << "no read-only view can be mounted here: " << refusal.toStdString();
        ASSERT_NE(openGeneral(), nullptr);
    }
    QString readOnly() const
    {
        return "The file '" + QDir::toNativeSeparators(general())
               + "' cannot be changed: the file or its folder is read-only. Check your rights on the folder, "
                 "then try again. | ";
    }
};

} // namespace

TEST_F(BooksWritableAgainTest, AnEntryRefusedWhileTheBooksWereReadOnlyPostsOnceTheyCanBeWritten)
{
    press(Qt::Key_F4, hide());
    keyLine(0, "5100 - Salaries", 3, "250");
    keyLine(0, "4100 - Collections", 4, "250");
    MessageBoxScript::clear();
    accept()->click();
    EXPECT_EQ(messages(), QStringList{readOnly()});
    EXPECT_EQ(window->RecordMode, 2);
    EXPECT_EQ(staged(), (QStringList{"5100|2500000|||G", "4100||2500000||G"}));

    unmount(general());
    MessageBoxScript::clear();
    accept()->click();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_TRUE(staged().isEmpty());
    EXPECT_EQ(ledger("SELECT [Account Number], Debit, Credit FROM Journal ORDER BY rowid"),
              (QStringList{"5100|2500000|", "4100||2500000"}));
}

// A budget figure is stored as it is typed, outside any transaction: the same.
TEST_F(BooksWritableAgainTest, ABudgetFigureRefusedWhileTheBooksWereReadOnlyIsStoredOnceTheyCanBeWritten)
{
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_F3);
    ASSERT_EQ(tab(), 4);
    press(Qt::Key_F6);
    const auto typeFigure = [&](const QString& figure) {
        MessageBoxScript::clear();
        type(figure);
        enter();
        QApplication::processEvents();
    };
    // The first account of the budget's chart is 1000, a heading; 1100 is the next row.
    QTest::keyClick(focused(), Qt::Key_Down);
    typeFigure("75");
    EXPECT_EQ(messages(), QStringList{readOnly()});
    unmount(general());
    typeFigure("80");
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(chartAmount("1100", "Budget"), "80.00");
}
