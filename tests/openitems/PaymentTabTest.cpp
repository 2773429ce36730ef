#include "payables/PayablesBook.h"
#include "receivables/ReceivablesBook.h"

#include "app/ModuleRegistration.h"
#include "payables/window/PaymentTab.h"
#include "payables/window/frmPayable.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "receivables/window/PaymentTab.h"
#include "receivables/window/frmReceivables.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <type_traits>

// The open-items payment tab run through both of its callers, the payables and the receivables
// windows: each caller's book holds one party with two open invoices, B-77 of 200.00 and B-78
// of 50.00 (numbers 77 and 78 for a customer), and a second party.
namespace {

class PayablesCaller : public ModuleWindowTest<PayablesBookOn<WindowTest>, frmPayable, 2> {
protected:
    void SetUp() override
    {
        PayablesBookOn::SetUp();
        addVendor(1, "Bolt");
        addVendor(2, "Nail");
        addPayable(1, "B-77", 20000);
        addPayable(1, "B-78", 5000);
        addPayable(2, "N-1", 1000);
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
    }
    // 300 further vendors, "Member 001" (ID 101) to "Member 300", and "Zion Chapel" (ID 500),
    // each with one open invoice, written at once.
    void addLongList()
    {
        Db::Transaction batch(others());
        for (int n = 1; n <= 300; ++n)
            addOpenParty(100 + n, QString("Member %1").arg(n, 3, 10, QChar('0')));
        addOpenParty(500, "Zion Chapel");
        ASSERT_TRUE(batch.commit().ok());
    }
    void addOpenParty(int id, const QString& name)
    {
        addVendor(id, name);
        addPayable(id, QString("P-%1").arg(id), 100);
    }
    // The party box names the party chosen in the list.
    static constexpr const char* PartyBox = "Combo1";
    // The parties the list shows before "Member 001" of a long list.
    static constexpr int Before = 1;
    static QString openItem(int id) { return QString("P-%1").arg(id); }
    static constexpr const char* Title = "Accounts Payable";
    // Tab passes the vendor box between the date and the list.
    static QStringList tabPath() { return {"txtPayment(0)", "Combo1", "LeftCtrl"}; }
    static QString invoice(int n) { return QString("B-%1").arg(n); }
    // The amount box drops the keys of letters, and Enter refuses a text that is no amount; a
    // move takes such a text as none.
    static constexpr bool RefusedByEnter = true;
};

class ReceivablesCaller : public ModuleWindowTest<ReceivablesBookOn<WindowTest>, frmReceivables, 6> {
protected:
    void SetUp() override
    {
        ReceivablesBookOn::SetUp();
        addInvoice(1, 77, "2025-03-01", "200");
        addInvoice(1, 78, "2025-03-01", "50");
        addInvoice(2, 201, "2025-03-01", "10");
        // The window opens once the receipts' accounts are set.
        addAccounts({"1010|Bank|L|A"});
        setLedgerSetting("Bank", "1010");
        setSetting("Receivable", 1);
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
    }
    // 300 further customers, "Member 001" (ID 101) to "Member 300", and "Zion Chapel" (ID 500),
    // each with one open invoice.
    void addLongList()
    {
        for (int n = 1; n <= 300; ++n)
            addOpenParty(100 + n, QString("Member %1").arg(n, 3, 10, QChar('0')));
        addOpenParty(500, "Zion Chapel");
    }
    void addOpenParty(int id, const QString& name)
    {
        addCustomer(id, name);
        addInvoice(id, 1000 + id, "2025-03-01", "1");
    }
    static constexpr const char* PartyBox = "txtPayCustomer";
    static constexpr int Before = 2;
    static QString openItem(int id) { return QString::number(1000 + id); }
    static constexpr const char* Title = "Receivables";
    // The payer box only shows the customer: Tab passes over it.
    static QStringList tabPath() { return {"txtPayment(0)", "LeftCtrl"}; }
    static QString invoice(int n) { return QString::number(n); }
    // A move refuses a text in the amount box that is no amount.
    static constexpr bool RefusedByEnter = false;
};

template <class Caller> class OpenItemsPaymentTabTest : public Caller {
protected:
    void openPaymentTab()
    {
        ASSERT_TRUE(this->open());
        this->key(Qt::Key_F3);
        this->key(Qt::Key_F3);
        ASSERT_EQ(this->window->currentTab(), 2);
        QApplication::processEvents();
    }
    // The control with the focus; a list dropped open counts as its box.
    QString focusName() const
    {
        QWidget* f = QApplication::focusWidget();
        for (QWidget* w = f; w; w = w->parentWidget()) {
            if (auto* box = qobject_cast<QComboBox*>(w))
                return box->objectName();
        }
        return f ? f->objectName() : QString();
    }
    void focusOn(const QString& name)
    {
        this->template control<QWidget>(name)->setFocus();
        QApplication::processEvents();
    }
    // The invoice numbers a list shows, the blank row as "".
    QStringList numbers(const QString& grid) const
    {
        auto* g = this->template control<QTableWidget>(grid);
        QStringList list;
        for (int r = 0; r < g->rowCount(); ++r)
            list << (g->item(r, 0) ? g->item(r, 0)->text() : QString());
        return list;
    }
    QString amount() const { return this->box("txtPayment(2)")->text(); }
    void click(const QString& button)
    {
        this->template control<QPushButton>(button)->click();
        QApplication::processEvents();
    }
};

using Callers = ::testing::Types<PayablesCaller, ReceivablesCaller>;
struct CallerNames {
    template <typename T> static std::string GetName(int)
    {
        return std::is_same_v<T, PayablesCaller> ? "Payables" : "Receivables";
    }
};
TYPED_TEST_SUITE(OpenItemsPaymentTabTest, Callers, CallerNames);

} // namespace

