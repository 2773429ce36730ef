#include "GeneralEntry.h"

// The general ledger beside another copy of the program, a process of its own on the same data
// folder (tests/support/copy): what the other copy posted or changed shows once the ledger is
// shown again, and an account opened and cancelled shows as the books hold it.

namespace {

class OtherCopysWorkTest : public GeneralEntryTest {
protected:
    void SetUp() override
    {
        GeneralEntryTest::SetUp();
        // 1010 Cash opens 2025 at 2,000.00; 2025 adds 450.00 and takes 175.00 on the main ledger
        // and again on the Youth center: it closes at 2,550.00.
        seedYearendParish();
        setBooksYear("2025-01-01", "2025-12-31");
        ASSERT_NE(openGeneral(), nullptr);
    }
    // Another module window brought to the front, the other copy's `work` done meanwhile, then
    // the ledger shown again.
    void showAgainAfter(const std::function<void()>& work)
    {
        main->RunModule(5);
        settle();
        ASSERT_NE(main->mdiArea()->activeSubWindow(), window->parentWidget());
        work();
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        settle();
    }
    void runYearEnd() { ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "yearend"), "closed"); }
};

} // namespace

// The other copy posts its entry while this one keys its own: the journal list shows it as soon as
// the ledger is shown again, so the entry is not keyed a second time.
TEST_F(OtherCopysWorkTest, TheJournalListShowsTheOtherCopysEntryWhenTheLedgerIsShownAgain)
{
    press(Qt::Key_F4, hide());
    ASSERT_EQ(journal(0)->text(), "42");
    showAgainAfter(
        [this] { ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "journal", {"1"}), "posted 1 asked 0"); });
    EXPECT_EQ(window->journalList()->value(0, "Entry Number").toInt(), 42);
    EXPECT_EQ(window->journalList()->value(0, "Description").toString(), "Copy 1");
    EXPECT_EQ(journal(0)->text(), "43");
    EXPECT_EQ(window->RecordMode, 2);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// Cash opened by F6 on the Ledger tab while the other copy closes 2025, which carries 2,550.00 into
// its opening: Cancel shows the account as the books hold it now, not as it was read at F6.
TEST_F(OtherCopysWorkTest, TheLedgerTabShowsTheOtherCopysOpeningAfterCancel)
{
    showTab(1);
    settle();
    ASSERT_EQ(ledgerBox(0)->text(), "1010");
    ASSERT_EQ(ledgerBox(3)->text(), "2,000.00");
    press(Qt::Key_F6, hide());
    ASSERT_EQ(window->RecordMode, 1);
    runYearEnd();
    press(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(ledgerBox(0)->text(), "1010");
    EXPECT_EQ(ledgerBox(3)->text(), "2,550.00");
}

// The same year-end while Cash is only on show: the ledger shown again shows the new opening.
TEST_F(OtherCopysWorkTest, TheLedgerTabShowsTheOtherCopysOpeningWhenShownAgain)
{
    showTab(1);
    settle();
    ASSERT_EQ(ledgerBox(3)->text(), "2,000.00");
    showAgainAfter([this] { runYearEnd(); });
    EXPECT_EQ(ledgerBox(0)->text(), "1010");
    EXPECT_EQ(ledgerBox(3)->text(), "2,550.00");
}

// The other copy types a budget for Repairs while the ledger's Budget tab and the Youth center's
// show theirs: each window shown again shows the figure, so none is typed over a figure the books
// no longer hold.
TEST_F(OtherCopysWorkTest, TheBudgetGridsShowTheOtherCopysFiguresWhenShownAgain)
{
    setSetting("CostCenter", 1);
    const auto yearly = [](QWidget* window, const QString& account) {
        const QAbstractItemModel* figures = window->findChild<QAbstractItemView*>("dbgBudget(0)")->model();
        for (int row = 0; row < figures->rowCount(); ++row) {
            if (figures->index(row, 0).data().toString().startsWith(account))
                return figures->index(row, 2).data().toString();
        }
        return QStringLiteral("none");
    };
    showTab(4);
    settle();
    ASSERT_EQ(yearly(window, "5100"), "");
    showAgainAfter([this] {
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "budget", {"", "5100", "Budget", "900"}), "stored");
    });
    EXPECT_EQ(yearly(window, "5100"), "900.00");

    main->RunModule(1);
    settle();
    auto* centers = qobject_cast<ModuleWindow*>(main->moduleWindow(1));
    ASSERT_NE(centers, nullptr) << messages().join("\n").toStdString();
    centers->tabControl()->setCurrentIndex(4);
    auto* center = centers->findChild<QComboBox*>("dbcCostCenter(3)");
    center->setCurrentIndex(center->findData("01"));
    emit center->activated(center->currentIndex());
    settle();
    ASSERT_EQ(yearly(centers, "5100"), "");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "budget", {"01", "5100", "Budget", "40"}), "stored");
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    settle();
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(centers->parentWidget()));
    settle();
    EXPECT_EQ(yearly(centers, "5100"), "40.00");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// Both budget grids in Edit on January to April, the ledger's and the Youth center's, read before
