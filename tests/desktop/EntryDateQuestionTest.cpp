#include "support/ui/DesktopTest.h"

#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

// The ledger's Journal: a line keyed, then another date typed into the Date box. The question
// whether to move the line to it comes whenever the box is left with a date the lines do not
// carry: after No the lines keep their day, and the same date typed again asks again.

namespace {

class EntryDateQuestionTest : public EveryModuleDesktopTest {
protected:
    // The Date box reached by Shift+Tab, given a date by the keys and left by Tab.
    QString retype(QLineEdit* date, const char* text, int answer)
    {
        for (int back = 0; back < 4 && QApplication::focusWidget() != date; ++back)
            input.key(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), date) << focusName().toStdString();
        input.type(text);
        EXPECT_EQ(date->text(), text);
        return answerMessage([this] { input.key(Qt::Key_Tab); }, answer);
    }
    QStringList lineDates() const
    {
        return rows(systemDb(), "SELECT [Transaction Date] FROM [Scratchpad] WHERE [Module] = 'G'");
    }
};

} // namespace

TEST_F(EntryDateQuestionTest, TheQuestionComesWheneverTheLinesDateDiffersFromTheBox)
{
    ModuleWindow* window = openModule(0);
    ASSERT_NE(window, nullptr);
    pressFromTab(window, 0, {Qt::Key_F4});
    ASSERT_EQ(focusName(), "txtJournal(1)");
    auto* date = focusedBox();
    input.type("3/1/2025");
    // A line on account 5100 (its first digit) with a debit of 10.
    for (int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_5, Qt::Key_Return})
        input.key(key);
    ASSERT_EQ(focusName(), "txtJournal(3)");
    input.type("10\n");
    ASSERT_EQ(lineDates(), QStringList({"2025-03-01"}));
    if (QApplication::activePopupWidget())
        input.key(Qt::Key_Escape);

    const QString question =
        "Lines keyed for this entry are dated 3/1/2025.\rMove every line of the entry to 3/2/2025?";
    EXPECT_EQ(retype(date, "3/2/2025", Qt::Key_N), question);
    EXPECT_EQ(lineDates(), QStringList({"2025-03-01"}));
    // The same date again: the line is still on its own day, and the question comes again.
    EXPECT_EQ(retype(date, "3/2/2025", Qt::Key_Y), question);
    EXPECT_EQ(lineDates(), QStringList({"2025-03-02"}));
    // Now that the line carries the box's date nothing is asked.
    EXPECT_EQ(retype(date, "3/2/2025", Qt::Key_N), "");
    closeEveryWindow();
}
