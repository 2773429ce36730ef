#include "support/ui/DesktopTest.h"

#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

// A receivables invoice saved by PageDown on a real display while a line is still in the line
// boxes: the question comes in a real message box, answered by keys. Esc gives the keys back to
// the box the line was being keyed in and stores nothing, Y adds the line and shows its totals
// without saving, and the next PageDown stores the totals shown.

namespace {

class InvoiceLineQuestionTest : public EveryModuleDesktopTest {
protected:
    // The lines written of invoice `number`, and its amount as stored ("null" before its save).
    int lines(const QString& number)
    {
        return rows(othersDb(), "SELECT count(*) FROM [Invoice Details] WHERE [Invoice Number] = " + number)
            .first()
            .toInt();
    }
    QString stored(const QString& number)
    {
        return rows(othersDb(), "SELECT [Amount] FROM [Invoice] WHERE [Invoice Number] = " + number,
                    {"Amount"})
            .value(0);
    }
    QString shownTotal(ModuleWindow* window) const
    {
        return window->findChild<QLabel*>("lblInvoice(9)")->text();
    }
};

} // namespace

TEST_F(InvoiceLineQuestionTest, ALineLeftInTheBoxesIsAskedAboutAndTheTotalsShownAreStored)
{
    ModuleWindow* window = openModule(6);
    ASSERT_TRUE(window);
    window->tabControl()->setCurrentIndex(1);
    input.settle();
    window->focusHideCursor();
    input.key(Qt::Key_F4);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    const QString number = window->findChild<QLabel*>("lblInvoice(3)")->text();
    input.type("Acme Church Supply");
    input.key(Qt::Key_Return);
    auto* item = window->findChild<QComboBox*>("dbcInvoice(2)");
    input.click(item, item->rect().center());
    input.type("Hall rental, evening");
    for (const char* typed : {"2", "", ""}) {
        input.key(Qt::Key_Return);
        input.type(typed);
    }
    input.key(Qt::Key_Return);
    ASSERT_EQ(lines(number), 1);
    const QString firstTotal = shownTotal(window);
    ASSERT_FALSE(firstTotal.isEmpty());

    // A second line: Up from the remarks to the quantity, which takes the 1 typed.
    for (int i = 0; i < 3; ++i)
        input.key(Qt::Key_Up);
    ASSERT_EQ(focusName(), "txtInvoice(9)");
    input.type("1");
    const QString question = answerMessage([&] { input.key(Qt::Key_PageDown); }, Qt::Key_Escape);
    EXPECT_TRUE(question.startsWith("The line \"Hall rental, evening\" (1 x ")) << question.toStdString();
    EXPECT_EQ(focusName(), "txtInvoice(9)");
    EXPECT_EQ(lines(number), 1);
    EXPECT_EQ(shownTotal(window), firstTotal);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);

    EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_PageDown); }, Qt::Key_Y), question);
    EXPECT_EQ(lines(number), 2);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    const QString total = shownTotal(window);
    EXPECT_NE(total, firstTotal);
    EXPECT_EQ(stored(number), "null");

    const int asked = int(shownMessages().size());
    input.key(Qt::Key_PageDown);
    EXPECT_EQ(shownMessages().size(), asked);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(stored(number), total);
}
