#include "ReceivablesWindowFixture.h"

#include "resources/StringTable.h"

#include <QApplication>
#include <QComboBox>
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
