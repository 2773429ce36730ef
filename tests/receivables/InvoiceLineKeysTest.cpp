#include "ReceivablesWindowFixture.h"

#include "shell/MDIForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// An invoice of Acme Church Supply whose first line is keyed and written: the keys that pass
// over its boxes afterwards, or leave the window from them, write no line.
class InvoiceLineKeysTest : public ReceivablesWindowFixture {
protected:
    void SetUp() override
    {
        ReceivablesBookOn::SetUp();
        showWindowsWithHymnal();
    }
    void backtab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
    }
    // Keys the first line by Enter from box to box: the item Hymnal, `quantity` and `price`.
    void keyLine(const QString& quantity, const QString& price)
    {
        ASSERT_TRUE(startInvoice("Acme Church Supply"));
        typeHere("Hymnal");
        key(Qt::Key_Return);
        typeHere(quantity);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        typeHere(price);
        key(Qt::Key_Return);
        QApplication::processEvents();
    }
    QStringList lines() const
    {
        return rows(
            others(),
            "SELECT [Description], [Quantity], [Price], [Total] FROM [Invoice Details] ORDER BY rowid",
            {"Price", "Total"});
    }
    QString subtotal() const { return control<QLabel>("lblInvoice(6)")->text(); }
    QMdiSubWindow* subwindowOf(QWidget* w) const { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
};

} // namespace

// Shift+Tab from the comments walks back over the line just written to the item, and Tab
// forward again to the comments: no box writes the line a second time.
TEST_F(InvoiceLineKeysTest, WalkingOverAWrittenLineWritesNothing)
{
    const struct {
        const char* quantity;
        const char* price;
        QString line;
        const char* subtotal;
    } cases[] = {{"3", "19.99", "Hymnal|3|19.99|59.97", "59.97"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        keyLine(c.quantity, c.price);
        ASSERT_EQ(lines(), QStringList{c.line}) << said().join(";").toStdString();
        ASSERT_EQ(focusName(), "txtInvoice(12)");
        QStringList walked;
        for (int i = 0; i < 4; ++i) {
            backtab();
            walked << focusName();
        }
        const bool priced = *c.quantity != 0;
        EXPECT_EQ(walked,
                  priced
                      ? QStringList({"txtInvoice(11)", "txtInvoice(10)", "txtInvoice(9)", "dbcInvoice(2)"})
                      : QStringList({"txtInvoice(10)", "txtInvoice(9)", "dbcInvoice(2)", "txtInvoice(8)"}));
        if (!priced)
            key(Qt::Key_Tab);
        walked.clear();
        for (int i = 0; i < (priced ? 4 : 3); ++i) {
            key(Qt::Key_Tab);
            walked << focusName();
        }
        EXPECT_EQ(walked.last(), "txtInvoice(12)") << walked.join(' ').toStdString();
        EXPECT_EQ(lines(), QStringList{c.line});
        EXPECT_EQ(subtotal(), c.subtotal);
        MessageBoxScript::answer(vbYes);
        window->close();
        QApplication::processEvents();
    }
}

// A shortcut that opens another module window from the line's unit or price box leaves the
// window: nothing is written, the other window stays in front.
TEST_F(InvoiceLineKeysTest, LeavingTheWindowFromALineWritesNothing)
{
    keyLine("3", "19.99");
    ASSERT_EQ(lines().size(), 1);
    QMdiSubWindow* own = subwindowOf(window);
    const struct {
        Qt::Key key;
        int module;
    } shortcuts[] = {{Qt::Key_G, 0}, {Qt::Key_P, 3}};
    for (const char* box : {"txtInvoice(10)", "txtInvoice(11)"}) {
        for (const auto& s : shortcuts) {
            SCOPED_TRACE(std::string(box) + " Ctrl+" + char(s.key));
            main->mdiArea()->setActiveSubWindow(own);
            QApplication::processEvents();
            this->box(box)->setFocus();
            QApplication::processEvents();
            QApplication::setActiveWindow(main);
            QTest::keyClick(QApplication::focusWidget(), s.key, Qt::ControlModifier);
            QApplication::processEvents();
            QWidget* other = main->moduleWindow(s.module);
            ASSERT_TRUE(other) << said().join(";").toStdString();
            EXPECT_EQ(main->mdiArea()->activeSubWindow(), subwindowOf(other));
            EXPECT_FALSE(window->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(lines().size(), 1);
        }
    }
}
