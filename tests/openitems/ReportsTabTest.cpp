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
         [](QWidget* window, int report) { window->findChild<QListWidget*>("List1")->setCurrentRow(report); },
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
