#pragma once

#include "PayrollBook.h"
#include "app/ModuleRegistration.h"
#include "payroll/window/frmPayroll.h"
#include "platform/UserRights.h"
#include "shell/ModuleKeys.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The payroll window on the walk's book, opened from the main window as module 3.
class PayrollWindowTest : public ModuleWindowTest<PayrollBookOn<WindowTest>, frmPayroll, 3> {
protected:
    void SetUp() override
    {
        PayrollBookOn::SetUp();
        addWalkEmployees();
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
    }

    QLineEdit* pay(int index) const { return box(QString("txtPayJournal(%1)").arg(index)); }
    QString label(int index) const { return control<QLabel>(QString("lblJournal(%1)").arg(index))->text(); }

    // The control that has the focus; a picker whose list is open, for the list.
    QWidget* focusedControl() const
    {
        QWidget* w = QApplication::focusWidget();
        if (w && w->window() != w && (w->window()->windowFlags() & Qt::Popup)
            && qobject_cast<QComboBox*>(w->window()->parentWidget()))
            return w->window()->parentWidget();
        return w;
    }

    // Types into the box that has the focus, as the user does.
    void typeHere(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }

    void toWages()
    {
        window->DataKeyPress(VbKey::F3, 0);
        settle();
        ASSERT_EQ(window->currentTab(), 1);
        pay(0)->setText("12/15/2026");
    }

    // Print on the Wages tab, and Print in the check dialog it opens: the check number the dialog
    // proposed.
    QString printCheck()
    {
        QString proposed;
        const Modal dialog = whileModal([this] { window->runButton('P'); },
                                        [&proposed](QWidget* d) {
                                            proposed = d->findChild<QLineEdit*>("Text1(0)")->text();
                                            d->findChild<QPushButton*>("cmdPrint")->click();
                                        });
        EXPECT_EQ(dialog.name, "frmPrintCheck");
        return proposed;
    }

    // What a read-only user must never change.
    QStringList files()
    {
        return rows(generalDb(), "SELECT count(*) FROM [Journal]")
               + rows(othersDb(), "SELECT * FROM [Payroll] ORDER BY [ID]")
               + rows(othersDb(), "SELECT * FROM [System]")
               + rows(generalDb(), "SELECT [Check Number] FROM [System]");
    }
};
