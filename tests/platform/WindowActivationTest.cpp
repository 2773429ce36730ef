#include "platform/WindowActivation.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <gtest/gtest.h>

class WindowActivationTest : public WindowTest {};

// A dialog that closes gives the keyboard back to the window it belongs to, so that the
// window's keys work again without a click.
TEST_F(WindowActivationTest, ClosingADialogActivatesItsWindow)
{
    WindowActivation::install();
    QMainWindow owner;
    owner.show();
    owner.activateWindow();
    settle();
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    auto* dialog = new QDialog(&owner);
    dialog->show();
    dialog->activateWindow();
    settle();
    ASSERT_EQ(QApplication::activeWindow(), dialog);
    dialog->reject();
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &owner);
}
