#include "ReceivablesWindowFixture.h"

#include "receivables/Customers.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The invoice tab of a book whose customers carry terms: Acme "Net 30", Bethel "Net 60".
class TypedWorkKeptTest : public ReceivablesWindowFixture {
protected:
    void SetUp() override
    {
        ReceivablesBookOn::SetUp();
        run(others(), "UPDATE [Customers] SET [Terms] = 'Net 30' WHERE [ID] = 1");
        run(others(), "UPDATE [Customers] SET [Terms] = 'Net 60' WHERE [ID] = 2");
        showWindowsWithHymnal();
    }
    void walk(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k,
                        k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
    }
    QString terms() const { return box("txtInvoice(6)")->text(); }
    QString lines() const { return rows(others(), "SELECT [Description] FROM [Invoice Details]").join(","); }
};

} // namespace

// Walking over the customer box without choosing another keeps what was typed in the header;
// choosing another customer fills it with that customer's.
TEST_F(TypedWorkKeptTest, TermsTypedSurviveWalkingOverTheCustomer)
{
    ASSERT_TRUE(startInvoice("Acme Church Supply"));
    ASSERT_EQ(terms(), "Net 30");
    box("txtInvoice(6)")->setFocus();
    box("txtInvoice(6)")->selectAll();
    typeHere("Net 10");
    for (int i = 0; i < 20 && focusName() != "dbcInvoice(0)"; ++i)
        walk(Qt::Key_Backtab);
    ASSERT_EQ(focusName(), "dbcInvoice(0)");
    walk(Qt::Key_Tab);
    EXPECT_EQ(terms(), "Net 10");

    walk(Qt::Key_Backtab);
    ASSERT_EQ(focusName(), "dbcInvoice(0)");
    control<QComboBox>("dbcInvoice(0)")->lineEdit()->selectAll();
    typeHere("Bethel Hall");
    walk(Qt::Key_Tab);
    EXPECT_EQ(terms(), "Net 60");
    EXPECT_EQ(box("txtInvoice(0)")->text(), "Bethel Hall");
}

// Esc, or Cancel, on an invoice with a line written asks first, No by default: No keeps the
// invoice and its line, Yes drops them. An invoice nobody typed into is cancelled at once.
TEST_F(TypedWorkKeptTest, CancelAsksBeforeAnInvoiceWithItsLinesGoes)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    MessageBoxScript::clear();
    key(Qt::Key_Escape);
    EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);

    ASSERT_TRUE(startInvoice("Acme Church Supply"));
    keyItem("Hymnal", "2");
    ASSERT_EQ(lines(), "Hymnal");
    const QString question = LoadResString(852) + " | " + window->windowTitle();
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton);
        MessageBoxScript::clear();
        if (byButton)
            QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
        else
            key(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(said(), QStringList{question});
        EXPECT_EQ(MessageBoxScript::calls().value(0).buttons, vbYesNo + vbQuestion + vbDefaultButton2);
        EXPECT_EQ(window->RecordMode, ModuleMode::Add);
        EXPECT_EQ(lines(), "Hymnal");
        EXPECT_EQ(terms(), "Net 30");
    }
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_EQ(said(), QStringList{question});
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(lines(), "");
}

// The other copy deletes customers while invoices are keyed here, a line written: an invoice for
// Bethel with Acme (the Customers tab's) standing in as its customer until the save, then, Acme
// gone, a New (Bethel now standing in) for Calvary, the customer deleted this time. Each invoice
// keeps its line and takes the next one. Bethel's is stored at once; Save of Calvary's says
// Calvary is no longer on record and keeps the entry, the customer box emptied for another to be
// chosen, and with Bethel chosen there Save stores the invoice with both lines.
TEST_F(TypedWorkKeptTest, AnInvoiceKeptAsTheOtherCopyDeletesItsCustomer)
{
    addCustomer(3, "Calvary Books");
    const struct {
        const char* chosen;
        const char* deleted;
        QString standIn;
    } cases[] = {{"Bethel Hall", "1", "1"}, {"Calvary Books", "3", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        MessageBoxScript::clear();
        ASSERT_TRUE(startInvoice(c.chosen));
        keyItem("Hymnal", "2");
        const QString number = control<QLabel>("lblInvoice(3)")->text();
        const QString invoice =
            "SELECT [Customer ID], [Amount] FROM [Invoice] WHERE [Invoice Number] = " + number;
        ASSERT_EQ(rows(others(), invoice), QStringList{c.standIn + "|null"})
            << said().join("\n").toStdString();
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "customer", {c.deleted}), "deleted");

        control<QComboBox>("dbcInvoice(2)")->setFocus();
        control<QComboBox>("dbcInvoice(2)")->lineEdit()->selectAll();
        keyItem("Hymnal", "1");
        EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();
        EXPECT_EQ(
            rows(others(), "SELECT [Quantity] FROM [Invoice Details] WHERE [Invoice Number] = " + number),
            (QStringList{"2", "1"}));
        const QString total = control<QLabel>("lblInvoice(9)")->text();
        key(Qt::Key_PageDown);
        if (QString(c.chosen) == "Calvary Books") {
            EXPECT_EQ(said(),
                      QStringList{"The customer Calvary Books is no longer on record: another copy of the "
                                  "program deleted it. Choose a customer from the list. Nothing was "
                                  "saved. | Receivables"});
            EXPECT_EQ(window->RecordMode, ModuleMode::Add);
            EXPECT_EQ(focusName(), "dbcInvoice(0)");
            EXPECT_TRUE(control<QComboBox>("dbcInvoice(0)")->currentText().isEmpty());
            typeHere("Bethel Hall");
            key(Qt::Key_Return);
            MessageBoxScript::clear();
            key(Qt::Key_PageDown);
        }
        EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(rows(others(), invoice, {"Amount"}), QStringList{"2|" + total});
    }
}
