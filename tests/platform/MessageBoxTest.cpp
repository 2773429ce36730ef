#include "platform/MessageBox.h"
#include "support/ui/WindowTest.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

class MessageBoxTest : public WindowTest {
protected:
    void TearDown() override
    {
        MessageBoxScript::install();
        WindowTest::TearDown();
    }
};

} // namespace

// A message about a long list fits a screen 768 pixels high however long the list: the list, whole,
// scrolls in a box of its own beneath the message, and the buttons answer as a message box's do
// (Esc No, Enter the default button, a click its own).
TEST_F(MessageBoxTest, AListBeneathAMessageScrollsAndTheBoxFitsTheScreen)
{
    QStringList lines;
    for (int i = 1; i <= 400; ++i)
        lines << QString("Entries %1 to %2 are missing, dated between 3/1/2025 and 3/2/2025.")
                     .arg(i * 10)
                     .arg(i * 10 + 5);
    struct Case {
        int buttons;
        std::function<void(QWidget*)> answer;
        int result;
    };
    const auto press = [](int key) { return [key](QWidget* box) { QTest::keyClick(box, Qt::Key(key)); }; };
    const Case cases[] = {
        {vbYesNo | vbQuestion | vbDefaultButton2, press(Qt::Key_Escape), vbNo},
        {vbYesNo | vbQuestion | vbDefaultButton2, press(Qt::Key_Return), vbNo},
        {vbYesNo | vbQuestion, press(Qt::Key_Return), vbYes},
        {vbYesNo | vbQuestion | vbDefaultButton2,
         [](QWidget* box) {
             auto* buttons = box->findChild<QDialogButtonBox*>();
             ASSERT_TRUE(buttons);
             QTest::mouseClick(buttons->button(QDialogButtonBox::Yes), Qt::LeftButton);
         },
         vbYes},
    };
    MessageBoxScript::uninstall();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        int result = 0;
        const Modal shown = answerDialog(
            "MessageList",
            [&] { result = MsgBox("Put the new file in place?", c.buttons, "Repair", lines.join('\n')); },
            [&](QWidget* box) {
                auto* list = box->findChild<QPlainTextEdit*>("Details");
                ASSERT_TRUE(list);
                EXPECT_EQ(list->toPlainText(), lines.join('\n'));
                EXPECT_TRUE(list->isReadOnly());
                EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
                EXPECT_EQ(box->windowTitle(), "Repair");
                c.answer(box);
            });
        EXPECT_EQ(result, c.result);
        EXPECT_LE(shown.geometry.height(), 700);
        EXPECT_LE(shown.geometry.width(), 1024);
    }
}