// the other copy types its figures: the 500 the grid showed for Offerings in March, typed again
// over the other copy's 700, is no change: the books keep 700.00 and the cell shows it, without a
// word; 150 typed over the 100 the other copy stored for Repairs in January is refused in words,
// and the cell shows the 100.00 the books hold.
TEST_F(OtherCopysWorkTest, TheBudgetGridsRefuseAFigureTypedOverTheOtherCopys)
{
    setSetting("CostCenter", 1);
    for (const char* table : {"Chart", "Cost01"})
        onGeneral(QString("UPDATE [%1] SET [March] = 5000000 WHERE [Account Number] = '4100'").arg(table));
    main->RunModule(1);
    settle();
    auto* centers = qobject_cast<ModuleWindow*>(main->moduleWindow(1));
    ASSERT_NE(centers, nullptr) << messages().join("\n").toStdString();
    const auto bringUp = [this](QWidget* shown) {
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(shown->parentWidget()));
        settle();
    };
    const auto pageOf = [](QWidget* shown) { return shown->findChild<QAbstractItemView*>("dbgBudget(2)"); };
    const struct {
        const char* where;
        QWidget* shown;
        const char* center;
        const char* table;
        const char* title;
    } cases[] = {{"ledger", window, "", "Chart", ""}, {"Youth", centers, "01", "Cost01", "Cost Center"}};

    // Each window in Edit on January to April, its grid read.
    bringUp(window);
    showTab(4);
    settle();
    press(Qt::Key_F6, hide());
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(focused(), Qt::Key_PageDown, Qt::ControlModifier);
    bringUp(centers);
    centers->tabControl()->setCurrentIndex(4);
    auto* center = centers->findChild<QComboBox*>("dbcCostCenter(3)");
    center->setCurrentIndex(center->findData("01"));
    emit center->activated(center->currentIndex());
    centers->focusHideCursor();
    press(Qt::Key_F6);
    auto* pages = centers->findChild<QTabWidget*>("SSTab2");
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(2).center());
    settle();
    for (const auto& c : cases)
        ASSERT_EQ(qobject_cast<ModuleWindow*>(c.shown)->RecordMode, 1) << c.where;

    for (const auto& c : cases) {
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "budget", {c.center, "5100", "January", "100"}),
                  "stored");
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "budget", {c.center, "4100", "March", "700"}),
                  "stored");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        bringUp(c.shown);
        QAbstractItemView* grid = pageOf(c.shown);
        ASSERT_NE(grid, nullptr);
        grid->setFocus(Qt::MouseFocusReason);
        const auto cell = [grid](const QString& account, int column) {
            const QAbstractItemModel* figures = grid->model();
            for (int row = 0; row < figures->rowCount(); ++row) {
                if (figures->index(row, 0).data().toString().startsWith(account))
                    return figures->index(row, column);
            }
            return QModelIndex();
        };
        const auto typeInto = [&](const QString& account, int column, const QString& figure) {
            grid->setCurrentIndex(cell(account, column));
            for (QChar key : figure)
                QTest::keyClick(focused(), key.toLatin1());
            QTest::keyClick(focused(), Qt::Key_Return);
            settle();
        };
        const auto stored = [&](const char* account, const char* column) {
            return TestBook::rows(generalDb(),
                                  QString("SELECT [%1] FROM [%2] WHERE [Account Number] = '%3'")
                                      .arg(column, c.table, account),
                                  {column})
                .value(0);
        };
        MessageBoxScript::clear();
        typeInto("4100", 4, "500");
        EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
        EXPECT_EQ(stored("4100", "March"), "700.00");
        EXPECT_EQ(cell("4100", 4).data().toString(), "700.00");

        typeInto("5100", 2, "150");
        EXPECT_EQ(messages(),
                  QStringList{QString("Another window or copy of the program changed 5100 - Repairs "
                                      "during your edit (January). Nothing was saved; the record is "
                                      "shown again as the books hold it now. | %1")
                                  .arg(c.title)});
        EXPECT_EQ(stored("5100", "January"), "100.00");
        EXPECT_EQ(cell("5100", 2).data().toString(), "100.00");
    }
}

// The cost-center window on the Youth center's Ledger Accounts, then on its records: the opening the
// other copy stores and the name it gives the center show once the window is shown again.
TEST_F(OtherCopysWorkTest, TheCostCenterTabsShowTheOtherCopysWorkWhenShownAgain)
{
    setSetting("CostCenter", 1);
    main->RunModule(1);
    settle();
    auto* centers = qobject_cast<ModuleWindow*>(main->moduleWindow(1));
    ASSERT_NE(centers, nullptr) << messages().join("\n").toStdString();
    const auto showCentersAgain = [&] {
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        settle();
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(centers->parentWidget()));
        settle();
    };
    centers->tabControl()->setCurrentIndex(1);
    auto* center = centers->findChild<QComboBox*>("dbcCostCenter(1)");
    center->setCurrentIndex(center->findData("01"));
    emit center->activated(center->currentIndex());
    settle();
    auto* accounts = centers->findChild<QTableWidget*>("DBGrid3");
    ASSERT_EQ(accounts->item(0, 0)->text().left(4), "1010");
    ASSERT_EQ(accounts->item(0, 2)->text(), "1,000.00");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "opening", {"01", "1010", "1500"}), "stored");
    showCentersAgain();
    EXPECT_EQ(accounts->item(0, 2)->text(), "1,500.00");

    centers->tabControl()->setCurrentIndex(0);
    settle();
    centers->DataKeyPress(VbKey::PageDown, 0);
    settle();
    ASSERT_EQ(centers->findChild<QLineEdit*>("txtCostCent(0)")->text(), "01");
    onGeneral("UPDATE [Cost Center] SET [Name] = 'Youth Ministry' WHERE [ID] = '01'");
    showCentersAgain();
    EXPECT_EQ(centers->findChild<QLineEdit*>("txtCostCent(1)")->text(), "Youth Ministry");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}
