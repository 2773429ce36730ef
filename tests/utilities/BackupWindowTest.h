#pragma once

#include "app/CommandRegistration.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "support/ui/WindowTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The backup window worked as a user does, with the menu commands registered.
class BackupWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerMenuCommands();
    }
    // Ctrl+K with `entry` typed as the file and `destination` as the destination, then Save.
    void backUp(const QString& entry, const QString& destination)
    {
        MenuCommands::run("SaveToBackup", main);
        settle();
        QWidget* form = main->findChild<QWidget*>("CopyFile");
        ASSERT_TRUE(form);
        auto* files = form->findChild<QComboBox*>("Combo1");
        files->hidePopup();
        QTest::keyClicks(files->lineEdit(), entry);
        auto* target = form->findChild<QLineEdit*>("FileTarget");
        target->setFocus(Qt::TabFocusReason);
        settle();
        target->clear();
        QTest::keyClicks(target, destination);
        QTest::mouseClick(form->findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        settle();
        EXPECT_FALSE(main->findChild<QWidget*>("CopyFile"));
    }
};
