#include "support/ui/DesktopTest.h"

#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The bank window's Reconciliation tab: a month chosen in the Month box by one click on its
// dropped list is the statement shown, heading and lists, once the list has closed; the check
// moved then goes on that statement and stays in view. A double-click loads the month too.

namespace {

class ReconciliationMonthClickTest : public EveryModuleDesktopTest {
protected:
    // The bank window on its Reconciliation tab.
    ModuleWindow* openReconciliation()
    {
        ModuleWindow* bank = openBankTab(Qt::Key_F3);
        if (!bank)
            return nullptr;
        EXPECT_EQ(bank->tabControl()->currentIndex(), 1);
        return bank;
    }
    // One click on the month box drops its list; one click (or two) on month `m` of the list.
    void chooseMonth(ModuleWindow* bank, int m, bool twice)
    {
        auto* month = bank->findChild<QComboBox*>("cboMonth");
        input.click(month, month->rect().center());
        QAbstractItemView* list = month->view();
        ASSERT_TRUE(RealDisplay::waitUntil([list] { return list->isVisible(); }));
        // The list takes the next click as a click of its own once a double-click's time has passed.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QPoint row = list->visualRect(list->model()->index(m, 0)).center();
        input.click(list->viewport(), row);
        if (twice)
            input.click(list->viewport(), row);
    }
    static QString label(ModuleWindow* bank, const char* name)
    {
        return bank->findChild<QLabel*>(name)->text();
    }
};

} // namespace

TEST_F(ReconciliationMonthClickTest, OneClickOnAMonthLoadsItAndAMoveStaysOnIt)
{
    ModuleWindow* bank = openReconciliation();
    ASSERT_NE(bank, nullptr);
    auto* heading = bank->findChild<QLabel*>("lblStatement");
    // The tab opens on the month before this one; a double-click chooses another, then one click
    // a third.
    const int clicked = (QDate::currentDate().month() + 2) % 12;
    for (const auto& [m, twice] : {std::pair{(clicked + 4) % 12, true}, std::pair{clicked, false}}) {
        const QString name = QLocale(QLocale::English).standaloneMonthName(m + 1);
        SCOPED_TRACE(name.toStdString());
        ASSERT_NO_FATAL_FAILURE(chooseMonth(bank, m, twice));
        EXPECT_TRUE(RealDisplay::waitUntil([&] { return heading->text() == name + " Bank Statement"; }))
            << heading->text().toStdString();
        EXPECT_FALSE(bank->findChild<QComboBox*>("cboMonth")->view()->isVisible());
    }

    // Check 23456789, outstanding, moved by a click on it and on the move button: it goes on the
    // statement the lists show, of the month clicked.
    ASSERT_EQ(label(bank, "lblAmount(0)"), "1");
    auto* outstanding = bank->findChild<QTableView*>("dbgBank(0)");
    input.click(outstanding->viewport(), outstanding->visualRect(outstanding->model()->index(0, 0)).center());
    auto* move = bank->findChild<QPushButton*>("cmdMove(0)");
    input.click(move, move->rect().center());
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number], [Month] FROM [BankEntries] WHERE [Month] <> '  '"),
              QStringList{"23456789|" + QString::number(clicked + 1)});
    EXPECT_EQ(label(bank, "lblAmount(0)"), "0");
    EXPECT_EQ(label(bank, "lblAmount(1)"), "1");
    EXPECT_EQ(label(bank, "lblTotal(1)"), "$45.50");
    EXPECT_EQ(shownMessages(), QStringList());
}
