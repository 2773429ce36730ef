#pragma once

#include "ReceivablesBook.h"

#include "app/ModuleRegistration.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "receivables/window/frmReceivables.h"
#include "shell/ModuleKeys.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

// The receivables window on a receivables book: the fixtures of the window tests derive from it,
// fill their book in SetUp and then call showWindows().
class ReceivablesWindowFixture : public ModuleWindowTest<ReceivablesBookOn<WindowTest>, frmReceivables, 6> {
protected:
    // Registers the module windows and shows the main window for an administrator.
    void showWindows()
    {
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
    }
    // A book with the item "Hymnal" on account 4200 and a receivables account, its windows shown:
    // the book the invoice tests key their lines on.
    void showWindowsWithHymnal()
    {
        addSalesItem("Hymnal", "12.50", "each", "4200");
        setSetting("Receivable", 1);
        showWindows();
    }
    // The name of the control that has the focus; a picker's own edit box counts as the picker.
    QString focusName() const
    {
        QWidget* f = QApplication::focusWidget();
        if (f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget()))
            f = f->parentWidget();
        return f ? f->objectName() : QString();
    }
    // Opens the window on the invoice tab and starts a new invoice for `customer`, the cursor in
    // the item box of its first line.
    [[nodiscard]] bool startInvoice(const QString& customer)
    {
        if (!open())
            return false;
        window->tabControl()->setCurrentIndex(1);
        QApplication::processEvents();
        window->DataKeyPress(VbKey::F4, 0);
        typeHere(customer);
        key(Qt::Key_Return);
        control<QComboBox>("dbcInvoice(2)")->setFocus();
        return true;
    }
    // Keys an invoice line of `item` and `quantity` at the item's own price: the item, its
    // quantity, and Enter past the unit and the price, which stages the line.
    void keyItem(const QString& item, const QString& quantity)
    {
        typeHere(item);
        key(Qt::Key_Return);
        typeHere(quantity);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
    }
    // Clicks the report at `row` of the Reports tab's list, as the user picks a report.
    void clickReport(int row)
    {
        auto* list = control<QListWidget>("List1");
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        QApplication::processEvents();
    }
    // Types over what the focused box holds, as the user does once the box selected its text.
    void typeHere(const QString& text)
    {
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }
    // The message boxes shown so far, each as "text | title".
    QStringList said() const
    {
        QStringList texts;
        for (const MessageBoxCall& call : MessageBoxScript::calls())
            texts << call.text + " | " + call.title;
        return texts;
    }
};
