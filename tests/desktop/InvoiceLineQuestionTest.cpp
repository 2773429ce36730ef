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
    // The amount of invoice `number` as stored ("null" before its save).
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

    // From the remarks, Up `ups` times to the line box `box`, whose text `typed` replaces, as the
    // user selects it and types; false when the keys or the text went elsewhere.
    bool typeOverLineBox(const char* box, int ups, const char* typed)
    {
        for (int i = 0; i < ups; ++i)
            input.key(Qt::Key_Up);
        if (focusName() != box)
            return false;
        input.key(Qt::Key_End);
        input.key(Qt::Key_Home, Qt::ShiftModifier);
        input.type(typed);
        return focusedBox() && focusedBox()->text() == QString(typed);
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
    EXPECT_EQ(invoiceLines(number), 1);
    EXPECT_EQ(shownTotal(window), firstTotal);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);

    EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_PageDown); }, Qt::Key_Y), question);
    EXPECT_EQ(invoiceLines(number), 2);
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
                ASSERT_TRUE(typeOverLineBox(box.box, box.upsFromRemarks, box.typed));
                const auto pressSave = [&] {
                    if (save == Save::AltKey)
                        input.key(Qt::Key_S, Qt::AltModifier);
                    else
                        input.click(window->acceptButton(), window->acceptButton()->rect().center());
                };

                int linesBehind = -1;
                QString totalBehind;
                const QString question = answerMessage(pressSave, answer.key, [&] {
                    linesBehind = invoiceLines(number);
                    totalBehind = shownTotal(window);
                });
                input.settle();
                EXPECT_TRUE(question.startsWith("The line \"")) << question.toStdString();
                EXPECT_EQ(linesBehind, 1);
                EXPECT_EQ(totalBehind, firstTotal);

                if (answer.key == Qt::Key_Y) {
                    EXPECT_EQ(invoiceLines(number), 2);
                    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
                    EXPECT_EQ(stored(number), "null");
                    const QString total = shownTotal(window);
                    EXPECT_NE(total, firstTotal);
                    const int asked = int(shownMessages().size());
                    pressSave();
                    input.settle();
                    EXPECT_EQ(shownMessages().size(), asked);
                    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
                    EXPECT_EQ(invoiceLines(number), 2);
                    EXPECT_EQ(stored(number), total);
                } else if (answer.key == Qt::Key_N) {
                    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
                    EXPECT_EQ(invoiceLines(number), 1);
                    EXPECT_EQ(stored(number), firstTotal);
                } else {
                    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
                    EXPECT_EQ(invoiceLines(number), 1);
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
    EXPECT_EQ(invoiceLines(number), 2);
    EXPECT_EQ(shownTotal(window), "345.00");
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
}

// Print pressed (by its Alt key or a click) while a second line is keyed into the item, Qty or
// Unit box: the line is asked about before anything is printed, and the paper holds the lines the
// books hold. Yes writes the line and prints it with the invoice; No prints the invoice as the
// books hold it, the line still in the boxes for the next Save to ask about; Cancel prints nothing
// and gives the keys back to the box that had them, its text kept.
TEST_F(InvoiceLineQuestionTest, PrintAsksAboutALineLeftInTheBoxesBeforePrinting)
{
    const struct {
        const char* box;
        int upsFromRemarks;
        const char* typed;
    } boxes[] = {
        {"dbcInvoice(2)", 4, "Folding chairs"}, {"txtInvoice(9)", 3, "3"}, {"txtInvoice(10)", 2, "Hour"}};
    const struct {
        const char* name;
        int key;
    } answers[] = {{"Yes", Qt::Key_Y}, {"No", Qt::Key_N}, {"Cancel", Qt::Key_Escape}};

    int pressing = 0;
    for (const auto& box : boxes) {
        for (const auto& answer : answers) {
            // Alt+P and a click take turns, so that each box and each answer meets both.
            const bool altKey = pressing++ % 2 == 0;
            SCOPED_TRACE(
                QString("%1, %2, %3").arg(box.box, answer.name, altKey ? "Alt+P" : "a click").toStdString());
            QString number;
            ModuleWindow* window = invoiceWithALine(number);
            ASSERT_TRUE(window);
            const QString firstTotal = shownTotal(window);
            ASSERT_TRUE(typeOverLineBox(box.box, box.upsFromRemarks, box.typed));
            ReportScript::clear();
            auto* print = window->findChild<QPushButton*>("cmdPrint");
            const auto pressPrint = [&] {
                if (altKey)
                    input.key(Qt::Key_P, Qt::AltModifier);
                else
                    input.click(print, print->rect().center());
            };

            qsizetype printedBehind = -1;
            int linesBehind = -1;
            const QString question = answerMessage(pressPrint, answer.key, [&] {
                printedBehind = ReportScript::runs().size();
                linesBehind = invoiceLines(number);
            });
            input.settle();
            EXPECT_TRUE(question.startsWith("The line \"")) << question.toStdString();
            EXPECT_TRUE(question.contains("before printing")) << question.toStdString();
            EXPECT_EQ(printedBehind, 0);
            EXPECT_EQ(linesBehind, 1);
            EXPECT_EQ(window->RecordMode, ModuleMode::Add);

            if (answer.key == Qt::Key_Escape) {
                EXPECT_TRUE(ReportScript::runs().isEmpty());
                EXPECT_EQ(invoiceLines(number), 1);
                EXPECT_EQ(focusName(), box.box);
                ASSERT_TRUE(focusedBox());
                EXPECT_EQ(focusedBox()->text(), QString(box.typed));
            } else {
                ASSERT_EQ(ReportScript::runs().size(), 1) << shownMessages().join("\n").toStdString();
                const ReportDocument& printed = ReportScript::runs()[0].document;
                const int stored = invoiceLines(number);
                EXPECT_EQ(stored, answer.key == Qt::Key_Y ? 2 : 1);
                EXPECT_EQ(column(printed, "{Lines.Total}").size(), stored);
                EXPECT_EQ(column(printed, "@InvTotal"), QStringList{shownTotal(window)});
                if (answer.key == Qt::Key_N) {
                    EXPECT_EQ(shownTotal(window), firstTotal);
                    // The line left out of the paper is still in the boxes: Save asks about it.
                    EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_PageDown); }, Qt::Key_Escape).left(10),
                              "The line \"");
                }
            }
            closeEveryWindow();
        }
    }
}

// A new invoice whose only line is still in the boxes, Save by PageDown from the price box and No
// to the question: the invoice has no line and nothing is saved. The line is still keyed: Enter
// from the price box writes it, and Save then stores the invoice with it.
TEST_F(InvoiceLineQuestionTest, ALineLeftOutOfARefusedSaveIsWrittenByEnter)
{
    QString number;
    ModuleWindow* window = invoiceKeyedToPrice(number);
    ASSERT_TRUE(window);
    EXPECT_EQ(answerMessages([&] { input.key(Qt::Key_PageDown); }, {Qt::Key_N, Qt::Key_Return}).value(1),
              "The invoice has no line. Key at least one line before saving.");
    input.settle();
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(invoiceLines(number), 0);
    ASSERT_EQ(focusName(), "txtInvoice(11)");

    input.key(Qt::Key_Return);
    EXPECT_EQ(invoiceLines(number), 1);
    EXPECT_EQ(focusName(), "txtInvoice(12)");
    const QString total = shownTotal(window);
    EXPECT_FALSE(total.isEmpty());
    const int asked = int(shownMessages().size());
    input.key(Qt::Key_PageDown);
    input.settle();
    EXPECT_EQ(shownMessages().size(), asked);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(stored(number), total);
}
