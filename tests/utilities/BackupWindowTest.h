#pragma once

#include "app/CommandRegistration.h"
#include "platform/UserRights.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"
#include "utilities/DataFiles.h"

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
    // The parish book in the main window, open to the administrator, its files closed.
    void showBook()
    {
        seedYearendParish();
        showMainWindow();
        // No user registered: the administrator, as the start makes it.
        UserLevel = 0;
        main->openToAdministrator();
        DataFiles::closeConnectionsTo(generalPath());
        DataFiles::closeConnectionsTo(othersPath());
    }
    // Ctrl+K with `entry` typed as the file and `destination` as the destination, then Save; the
    // run ends and closes the window.
    void backUp(const QString& entry, const QString& destination)
    {
        typeAndSave(entry, destination);
        EXPECT_FALSE(main->findChild<QWidget*>("CopyFile"));
    }
    // The same, whether the window closes or not.
    void typeAndSave(const QString& entry, const QString& destination)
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
    }
};
