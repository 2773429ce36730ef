/*
 * Tests commands on the general window with two accounts, 1000 Cash (L) and 4000 Collections (R),
 * added before each test. Dialogs are answered through whileModal with a handler from clicking,
 * which clicks named radio options or push buttons in the dialog in order. The tests cover the add
 * or edit prompt shown when a ledger box takes focus in browse mode. They also cover how the sort
 * dialog orders the journal list and how recurring entries are posted when the window opens.
 */
#include "GeneralWindow.h"

#include "platform/RecordSource.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace {

class GeneralCommandsTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        addAccounts({"1000|Cash|L", "4000|Collections|R"});
    }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
    // Answers a dialog by clicking its buttons or options named in `clicks`, in order.
    static std::function<void(QWidget*)> clicking(const QStringList& clicks)
    {
        // The names are captured by value, so the handler still holds them when the dialog opens
        // later.
        return [clicks](QWidget* dialog) {
            for (const QString& name : clicks) {
                // A radio option is looked up before a push button of the same name; a name
                // matching neither is skipped.
                if (auto* option = dialog->findChild<QRadioButton*>(name))
                    option->click();
                else if (auto* button = dialog->findChild<QPushButton*>(name))
                    button->click();
            }
        };
    }
};

} // namespace

TEST_F(GeneralCommandsTest, LedgerBoxInBrowseModeAsksWhatToDo)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    // Clicking SSCommand1(0) in AddEditForm leaves RecordMode at 0 and returns focus to
    // HideCursor.
    const Modal cancelled = whileModal([this] { box("txtLedger(1)")->setFocus(Qt::MouseFocusReason); },
                                       clicking({"SSCommand1(0)"}));
    EXPECT_EQ(cancelled.name, "AddEditForm");
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(focused(), box("HideCursor"));

    // SSCommand1(2) switches to edit mode, RecordMode 1, with focus on the account name box.
    whileModal([this] { box("txtLedger(2)")->setFocus(Qt::MouseFocusReason); }, clicking({"SSCommand1(2)"}));
    EXPECT_EQ(window->RecordMode, 1);
    EXPECT_EQ(focused(), box("txtLedger(1)"));
    // In edit mode the account number cannot be changed.
    box("txtLedger(0)")->setFocus(Qt::MouseFocusReason);
    // Exactly one message box is recorded, and focus stays on the name box.
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text,
              "You can not change the Account Number.\nDelete the account first and add a new one.");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Ledger");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);
    EXPECT_EQ(focused(), box("txtLedger(1)"));
}

TEST_F(GeneralCommandsTest, SortCommandOrdersTheJournalList)
{
    onGeneral(
        "INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Debit) VALUES "
        "(1, '1000', '2024-02-01', 100), (2, '1000', '2024-03-01', 100), (3, '4000', '2024-02-01', 100)");
    ASSERT_NE(openGeneral(), nullptr);
    // F8 on HideCursor opens frmJournalSort, and the two options are clicked before AcceptButton.
    const Modal sort = whileModal([this] { press(Qt::Key_F8, box("HideCursor")); },
                                  clicking({"OptionSort(1)", "OptionOrder(1)", "AcceptButton"}));
    EXPECT_EQ(sort.name, "frmJournalSort");
    EXPECT_EQ(window->JournalSortOrder, "ASC");
    QList<int> entries;
    for (int row = 0; row < window->journalList()->rowCount(); ++row)
        entries << window->journalList()->value(row, "Entry Number").toInt();
    // "Ascending" puts the oldest date first.
    EXPECT_EQ(entries, QList<int>({1, 3, 2}));
    EXPECT_EQ(focused(), box("HideCursor"));
}

TEST_F(GeneralCommandsTest, DueRecurringEntriesArePostedBeforeTheListShows)
{
    // A balanced monthly pair dated yesterday is due, so opening the window posts both lines into
    // the journal list without any message box.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    onGeneral(
        "INSERT INTO Monthly ([Entry Number], [Account Number], [Transaction Date], Debit, Credit, Module) "
        "VALUES (1, '1000', '"
        + yesterday + "', 500000, NULL, 'M'), (1, '4000', '" + yesterday + "', NULL, 500000, 'M')");
    ASSERT_NE(openGeneral(), nullptr);
    EXPECT_EQ(window->journalList()->rowCount(), 2);
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}
