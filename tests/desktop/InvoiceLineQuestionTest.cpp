#include "support/ui/DesktopTest.h"

#include "platform/ReportRender.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// A receivables invoice saved on a real display (PageDown, Save's Alt key or a click on it) while
// a line is still in the line boxes: the question comes in a real message box, answered by keys,
// before anything of the line is written. Esc gives the keys back to the box the line was being
// keyed in and stores nothing, Y adds the line and shows its totals without saving, and the next
// Save stores the totals shown; N stores the invoice as shown, without the line.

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
    QString number;
    ModuleWindow* window = invoiceWithALine(number);
    ASSERT_TRUE(window);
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

// A second line keyed, the keys in any box of the line (the item, Qty, Unit or Price box), and
// Save pressed by its Alt key or clicked: the question is on screen before anything of the line is
// written, and what is stored is what the answer says. Yes writes the line once and shows its
// totals, stored as shown by the next Save; No stores the invoice as it was shown, without the
// line; Cancel stores nothing and gives the keys back to the box that had them, its text kept.
TEST_F(InvoiceLineQuestionTest, SaveAsksBeforeALineIsWrittenAndDoesWhatTheAnswerSays)
{
    enum class Save { AltKey, Click };
    const struct {
        const char* box;
        int upsFromRemarks;
        const char* typed;
    } boxes[] = {{"dbcInvoice(2)", 4, "Folding chairs"},
                 {"txtInvoice(9)", 3, "3"},
                 {"txtInvoice(10)", 2, "Hour"},
                 {"txtInvoice(11)", 1, "22.50"}};
    const struct {
        const char* name;
        int key;
    } answers[] = {{"Yes", Qt::Key_Y}, {"No", Qt::Key_N}, {"Cancel", Qt::Key_Escape}};

    for (const auto& box : boxes) {
        for (const auto& answer : answers) {
            for (const Save save : {Save::AltKey, Save::Click}) {
                SCOPED_TRACE(QString("%1, %2, %3")
                                 .arg(box.box, answer.name, save == Save::AltKey ? "Alt+S" : "a click")
                                 .toStdString());
                QString number;
                ModuleWindow* window = invoiceWithALine(number);
                ASSERT_TRUE(window);
                const QString firstTotal = shownTotal(window);
                for (int i = 0; i < box.upsFromRemarks; ++i)
                    input.key(Qt::Key_Up);
                ASSERT_EQ(focusName(), box.box);
                input.key(Qt::Key_End);
                input.key(Qt::Key_Home, Qt::ShiftModifier);
                input.type(box.typed);
                ASSERT_EQ(focusedBox()->text(), QString(box.typed)) << focusName().toStdString();
                const auto pressSave = [&] {
                    if (save == Save::AltKey)
                        input.key(Qt::Key_S, Qt::AltModifier);
                    else
                        input.click(window->acceptButton(), window->acceptButton()->rect().center());
                };

                int linesBehind = -1;
                QString totalBehind;
                const QString question = answerMessage(pressSave, answer.key, [&] {
                    linesBehind = lines(number);
                    totalBehind = shownTotal(window);
                });
                input.settle();
                EXPECT_TRUE(question.startsWith("The line \"")) << question.toStdString();
                EXPECT_EQ(linesBehind, 1);
                EXPECT_EQ(totalBehind, firstTotal);

                if (answer.key == Qt::Key_Y) {
                    EXPECT_EQ(lines(number), 2);
                    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
                    EXPECT_EQ(stored(number), "null");
                    const QString total = shownTotal(window);
                    EXPECT_NE(total, firstTotal);
                    const int asked = int(shownMessages().size());
                    pressSave();
                    input.settle();
                    EXPECT_EQ(shownMessages().size(), asked);
                    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
                    EXPECT_EQ(lines(number), 2);
                    EXPECT_EQ(stored(number), total);
                } else if (answer.key == Qt::Key_N) {
                    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
                    EXPECT_EQ(lines(number), 1);
                    EXPECT_EQ(stored(number), firstTotal);
                } else {
                    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
                    EXPECT_EQ(lines(number), 1);
                    EXPECT_EQ(shownTotal(window), firstTotal);
                    EXPECT_EQ(focusName(), box.box);
                    ASSERT_TRUE(focusedBox());
                    EXPECT_EQ(focusedBox()->text(), QString(box.typed));
                }
                closeEveryWindow();
            }
        }
    }
}

// Print clicked with the keys in the price box of a line being keyed: leaving the box writes the
// line, and the invoice printed holds it, with the totals it then has, as the screen shows them.
TEST_F(InvoiceLineQuestionTest, PrintFromThePriceBoxPrintsTheLineLeavingItWrites)
{
    QString number;
    ModuleWindow* window = invoiceWithALine(number);
    ASSERT_TRUE(window);
    input.key(Qt::Key_Up);
    ASSERT_EQ(focusName(), "txtInvoice(11)");
    input.key(Qt::Key_End);
    input.key(Qt::Key_Home, Qt::ShiftModifier);
    input.type("22.50");
    ReportScript::clear();
    auto* print = window->findChild<QPushButton*>("cmdPrint");
    input.click(print, print->rect().center());
    input.settle();

    ASSERT_EQ(ReportScript::runs().size(), 1) << shownMessages().join("\n").toStdString();
    const ReportDocument& printed = ReportScript::runs()[0].document;
    EXPECT_EQ(column(printed, "{Lines.Total}"), (QStringList{"300.00", "45.00"}));
    EXPECT_EQ(column(printed, "@InvTotal"), QStringList{"345.00"});
    EXPECT_EQ(lines(number), 2);
    EXPECT_EQ(shownTotal(window), "345.00");
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
}
