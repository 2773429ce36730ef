#pragma once

#include "PayablesBook.h"

#include "app/ModuleRegistration.h"
#include "payables/window/frmPayable.h"
#include "platform/DataCombo.h"
#include "shell/ModuleKeys.h"
#include "startup/Globals.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// The payables window on a book of its own, opened from the main window as module 2.
class PayablesWindowTest : public ModuleWindowTest<PayablesBookOn<WindowTest>, frmPayable, 2> {
protected:
    void SetUp() override
    {
        PayablesBookOn::SetUp();
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
    }

    // Types into a box as the user does: it takes the focus, then the text.
    void type(const QString& name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus();
        QApplication::processEvents();
        b->selectAll();
        QTest::keyClicks(b, text);
    }
    void choose(const QString& name, const QString& text)
    {
        auto* list = control<DataCombo>(name);
        list->setFocus();
        const int row = list->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        list->setCurrentIndex(row);
        emit list->activated(row);
        QApplication::processEvents();
    }
    // The window opened on the Payment tab, every invoice of the first vendor taken into the
    // payment by Pay All.
    void payAll()
    {
        ASSERT_TRUE(open());
        window->tabControl()->setCurrentIndex(2);
        settle();
        control<QTableWidget>("MSFlexGrid1")->setCurrentCell(0, 0);
        control<QPushButton>("cmdPayAll")->click();
    }
};

// The same window open on its Invoice tab, with vendor Acme.
class InvoiceWindowTest : public PayablesWindowTest {
protected:
    void SetUp() override
    {
        PayablesWindowTest::SetUp();
        addVendor(1, "Acme");
        ASSERT_TRUE(open());
        window->tabControl()->setCurrentIndex(1);
        QApplication::processEvents();
    }

    // An invoice INV-9 of 100.00 from Acme charged to 5100 at once, paid now or later.
    // An empty `invoiceDate` is passed with Enter, as a user going through the boxes does.
    void keyInvoice(bool payNow, const QString& invoiceDate = "3/10/2025")
    {
        window->DataKeyPress(VbKey::F4, 0);
        ASSERT_EQ(window->RecordMode, ModuleMode::Add);
        type("txtInvoice(0)", "3/15/2025");
        choose("dbcInvoice(0)", "Acme");
        type("txtInvoice(1)", "INV-9");
        if (invoiceDate.isEmpty()) {
            for (const char* name : {"txtInvoice(1)", "txtInvoice(2)"}) {
                QTest::keyClick(box(name), Qt::Key_Return);
                QApplication::processEvents();
            }
            ASSERT_EQ(QApplication::focusWidget(), box("txtInvoice(3)"));
        } else {
            type("txtInvoice(2)", invoiceDate);
        }
        control<QRadioButton>(payNow ? "optPayment(1)" : "optPayment(0)")->setChecked(true);
        type("txtInvoice(3)", "100");
        choose("dbcInvoice(2)", "5100 - Supplies");
        type("txtInvoice(4)", "100");
        QTest::keyClick(box("txtInvoice(4)"), Qt::Key_Down);
        QApplication::processEvents();
    }
};
