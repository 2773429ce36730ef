#include "platform/BoxBehaviour.h"
#include "platform/EntryBox.h"
#include "platform/MessageBox.h"
#include "support/ui/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `rule` when its box is entered (true) or left (false): at once, as a window's own event
// filter does, or once the change of focus is over, as the bulk dialogs do.
class FocusRule : public QObject {
public:
    FocusRule(QLineEdit* box, bool queued, std::function<void(bool)> rule)
        : QObject(box), m_queued(queued), m_rule(std::move(rule))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        const bool entered = event->type() == QEvent::FocusIn;
        if (m_queued)
            QTimer::singleShot(0, this, [this, entered] { m_rule(entered); });
        else
            m_rule(entered);
        return false;
    }

private:
    bool m_queued;
    std::function<void(bool)> m_rule;
};

class BoxBehaviourTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        BoxBehaviour::install();
        form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        for (QLineEdit** b : {&first, &second, &third}) {
            *b = new QLineEdit(form);
            layout->addWidget(*b);
        }
        form->show();
        QApplication::setActiveWindow(form);
        settle();
    }
    void TearDown() override
    {
        delete form;
        WindowTest::TearDown();
    }

    QWidget* form = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QLineEdit* third = nullptr;
};

} // namespace

// A value refused as its box is left shows its message once, whether the check runs at once or
// once the focus has settled: the message taking the focus from the box and giving it back is
// no leaving of the box.
TEST_F(BoxBehaviourTest, ARefusedValueShowsItsMessageOnce)
{
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "after the change of focus" : "during the change of focus");
        auto* rule = new FocusRule(first, queued, [this](bool entered) {
            if (entered || first->text() == "12")
                return;
            first->setFocus();
            MsgBox("Enter a currency value.", vbInformation);
        });
        MessageBoxScript::clear();
        first->setFocus(Qt::TabFocusReason);
        first->setText("abc");
        QTest::keyClick(first, Qt::Key_Tab);
        settle();
        EXPECT_EQ(messages(), QStringList{"Enter a currency value. | "});
        EXPECT_EQ(focused(), first);
        // Keyed again, the value passes and the focus moves on.
        first->clear();
        QTest::keyClicks(first, "12");
        QTest::keyClick(first, Qt::Key_Tab);
        settle();
        EXPECT_EQ(messages().size(), 1);
        EXPECT_EQ(focused(), second);
        delete rule;
    }
}

// A box whose entering check refuses and sends the focus elsewhere shows its message once; the
// focus lands where the check sent it, and no loop starts as the message gives the focus back.
TEST_F(BoxBehaviourTest, AnEnteringCheckRunsOnceWhenItsMessageCloses)
{
    int checks = 0;
    new FocusRule(second, false, [&](bool entered) {
        if (!entered)
            return;
        ++checks;
        if (first->text().isEmpty()) {
            MsgBox("Enter a name.", vbInformation);
            first->setFocus();
        }
    });
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    settle();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(messages(), QStringList{"Enter a name. | "});
    EXPECT_EQ(focused(), first);
}

// A message over a box typed into. A notice shown as Enter takes what the box holds refuses it:
// the box comes back selected whole, to be typed over. After any other message (the error of a
// command reached by its key, Yes or No to a question) the box is as it was left and the next key
// goes on from the caret.
TEST_F(BoxBehaviourTest, AMessageGivesTheBoxBackAsLeftUnlessItRefusedWhatTheBoxHolds)
{
    BoxBehaviour::applyTo(form);
    int buttons = vbInformation;
    QObject::connect(first, &QLineEdit::returnPressed, form,
                     [&] { MsgBox("Enter a currency value.", buttons); });
    auto* command = new QAction(form);
    command->setShortcut(QKeySequence(Qt::Key_F9));
    form->addAction(command);
    QObject::connect(command, &QAction::triggered, form,
                     [&] { MsgBox("No text editor was found.", buttons); });
    const struct {
        const char* what;
        QKeyCombination key;
        int buttons;
        int answer;
        const char* after;
    } cases[] = {
        {"a notice refusing the box's value on Enter", Qt::Key_Return, vbInformation, vbOK, "9"},
        {"a command's error", Qt::Key_F9, vbExclamation, vbOK, "129"},
        {"No to a question on Enter", Qt::Key_Return, vbYesNo + vbQuestion + vbDefaultButton2, vbNo, "129"},
        {"Yes to a question on Enter", Qt::Key_Return, vbYesNo + vbQuestion + vbDefaultButton2, vbYes, "129"},
        {"No to a command's question", Qt::Key_F9, vbYesNo + vbQuestion, vbNo, "129"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxScript::clear();
        second->setFocus(Qt::TabFocusReason);
        first->setText("40");
        first->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(first, "12");
        ASSERT_EQ(first->text(), "12");
        buttons = c.buttons;
        MessageBoxScript::answer(c.answer);
        QTest::keyClick(first, c.key.key(), c.key.keyboardModifiers());
        settle();
        ASSERT_EQ(messages().size(), 1);
        QTest::keyClick(first, Qt::Key_9);
        EXPECT_EQ(first->text(), c.after);
    }
}

// A record box keeps its typing rules while it lives, and its rules stay out of the way of its
// destruction: a box that holds the focus when its window goes is left, from ~QWidget, with no
// rule acting on what is no longer a box (the sanitizer build sees a wrong cast there).
TEST_F(BoxBehaviourTest, ARecordBoxHoldingTheFocusDiesWithItsWindow)
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    auto* amount = new QLineEdit(pane);
    auto* name = new QLineEdit(pane);
    layout->addWidget(amount);
    layout->addWidget(name);
    EntryBox::install(amount, EntryBox::Numeric);
    EntryBox::install(name);
    pane->show();
    QApplication::setActiveWindow(pane);
    amount->setFocus();
    settle();
    QTest::keyClicks(amount, "12a.5");
    EXPECT_EQ(amount->text(), "12.5");
    QTest::keyClick(amount, Qt::Key_Return);
    settle();
    ASSERT_EQ(focused(), name);
    delete pane;
    settle();
    EXPECT_EQ(focused(), nullptr);
}
