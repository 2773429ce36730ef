#include "ReceivablesWindowFixture.h"

#include "receivables/window/CustomersTab.h"
#include "receivables/window/frmReceivables.h"
#include "shell/ModuleKeys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

// Find's lookup over the customers, in the order Sort chose.

namespace {

class CustomerFindTest : public ReceivablesWindowFixture {
protected:
    void SetUp() override
    {
        ReceivablesBookOn::SetUp();
        showWindowsWithHymnal();
        addCustomer(3, "Cedar Chapel");
        run(others(), "UPDATE [Customers] SET [Terms] = 'Net 30' WHERE [ID] IN (1, 3)");
        ASSERT_TRUE(open());
    }
    QStringList listed() const
    {
        auto* lookup = control<QListWidget>("dbcLookup");
        QStringList texts;
        for (int i = 0; lookup && lookup->isVisible() && i < lookup->count(); ++i)
            texts << lookup->item(i)->text();
        return texts;
    }
    // Sorts through the dialog: the option and direction clicked, then OK or Cancel.
    void sortWith(const char* option, const char* direction, const char* button)
    {
        const Modal sort = whileModal([this] { window->DataKeyPress(VbKey::F8, 0); },
                                      [&](QWidget* dialog) {
                                          if (option)
                                              dialog->findChild<QRadioButton*>(option)->click();
                                          dialog->findChild<QRadioButton*>(direction)->click();
                                          dialog->findChild<QPushButton*>(button)->click();
                                      });
        ASSERT_EQ(sort.name, "SortForm");
        QApplication::processEvents();
    }
};

} // namespace

// Sort opens the lookup in the chosen order; a cancelled sort changes neither field nor order;
// a field the table does not have is refused and leaves the customers in name order.
TEST_F(CustomerFindTest, SortOrdersTheLookupAndARefusedOrCancelledSortChangesNothing)
{
    sortWith("OptionSort(1)", "OptionOrder(1)", "AcceptButton");
    EXPECT_EQ(listed(), (QStringList{"3 - Cedar Chapel", "2 - Bethel Hall", "1 - Acme Church Supply"}));
    EXPECT_EQ(control<QLabel>("FieldName")->text(), "ID - Name");
    EXPECT_EQ(box("txtCustomer(0)")->text(), "Cedar Chapel");
    EXPECT_FALSE(window->tabControl()->tabBar()->isEnabled());
    key(Qt::Key_Escape);
    EXPECT_TRUE(window->tabControl()->tabBar()->isEnabled());
    EXPECT_FALSE(control<QListWidget>("dbcLookup")->isVisible());
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    // PageDown follows the order Find set.
    window->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(box("txtCustomer(0)")->text(), "Bethel Hall");

    sortWith("OptionSort(0)", "OptionOrder(0)", "CancelButton");
    EXPECT_EQ(window->customersTab()->SortField, "ID");
    EXPECT_EQ(window->customersTab()->SortOrder, "DESC");
    EXPECT_TRUE(listed().isEmpty());

    window->customersTab()->sortBy("Nickname", "ASC");
    EXPECT_EQ(said(), QStringList({"You can not sort on field Nickname | Receivables"}));
    EXPECT_EQ(window->customersTab()->SortField, "ID");
    EXPECT_EQ(window->customersTab()->SortOrder, "DESC");
    EXPECT_EQ(box("txtCustomer(0)")->text(), "Acme Church Supply");
    EXPECT_TRUE(window->tabControl()->tabBar()->isEnabled());

    // Another field of the table: entries are its value and the name; empty values are left out.
    window->customersTab()->sortBy("Terms", "ASC");
    EXPECT_EQ(listed(), (QStringList{"Net 30 - Acme Church Supply", "Net 30 - Cedar Chapel"}));
    control<QListWidget>("dbcLookup")->setCurrentRow(1);
    key(Qt::Key_Return);
    EXPECT_EQ(box("txtCustomer(0)")->text(), "Cedar Chapel");
    EXPECT_EQ(control<QLabel>("lblID")->text(), "3");
}
