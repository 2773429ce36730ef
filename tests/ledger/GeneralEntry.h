#pragma once

#include "GeneralWindow.h"

#include "ledger/window/frmDelMonthly.h"
#include "platform/DataCombo.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/ReportRender.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

// The general-ledger window keyed as a user keys it: the boxes and pickers of its tabs by name,
// lines keyed into the journal, and what the books and the staged lines hold after.
class GeneralEntryTest : public GeneralWindowTest {
protected:
    // Rows of a query on a database file, each row's values joined by "|".
    static QStringList rows(const QString& file, const QString& sql)
    {
        QStringList result;
        {
            auto db = Db::open(file, "entry-test-read", Db::Access::ReadOnly);
            EXPECT_TRUE(db.ok());
            QSqlQuery q(db.value());
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
            while (q.next()) {
                QStringList values;
                for (int c = 0; c < q.record().count(); ++c)
                    values << q.value(c).toString();
                result << values.join('|');
            }
        }
        Db::close("entry-test-read");
        return result;
    }
    QStringList ledger(const QString& sql) const { return rows(general(), sql); }
    QStringList staged() const
    {
        return rows(path("Accsys.mdb"), "SELECT [Account Number], Debit, Credit, "
                                        "[Check Number], Module FROM Scratchpad");
    }

    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    QLineEdit* journal(int i) const { return box(QString("txtJournal(%1)").arg(i)); }
    QLineEdit* month(int i) const { return box(QString("txtMonth(%1)").arg(i)); }
    QLineEdit* ledgerBox(int i) const { return box(QString("txtLedger(%1)").arg(i)); }
    QLineEdit* hide() const { return box("HideCursor"); }
    DataCombo* picker(int i) const { return control<DataCombo>(QString("DBCombo1(%1)").arg(i)); }
    QString total(const char* labels, int i) const
    {
        return control<QLabel>(QString("%1(%2)").arg(labels).arg(i))->text();
    }
    QPushButton* accept() const { return control<QPushButton>("cmdAccept"); }
    void showTab(int t) { control<QTabWidget>("SSTab1")->setCurrentIndex(t); }

    // Types into the control that has the focus.
    void type(const QString& text)
    {
        QTest::keyClicks(focused(), text);
        QApplication::processEvents();
    }
    void enter() { press(Qt::Key_Return, focused()); }

    // One line: the account picked (Enter moves on from the picker), the amount typed into the
    // debit (3) or credit (4) box of the tab, Enter.
    void keyLine(int accountPicker, const QString& account, int amountBox, const QString& amount)
    {
        DataCombo* c = picker(accountPicker);
        c->setFocus(Qt::TabFocusReason);
        const int row = c->findText(account);
        ASSERT_GE(row, 0) << account.toStdString();
        c->setCurrentIndex(row);
        emit c->activated(row);
        closeList(c);
        QTest::keyClick(c, Qt::Key_Return);
        QApplication::processEvents();
        QLineEdit* target = accountPicker == 0 ? journal(amountBox) : month(amountBox);
        target->setFocus(Qt::MouseFocusReason);
        target->selectAll();
        type(amount);
        enter();
        // An unbalanced entry sends the focus back to the account picker, which opens its list.
        if (c->view()->isVisible())
            closeList(c);
    }
    // `text` typed over the amount in `column` (1 debit, 2 credit) of row `row` of the Journal's
    // lines grid, then Enter.
    void typeInLines(int row, int column, const QString& text)
    {
        auto* grid = control<QTableView>("DBGrid1");
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentIndex(grid->model()->index(row, column));
        for (QChar c : text)
            QTest::keyClick(focused(), c.toLatin1());
        QTest::keyClick(focused(), Qt::Key_Return);
        settle();
    }
    MessageBoxCall lastMessage() const
    {
        return MessageBoxScript::calls().isEmpty() ? MessageBoxCall{} : MessageBoxScript::calls().last();
    }

    // Chart: headings and postable accounts in a valid code sequence; 1100 is the bank.
    void addChart()
    {
        addAccounts({"1000|Assets|H", "1100|Cash|L", "1900|Total Assets|S", "4000|Revenue|H",
                     "4100|Collections|R", "5000|Expenses|H", "5100|Salaries|R", "5200|Postage|R"});
    }
};
