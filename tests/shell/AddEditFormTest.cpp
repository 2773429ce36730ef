/*
 * Tests a four-button chooser. Each button hides the form and records its index as the answer,
 * also shown in the "btn" label. Closing the window or pressing Escape answers 0. Tab order runs
 * New, Edit, Cancel, Delete, which is not the top-to-bottom order. A caller can show it modally
 * with exec and then read the answer.
 */
#include "shell/AddEditForm.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{

class AddEditFormTest : public WindowTest
{
protected:
    // Buttons are found by the object name SSCommand1(index), where the index is the answer each
    // gives: New 1, Edit 2, Delete 3, Cancel 0.
    static QPushButton* button(AddEditForm& form, int index)
    {
        return form.findChild<QPushButton*>(QString("SSCommand1(%1)").arg(index));
    }
};

} // namespace

TEST_F(AddEditFormTest, EachButtonAnswersItsIndex)
{
    const std::pair<const char*, int> answers[] = {{"New", 1}, {"Edit", 2}, {"Delete", 3}, {"Cancel", 0}};
    for (const auto& [caption, index] : answers) {
        // A fresh form for each button, because a click hides the form and sets its answer.
        AddEditForm form;
        form.show();
        EXPECT_EQ(form.findChild<QLabel*>("btn")->text(), "0");
        ASSERT_EQ(button(form, index)->text(), caption);
        QTest::mouseClick(button(form, index), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << caption;
        EXPECT_EQ(form.answer(), index) << caption;
        EXPECT_EQ(form.findChild<QLabel*>("btn")->text(), QString::number(index));
    }
}

TEST_F(AddEditFormTest, ClosingOrEscapeAnswersCancel)
{
    AddEditForm closed;
    closed.show();
    closed.close();
    EXPECT_EQ(closed.answer(), 0);

    AddEditForm escaped;
    escaped.show();
    // Escape sent while New has the focus still answers 0, not 1.
    QTest::keyClick(button(escaped, 1), Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(escaped.answer(), 0);
}

TEST_F(AddEditFormTest, TheKeyboardMovesNewEditCancelDelete)
{
    AddEditForm form;
    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), "Functions");
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), button(form, 1));
    // From New, Tab reaches Edit, then Cancel, then Delete.
    for (int next : {2, 0, 3}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button(form, next));
    }
    // Buttons stand New, Delete, Edit, Cancel from the top.
    EXPECT_LT(button(form, 1)->y(), button(form, 3)->y());
    EXPECT_LT(button(form, 3)->y(), button(form, 2)->y());
    EXPECT_LT(button(form, 2)->y(), button(form, 0)->y());

    // The focus ends on Delete after the three Tabs, so Space answers 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(form.answer(), 3);
}

TEST_F(AddEditFormTest, ACallerShowsItModallyAndReadsTheAnswer)
{
    auto* owner = new QWidget;
    owner->show();
    // The caller's sequence: a fresh chooser, a modal show, the answer, the chooser unloaded.
    const auto ask = [owner](int press) {
        AddEditForm form(owner);
        // The zero-delay timer fires only once exec's loop runs, so the press happens inside the
        // modal loop; the button hiding the form is what lets exec return.
        QTimer::singleShot(0, &form, [&form, press] {
            QTest::keyClick(form.findChild<QPushButton*>(QString("SSCommand1(%1)").arg(press)),
                            Qt::Key_Space);
        });
        form.exec();
        return form.answer();
    };
    EXPECT_EQ(ask(3), 3);
    EXPECT_EQ(ask(0), 0);
    EXPECT_EQ(ask(2), 2);
}
