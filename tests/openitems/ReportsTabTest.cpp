#include "payables/PayablesBook.h"
#include "receivables/ReceivablesBook.h"

#include "app/ModuleRegistration.h"
#include "openitems/window/OpenItemsReportsTab.h"
#include "payables/PayablesReports.h"
#include "platform/ControlBuilders.h"
#include "platform/ReportRender.h"
#include "receivables/ReceivablesReports.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <functional>

namespace {

// A book that both the payables and the receivables windows open on, with one open item each.
class ReportsTabTest : public PayablesBookOn<ReceivablesBookOn<WindowTest>> {
protected:
    void SetUp() override
    {
        PayablesBookOn::SetUp();
        addVendor(1, "Acme");
        addPayable(1, "A-1", 10000);
        addInvoice(1, 1, "2025-06-01", "100");
        setSetting("Receivable", 1);
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
    }
};

// One Reports tab as its window shows it: the module, how a report is chosen there, the numbers
// of its labels, mailing labels and aging reports, and the Include captions of mailing labels.
struct Caller {
    const char* name;
    int module;
    std::function<void(QWidget* window, int report)> choose;
    int labels;
    int mailingLabels;
    int aging;
    QString mailingBoxes[2];
};

} // namespace

// The shared choices of both Reports tabs: the label sizes print by Enter, the Include frame
// shows the mailing captions or hides for plain labels and comes back with its own captions
// for the next report, and a heading click on the aging list sorts the printed report.
TEST_F(ReportsTabTest, BothTabsShareTheirChoicesAndPrint)
{
    const Caller callers[] = {
        {"payables",
         2,
         [](QWidget* window, int report) {
             window->findChild<QRadioButton*>(ControlBuilders::indexed("optReport", report))->click();
         },
         PayablesReports::Labels,
         PayablesReports::MailingLabels,
         PayablesReports::AgingList,
         {"Vendor ID", "Contact"}},
        {"receivables",
         6,
         // A click on a report, which moves the focus on to what the report asks for; the arrows
         // only walk the list.
         [](QWidget* window, int report) {
             auto* list = window->findChild<QListWidget*>("List1");
             list->scrollToItem(list->item(report));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(report)).center());
         },
         ReceivablesReports::CustomersLabels,
         ReceivablesReports::MailingLabels,
         ReceivablesReports::AgingList,
         {LoadResString(587), LoadResString(562)}},
    };
    for (const Caller& caller : callers) {
        SCOPED_TRACE(caller.name);
        main->RunModule(caller.module);
        settle();
        auto* window = qobject_cast<ModuleWindow*>(main->moduleWindow(caller.module));
        ASSERT_TRUE(window);
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_F3);
        ASSERT_EQ(window->currentTab(), 3);
        auto* tab = window->findChild<OpenItemsReportsTab*>();
        ASSERT_TRUE(tab);
        auto* include = window->findChild<QGroupBox*>("fraInclude");
        auto* letHead = window->findChild<QCheckBox*>("chkLetHead");
        auto* printDate = window->findChild<QCheckBox*>("chkPrintDate");
        auto* sizes = window->findChild<QListWidget*>("lstLabel");

        caller.choose(window, caller.mailingLabels);
        settle();
        EXPECT_TRUE(sizes->isVisible());
        EXPECT_EQ(focused(), sizes);
        EXPECT_EQ(sizes->currentRow(), 0);
        EXPECT_TRUE(include->isVisible());
        EXPECT_EQ(letHead->text(), caller.mailingBoxes[0]);
        EXPECT_EQ(printDate->text(), caller.mailingBoxes[1]);
        ReportScript::clear();
        press(Qt::Key_Return);
        EXPECT_EQ(ReportScript::runs().size(), 1);
        EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

        caller.choose(window, caller.labels);
        settle();
        EXPECT_TRUE(sizes->isVisible());
        EXPECT_FALSE(include->isVisible());

        caller.choose(window, caller.aging);
        settle();
        EXPECT_FALSE(sizes->isVisible());
        EXPECT_TRUE(include->isVisible());
        EXPECT_EQ(letHead->text(), LoadResString(215));
        EXPECT_EQ(printDate->text(), LoadResString(216));
        auto* aging = window->findChild<QTableView*>("dbgRepAging");
        ASSERT_TRUE(aging->isVisible());
        EXPECT_EQ(aging->model()->rowCount(), 1);
        emit aging->horizontalHeader()->sectionClicked(0);
        ReportScript::clear();
        window->runButton('P');
        ASSERT_EQ(ReportScript::runs().size(), 1);
        EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
        ASSERT_TRUE(tab->Report1().sortField(0));
        EXPECT_EQ(tab->Report1().sortField(0)->text(), "+{Aging.Name}");
        window->close();
        settle();
    }
}

