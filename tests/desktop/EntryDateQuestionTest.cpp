#include "support/ui/DesktopTest.h"

#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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
    // A new entry of the ledger `window` dated 3/1/2025, balanced by keys: 5100 debited and 4100
    // credited by 10. The Post button has the keys. Gives back the Date box.
    QLineEdit* balancedEntry(ModuleWindow* window)
    {
        QLineEdit* date = keyBalancedEntry(window);
        EXPECT_EQ(lineDates(), QStringList({"2025-03-01", "2025-03-01"}));
        return date;
    }
    // The Date box reached by Shift+Tab and 3/2/2025 typed over its date.
    void typeNewDate(QLineEdit* date)
    {
        for (int back = 0; back < 10 && QApplication::focusWidget() != date; ++back)
            input.key(Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), date) << focusName().toStdString();
        input.type("3/2/2025");
        EXPECT_EQ(date->text(), "3/2/2025");
    }
    // How Post is reached, and whether the Date box is left by Tab first.
    enum class Path { TabThenAltP, TabThenClick, AltPInTheBox, ClickInTheBox, PageDownInTheBox };
    void post(ModuleWindow* window, Path path)
    {
        if (path == Path::TabThenClick || path == Path::ClickInTheBox)
            input.click(window->acceptButton(), window->acceptButton()->rect().center());
        else if (path == Path::PageDownInTheBox)
            input.key(Qt::Key_PageDown);
        else
            input.key(Qt::Key_P, Qt::AltModifier);
    }
    QStringList posted() const
    {
        return rows(generalDb(), "SELECT DISTINCT [Transaction Date] FROM [Journal] WHERE [Entry Number] IN "
                                 "(SELECT [Entry Number] FROM [Journal] WHERE [Account Number] = '5100')");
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

// The entry is posted on the date its Date box shows. Its lines keyed on 3/1/2025, the box given
// 3/2/2025: whether the box is left by Tab before Post (Alt+P or a click) or Post is pressed with
// the keys still in it (Alt+P, a click, PageDown), the question comes before anything is posted.
// No keeps the lines on their day and the box shows it again, Yes moves them: the entry is posted
// on the day the box then shows, never on another.
TEST_F(EntryDateQuestionTest, PostTakesTheDateTheBoxShows)
{
    const QString question =
        "Lines keyed for this entry are dated 3/1/2025.\rMove every line of the entry to 3/2/2025?";
    const std::pair<Path, const char*> paths[] = {{Path::TabThenAltP, "Tab, then Alt+P"},
                                                  {Path::TabThenClick, "Tab, then a click on Post"},
                                                  {Path::AltPInTheBox, "Alt+P in the box"},
                                                  {Path::ClickInTheBox, "a click on Post from the box"},
                                                  {Path::PageDownInTheBox, "PageDown in the box"}};
    for (const auto& [path, name] : paths) {
        for (const int answer : {Qt::Key_N, Qt::Key_Y}) {
            SCOPED_TRACE(QString("%1, %2").arg(name, answer == Qt::Key_Y ? "Yes" : "No").toStdString());
            run(generalDb(), "DELETE FROM [Journal] WHERE [Entry Number] IN (SELECT [Entry Number] FROM "
                             "[Journal] WHERE [Account Number] = '5100')");
            ModuleWindow* window = openModule(0);
            ASSERT_NE(window, nullptr);
            QLineEdit* date = balancedEntry(window);
            typeNewDate(date);
            // The date the box last showed before the post emptied it.
            QString lastShown = date->text();
            QObject::connect(date, &QLineEdit::textChanged, date, [&](const QString& text) {
                if (!text.isEmpty())
                    lastShown = text;
            });
            if (path == Path::TabThenAltP || path == Path::TabThenClick) {
                EXPECT_EQ(answerMessage([this] { input.key(Qt::Key_Tab); }, answer), question);
                EXPECT_EQ(date->text(), answer == Qt::Key_Y ? "3/2/2025" : "3/1/2025");
                EXPECT_EQ(answerMessage([&] { post(window, path); }, Qt::Key_Return), "");
            } else {
                EXPECT_EQ(answerMessage([&] { post(window, path); }, answer), question);
            }
            if (path == Path::ClickInTheBox) {
                // The click was spent on the question, which came as it pressed the button: the
                // box shows the day the lines carry, and the next click posts.
                EXPECT_EQ(window->RecordMode, ModuleMode::Add);
                EXPECT_EQ(date->text(), answer == Qt::Key_Y ? "3/2/2025" : "3/1/2025");
                EXPECT_EQ(answerMessage([&] { post(window, path); }, Qt::Key_Return), "");
            }
            EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
            EXPECT_EQ(lastShown, answer == Qt::Key_Y ? "3/2/2025" : "3/1/2025");
            EXPECT_EQ(posted(), QStringList{answer == Qt::Key_Y ? "2025-03-02" : "2025-03-01"});
            closeEveryWindow();
        }
    }
}
