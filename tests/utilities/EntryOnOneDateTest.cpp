/*
 * Tests drive the bulk edit dialog, the table browser's grid and the bulk append dialog with key
 * presses and scripted message box answers, then compare the Journal's rows before and after. Each
 * test starts from one two-line entry dated 2026-12-20 in a books year ending 2026-12-31, so any
 * 2027 date lies past the year end. Messages are read back in the order shown, each as "text |
 * caption".
 */
#include "BulkWindowsTest.h"
#include "platform/MessageBox.h"
#include "utilities/window/MassEditForm.h"
#include "utilities/window/frmMassAppend.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>

// An entry of the journal stays on one date under the data tools. A date after the year end
// given to some of its lines only (by the bulk edit, a cell of the table browser or the bulk
// append) would take one side of the entry out of the year's statements: it is refused in words
// that say why, and nothing is written. A whole entry may take another date.

namespace {

class EntryOnOneDateTest : public BulkWindowsTest {
protected:
    void SetUp() override
    {
        BulkWindowsTest::SetUp();
        // Entry 1 gets two lines, one on each of these accounts, posted by the next two calls.
        addAccounts({"1010|Checking|L", "4100|Offerings|R"});
        setBooksYear("2026-01-01", "2026-12-31");
        postEntry("2026-12-20", "1010", "4100", "850");
    }
    // Each row reads "entry|account|date" in insertion order, so a date moved on one line alone
    // shows as a changed row.
    QStringList journal() const
    {
        return rows(
            generalDb(),
            "SELECT [Entry Number], [Account Number], [Transaction Date] FROM [Journal] ORDER BY rowid");
    }
    static QString splitRefusal(int entry)
    {
        return QString("The lines of entry %1 would carry different dates: an entry stands on one date, so "
                       "that a statement counts the whole of it or none.")
            .arg(entry);
    }
};

} // namespace

TEST_F(EntryOnOneDateTest, BulkEditRefusesADateForOneSideOfAnEntry)
{
    const QStringList before = journal();
    // Runs the bulk edit on Transaction Date with the scope that `scope` picks, checks the
    // question names `records`, and returns the second message, which tells the outcome.
    const auto edit = [&](const std::function<void(QComboBox*)>& scope, const QString& records) {
        MassEditForm dialog;
        activate(&dialog);
        pick(child<QComboBox>(&dialog, "Combo1"), "General.mdb");
        pick(child<QComboBox>(&dialog, "Combo2"), "Journal");
        pick(child<QComboBox>(&dialog, "Combo3"), "Transaction Date");
        scope(child<QComboBox>(&dialog, "Combo4"));
        activate(&dialog);
        auto* value = child<QLineEdit>(&dialog, "Text1");
        EXPECT_TRUE(value->hasFocus());
        type(value, "1/5/2027");
        MessageBoxScript::clear();
        // Yes answers the Proceed question, so any refusal that follows comes from the date rule,
        // not from declining.
        MessageBoxScript::answer(vbYes);
        press(Qt::Key_Return, value);
        EXPECT_EQ(messages().value(0),
                  records + " will be changed in Journal of General.mdb. Proceed? | Edit Field Content");
        return messages().value(1);
    };
    // The bank's side alone: refused, nothing moves.
    const QString oneSide = edit(
        [&](QComboBox* scope) {
            // The condition Account Number equal to 1010 selects the bank's line of entry 1 only,
            // hence "1 record".
            queryBuilder(scope, [&](QWidget* b) {
                condition(b, 0, "Account Number", "Equal to", "1010");
                press(Qt::Key_Return);
            });
        },
        "1 record");
    EXPECT_EQ(oneSide, splitRefusal(1) + " | Edit Field Content");
    EXPECT_EQ(journal(), before);

    // The whole entry moves.
    EXPECT_EQ(edit([&](QComboBox* scope) { pick(scope, "All Records"); }, "2 records"),
              "2 records changed. | Edit Field Content");
    // All Records takes both lines, and both carry the new date.
    EXPECT_EQ(journal(), (QStringList{"1|1010|2027-01-05", "1|4100|2027-01-05"}));
}

TEST_F(EntryOnOneDateTest, TableBrowserRefusesADateTypedIntoOneLine)
{
    const QStringList before = journal();
    DataGrid* grid = browseTable("General.mdb", "Journal");
    ASSERT_TRUE(grid);
    const int date = columnOf(grid, "Transaction Date");
    grid->setCurrentIndex(grid->model()->index(0, date));
    press(Qt::Key_F2, grid);
    auto* cell = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), "12/20/2026");
    // End then four backspaces drop the "2026" of "12/20/2026", leaving "12/20/" for the new year.
    press(Qt::Key_End, cell);
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Backspace, cell);
    type(cell, "2027");
    MessageBoxScript::clear();
    // Tab leaves the cell, which commits the typed date; settle lets queued events run before the
    // messages are read.
    press(Qt::Key_Tab, cell);
    settle();
    // The refusal here is shown with an empty caption.
    EXPECT_EQ(messages(), QStringList{splitRefusal(1) + " | "});
    EXPECT_EQ(journal(), before);
    // The QPointer turns null once the browser's window is deleted; Escape is pressed until focus
    // leaves the grid, then once on the grid to close the window.
    const QPointer<QWidget> open(grid->parentWidget());
    while (open && grid->isAncestorOf(focused()))
        press(Qt::Key_Escape, focused());
    if (open)
        press(Qt::Key_Escape, grid);
    settle();
    EXPECT_FALSE(open);
}

TEST_F(EntryOnOneDateTest, BulkAppendRefusesAnEntryWhoseLinesCarryDifferentDates)
{
    const QStringList before = journal();
    const QString older = path("past/General.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Journal] ([Entry Number] INTEGER, [Account Number] TEXT, "
                  "[Transaction Date] TEXT, [Debit] CURRENCY, [Credit] CURRENCY)");
    // Entry 9 in the older file has its two lines on 2026-12-20 and 2027-01-05, so one entry
    // carries two dates.
    execOn(older, "INSERT INTO [Journal] VALUES (9, '1010', '2026-12-20', 8500000, NULL), "
                  "(9, '4100', '2027-01-05', NULL, 8500000)");
    frmMassAppend dialog;
    activate(&dialog);
    chooseAppend(&dialog, older, "Journal", "General.mdb", "Journal");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 2) << messages().join("\n").toStdString();
    EXPECT_EQ(messages().value(0),
              "2 records will be appended to Journal of General.mdb. Proceed? | Append Records");
    // Only the start is compared, as the refusal of the append may say more after the shared
    // words.
    EXPECT_TRUE(messages().value(1).startsWith(splitRefusal(9))) << messages().value(1).toStdString();
    EXPECT_EQ(journal(), before);
}