// Tab walks the date, the party, its invoices, the four buttons, the invoices to pay, the amount
// and the check number; Enter and the arrows go between the list and the invoices.
TYPED_TEST(OpenItemsPaymentTabTest, TabAndTheArrowsWalkThePayment)
{
    this->openPaymentTab();
    QStringList path = TypeParam::tabPath();
    path << QStringList{"MSFlexGrid1",  "cmdRight",    "cmdPayAll",     "cmdLeft",
                        "cmdCancelAll", "MSFlexGrid2", "txtPayment(2)", "txtPayment(3)"};
    this->focusOn(path.first());
    for (qsizetype i = 1; i < path.size(); ++i) {
        this->key(Qt::Key_Tab);
        ASSERT_EQ(this->focusName(), path[i]) << i;
    }
    this->focusOn("LeftCtrl");
    const QList<std::pair<int, const char*>> steps = {{Qt::Key_Return, "MSFlexGrid1"},
                                                      {Qt::Key_Left, "LeftCtrl"},
                                                      {Qt::Key_Right, "MSFlexGrid1"},
                                                      {Qt::Key_Right, "MSFlexGrid2"},
                                                      {Qt::Key_Left, "MSFlexGrid1"}};
    for (const auto& [key, to] : steps) {
        this->key(key);
        ASSERT_EQ(this->focusName(), to);
    }
    EXPECT_TRUE(this->messages().isEmpty()) << this->messages().join("\n").toStdString();
}

// > (or Enter on the outstanding invoices), >>, < and << move the invoices while the amount box
// follows their balances; another party empties the list to pay and the amount.
TYPED_TEST(OpenItemsPaymentTabTest, TheMovesCarryTheAmount)
{
    this->openPaymentTab();
    EXPECT_EQ(this->numbers("MSFlexGrid1"), (QStringList{TypeParam::invoice(77), TypeParam::invoice(78)}));
    EXPECT_EQ(this->numbers("MSFlexGrid2"), QStringList{""});
    this->focusOn("MSFlexGrid1");
    this->key(Qt::Key_Return);
    EXPECT_EQ(this->amount(), "200.00");
    EXPECT_EQ(this->numbers("MSFlexGrid1"), QStringList{TypeParam::invoice(78)});
    EXPECT_EQ(this->numbers("MSFlexGrid2"), QStringList{TypeParam::invoice(77)});
    this->click("cmdPayAll");
    EXPECT_EQ(this->amount(), "250.00");
    EXPECT_EQ(this->numbers("MSFlexGrid1"), QStringList{""});
    EXPECT_TRUE(this->window->paymentTab()->OutstandingEmpty);
    this->template control<QTableWidget>("MSFlexGrid2")->setCurrentCell(1, 0);
    this->click("cmdLeft");
    EXPECT_EQ(this->amount(), "200.00");
    EXPECT_EQ(this->numbers("MSFlexGrid1"), QStringList{TypeParam::invoice(78)});
    this->click("cmdCancelAll");
    EXPECT_EQ(this->amount(), "");
    EXPECT_EQ(this->numbers("MSFlexGrid1"), (QStringList{TypeParam::invoice(78), TypeParam::invoice(77)}));
    EXPECT_EQ(this->numbers("MSFlexGrid2"), QStringList{""});
    EXPECT_TRUE(this->window->paymentTab()->ToPayEmpty);
    // Nothing to move back: the amount box stays as it is.
    this->click("cmdLeft");
    EXPECT_EQ(this->amount(), "");

    this->click("cmdRight");
    ASSERT_EQ(this->amount(), "50.00");
    this->focusOn("LeftCtrl");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    this->key(Qt::Key_Down);
    EXPECT_EQ(this->amount(), "");
    EXPECT_EQ(this->numbers("MSFlexGrid2"), QStringList{""});
    EXPECT_EQ(this->numbers("MSFlexGrid1").size(), 1);
    // The question before the payment gathered goes, and no other.
    EXPECT_EQ(this->messages().size(), 1) << this->messages().join("\n").toStdString();
}