// Each window prints the aging of its own open items, whatever the other window printed last
// through the work table both fill: receivables, payables, then receivables again, with the
// payables' Aging List chosen before the first receivables print. The fixture's old items are
// A-1 (100.00, over 90 days) and invoice 1 (100.00, in 90 Days).
TEST_F(ReportsTabTest, EachWindowPrintsTheAgingOfItsOwnItems)
{
    const QDate today = QDate::currentDate();
    auto daysAgo = [&](int days) { return today.addDays(-days).toString(Qt::ISODate); };
    addPayable(1, "A-2", 25000, daysAgo(10));
    addPayable(1, "A-3", -2500, daysAgo(45));
    addVendor(2, "Bolt");
    addPayable(2, "B-1", 30000, daysAgo(75));
    addPayable(2, "B-2", 40000, daysAgo(120));
    addPayable(2, "B-PAID", 0, daysAgo(20));
    addInvoice(1, 2, daysAgo(5), "50");
    addInvoice(2, 3, daysAgo(40), "60");
    addInvoice(2, 4, daysAgo(70), "70");
    addInvoice(2, 5, daysAgo(100), "80", "30");
    addInvoice(2, 6, daysAgo(20), "90", "0");

    auto reportsTab = [this](int module) {
        main->RunModule(module);
        settle();
        auto* window = qobject_cast<ModuleWindow*>(main->moduleWindow(module));
        EXPECT_TRUE(window);
        while (window && window->currentTab() != 3)
            press(Qt::Key_F3);
        return window;
    };
    auto print = [this](ModuleWindow* window) {
        main->RunModule(window == main->moduleWindow(2) ? 2 : 6);
        settle();
        ReportScript::clear();
        QTest::mouseClick(window->toolbar()->widgetForAction(window->button('P')), Qt::LeftButton);
        settle();
        EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
        return ReportScript::runs().size() == 1 ? ReportScript::runs().first().document : ReportDocument();
    };
    // The printed numbers, and the report's totals of the four bands.
    auto printed = [](const ReportDocument& document, const QStringList& bands) {
        QStringList totals;
        for (const QString& band : bands) {
            const QStringList sums = column(document, "sum {Aging." + band + "}");
            totals << (sums.isEmpty() ? QString() : sums.last());
        }
        return column(document, "{Aging.Number}").join(" ") + " | " + totals.join(" ");
    };
    const QStringList payablesBands = {"30 Days", "60 Days", "90 Days", "Over 90"};
    const QStringList receivablesBands = {"Current", "30 Days", "60 Days", "90 Days"};
    const QString vendors = "A-1 A-2 A-3 B-1 B-2 | 250.00 -25.00 300.00 500.00";
    const QString customers = "1 2 3 4 5 | 50.00 60.00 70.00 130.00";

    ModuleWindow* payables = reportsTab(2);
    ASSERT_TRUE(payables);
    auto* agingOption = payables->findChild<QRadioButton*>("optReport(2)");
    QTest::mouseClick(agingOption, Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    ASSERT_TRUE(agingOption->isChecked());
    auto* agingGrid = payables->findChild<QTableView*>("dbgRepAging");
    ASSERT_TRUE(agingGrid->isVisible());
    ModuleWindow* receivables = reportsTab(6);
    ASSERT_TRUE(receivables);

    EXPECT_EQ(printed(print(receivables), receivablesBands), customers);
    EXPECT_EQ(printed(print(payables), payablesBands), vendors);
    EXPECT_EQ(agingGrid->model()->rowCount(), 5);
    EXPECT_EQ(agingGrid->model()->index(0, 0).data().toString(), "Acme");
    EXPECT_EQ(printed(print(receivables), receivablesBands), customers);
}