// "Enter a currency value.": the payables' amount box refuses a text that is no amount on Enter
// and keeps it selected, and a move takes it as none; the receivables' box goes on to the
// check number, and a move refuses the text, under the window's title as every refusal, and
// moves nothing. A date that is none is refused by both, and comes back as today's, selected.
TYPED_TEST(OpenItemsPaymentTabTest, AnAmountOrADateThatIsNoneIsRefused)
{
    this->openPaymentTab();
    const QString title = TypeParam::Title;
    QLineEdit* date = this->box("txtPayment(0)");
    this->focusOn("txtPayment(0)");
    date->selectAll();
    QTest::keyClicks(date, "13/45/2026");
    this->key(Qt::Key_Tab);
    EXPECT_EQ(this->messages(), QStringList{"Enter a valid date. | " + title});
    EXPECT_EQ(this->focusName(), "txtPayment(0)");
    EXPECT_EQ(date->selectedText(), DateText::formatShort(QDate::currentDate()));

    QLineEdit* amount = this->box("txtPayment(2)");
    this->focusOn("txtPayment(2)");
    QTest::keyClicks(amount, "12..5");
    MessageBoxScript::clear();
    this->key(Qt::Key_Return);
    if (TypeParam::RefusedByEnter) {
        EXPECT_EQ(this->messages(), QStringList{"Enter a currency value. | " + title});
        EXPECT_EQ(this->focusName(), "txtPayment(2)");
        EXPECT_EQ(amount->selectedText(), "12..5");
    } else {
        EXPECT_TRUE(this->messages().isEmpty());
        EXPECT_EQ(this->focusName(), "txtPayment(3)");
    }
    MessageBoxScript::clear();
    this->click("cmdRight");
    if (TypeParam::RefusedByEnter) {
        EXPECT_TRUE(this->messages().isEmpty());
        EXPECT_EQ(this->amount(), "200.00");
        EXPECT_EQ(this->numbers("MSFlexGrid2"), QStringList{TypeParam::invoice(77)});
    } else {
        EXPECT_EQ(this->messages(), QStringList{"Enter a currency value. | " + title});
        EXPECT_EQ(this->amount(), "12..5");
        EXPECT_EQ(this->numbers("MSFlexGrid2"), QStringList{""});
    }
}

// A list longer than the page the tab reads first: the keys reach the whole list. Down goes on
// past the first page, typing a name's first letters finds a party further down instead of
// wrapping to the top, and End reaches the last party; the party box names the party chosen.
TYPED_TEST(OpenItemsPaymentTabTest, ALongListIsReadOnAsTheKeysGoDownIt)
{
    this->addLongList();
    this->openPaymentTab();
    auto* list = this->template control<QListView>("LeftCtrl");
    auto named = [&] {
        QWidget* b = this->template control<QWidget>(TypeParam::PartyBox);
        auto* combo = qobject_cast<QComboBox*>(b);
        return combo ? combo->currentText() : static_cast<QLineEdit*>(b)->text();
    };
    auto chosen = [&] { return list->currentIndex().data().toString(); };
    // The tab entered again lists its first page afresh.
    auto enterAgain = [&] {
        this->window->tabControl()->setCurrentIndex(0);
        this->window->tabControl()->setCurrentIndex(2);
        QApplication::processEvents();
        this->focusOn("LeftCtrl");
    };

    this->focusOn("LeftCtrl");
    for (int r = 0; r < 150; ++r)
        this->key(Qt::Key_Down);
    const QString member = QString("Member %1").arg(150 - TypeParam::Before + 1, 3, 10, QChar('0'));
    EXPECT_EQ(chosen(), member);
    EXPECT_EQ(named(), member);

    enterAgain();
    QTest::keyClicks(list, "member 29");
    QApplication::processEvents();
    EXPECT_EQ(chosen(), "Member 290");
    EXPECT_EQ(named(), "Member 290");
    EXPECT_EQ(this->numbers("MSFlexGrid1"), QStringList{TypeParam::openItem(390)});

    enterAgain();
    this->key(Qt::Key_End);
    EXPECT_EQ(chosen(), "Zion Chapel");
    EXPECT_EQ(this->numbers("MSFlexGrid1"), QStringList{TypeParam::openItem(500)});
    EXPECT_TRUE(this->messages().isEmpty()) << this->messages().join("\n").toStdString();
}
