#include "app/ModuleRegistration.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Every record form of the program, each in its module window left open on one book while
// another copy of the program writes the row on a connection of its own.
class RecordFormsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        seedEveryModule();
        // The chart begins with its heading, as the Ledger tab's rules want it.
        addAccount("1000", "H", "A", "null", "Assets");
        addVendor(1, "Acme Supply");
        addLoan("2100", "Parish Credit Union");
        run(generalDb(), "UPDATE [Cost Center] SET [Type] = 'C'");
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0; // the main window starts with nobody logged in
        main->applySystemOptions();
    }

    // The module window `module` opened on its tab `tab`, the keys in its hidden box.
    ModuleWindow* openForKeys(int module, int tab)
    {
        ModuleWindow* opened = openOn(module, tab);
        if (opened)
            opened->focusHideCursor();
        return opened;
    }

    // A key pressed where the user's keys go; a list that drops as a picker is entered closed.
    void key(ModuleWindow* window, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused() ? focused() : window->hideCursor(), Qt::Key(qtKey), modifiers);
        settle();
        if (QWidget* w = focused(); w && w->window()->windowType() == Qt::Popup) {
            if (auto* picker = qobject_cast<QComboBox*>(w->window()->parentWidget()))
                closeList(picker);
        }
    }

    // What the user types over the box `name`: a click into it, all of it selected by End and
    // Shift+Home, the text.
    void typeOver(ModuleWindow* window, const QString& name, const QString& text)
    {
        auto* box = window->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        if (focused() != box) {
            QTest::mouseClick(box, Qt::LeftButton);
            settle();
        }
        ASSERT_EQ(focused(), box) << name.toStdString();
        key(window, Qt::Key_End);
        key(window, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(box, text);
        settle();
        EXPECT_EQ(box->text(), text) << name.toStdString();
    }

    QSqlDatabase file(const char* name) const
    {
        return QString(name) == "General" ? generalDb() : othersDb();
    }
};

// A record form: where it is and how the row is opened, what the user types, what another copy
// writes meanwhile, and how the row reads in its file.
struct Form {
    struct {
        const char* name;
        int module;
        int tab;
        int next; // PageDown pressed to come to the row (0: the first row shown)
        int edit; // the key that opens the row for editing
    } where;
    struct {
        const char* box;     // the box the user types over
        const char* typed;   // what is typed
        const char* retyped; // what is typed next, over the other copy's change of that field
    } typing;
    struct {
        const char* file;   // "General" or "Others"
        const char* before; // another copy's change to other fields, before Edit
        const char* during; // another copy's change to other fields, while the row is edited
        const char* clash;  // another copy's change to the field the user types, while edited
    } meanwhile;
    struct {
        const char* read;    // the row as the books hold it
        QStringList amounts; // the amount columns of `read`
        const char* kept;    // `read` once the user's change is saved beside the other copy's
        const char* clashed; // `read` once the user's change was refused
        const char* shown;   // what the box shows once the refusal was said
        const char* named;   // what the refusal calls the field: the label of its box
    } books;
};

const Form Forms[] = {
    {{"chart account", 0, 1, 1, Qt::Key_F6},
     {"txtLedger(1)", "Operating Account", "Main Account"},
     {"General", "UPDATE [Chart] SET [Opening] = 20000000 WHERE [Account Number] = '1010'",
      "UPDATE [Chart] SET [Budget] = 1200000 WHERE [Account Number] = '1010'",
      "UPDATE [Chart] SET [Account Name] = 'Main Checking' WHERE [Account Number] = '1010'"},
     {"SELECT [Account Name], [Opening], [Budget] FROM [Chart] WHERE [Account Number] = '1010'",
      {"Opening", "Budget"},
      "Operating Account|2000.00|120.00",
      "Main Checking|2000.00|120.00",
      "Main Checking",
      "Account Name"}},
    {{"ledger settings", 0, 5, 0, Qt::Key_F6},
     {"txtSystem(2)", "250", "300"},
     {"General", "UPDATE [System] SET [Check Number] = '501'", "UPDATE [System] SET [Federal Tax] = 6",
      "UPDATE [System] SET [Invoice Number] = 77"},
     {"SELECT [Invoice Number], [Check Number], [Federal Tax] FROM [System]",
      {},
      "250|501|6",
      "77|501|6",
      "77",
      "Invoice Starting Number"}},
    {{"cost center", 1, 0, 0, Qt::Key_F6},
     {"txtCostCent(1)", "Youth Choir", "Youth Choirs"},
     {"General", "UPDATE [Cost Center] SET [Type] = 'J' WHERE [ID] = '01'", "SELECT 1",
      "UPDATE [Cost Center] SET [Name] = 'Youth Band' WHERE [ID] = '01'"},
     {"SELECT [Name], [Type] FROM [Cost Center] WHERE [ID] = '01'",
      {},
      "Youth Choir|J",
      "Youth Band|J",
      "Youth Band",
      "Name"}},
    {{"vendor", 2, 0, 0, Qt::Key_F6},
     {"txtVendor(0)", "Acme Supply Co", "Acme Supplies"},
     {"Others", "UPDATE [Vendors] SET [Phone] = '555-0100' WHERE [ID] = 1",
      "UPDATE [Vendors] SET [Credit Line] = 5000000 WHERE [ID] = 1",
      "UPDATE [Vendors] SET [Company Name] = 'Acme Ltd' WHERE [ID] = 1"},
     {"SELECT [Company Name], [Phone], [Credit Line] FROM [Vendors] WHERE [ID] = 1",
      {"Credit Line"},
      "Acme Supply Co|555-0100|500.00",
      "Acme Ltd|555-0100|500.00",
      "Acme Ltd",
      "Company"}},
    {{"employee", 3, 0, 0, Qt::Key_F6},
     {"txtPayroll(0)", "Lovelace", "Lovelace-King"},
     {"Others", "UPDATE [Payroll] SET [Phone] = '555-0199', [Salary] = 26000000 WHERE [ID] = 1",
      "UPDATE [Payroll] SET [YTD Salary] = 48000000, [Hours] = 37.5 WHERE [ID] = 1",
      "UPDATE [Payroll] SET [Last Name] = 'King' WHERE [ID] = 1"},
     {"SELECT [Last Name], [Phone], [Salary], [YTD Salary], [Hours] FROM [Payroll] WHERE [ID] = 1",
      {"Salary", "YTD Salary"},
      "Lovelace|555-0199|2600.00|4800.00|37.5",
      "King|555-0199|2600.00|4800.00|37.5",
      "King",
      "Last Name"}},
    {{"payroll settings", 3, 3, 0, Qt::Key_F6},
     {"Text1(1)", "Ontario", "Manitoba"},
     {"Others", "UPDATE [System] SET [Check Number] = '301'", "UPDATE [System] SET [Employer Number] = 'E-9'",
      "UPDATE [System] SET [Province] = 'Quebec'"},
     {"SELECT [Province], [Check Number], [Employer Number] FROM [System]",
      {},
      "Ontario|301|E-9",
      "Quebec|301|E-9",
      "Quebec",
      "State/Province"}},
    {{"bank account", 4, 0, 0, Qt::Key_F6},
     {"Text1(0)", "Zion Savings", "Zion Trust"},
     {"General", "UPDATE [Bank] SET [Phone] = '555-0123'", "UPDATE [Bank] SET [RBudget1] = 1000000",
      "UPDATE [Bank] SET [Bank] = 'Second National'"},
     {"SELECT [Bank], [Phone], [RBudget1] FROM [Bank]",
      {"RBudget1"},
      "Zion Savings|555-0123|100.00",
      "Second National|555-0123|100.00",
      "Second National",
      "Bank"}},
    {{"loan", 5, 0, 0, Qt::Key_F5},
     {"txtLoan(2)", "Credit Union", "Credit Union Bank"},
     {"General", "UPDATE [Loans] SET [Phone] = '555-0111'", "UPDATE [Loans] SET [Rate] = '4.5%'",
      "UPDATE [Loans] SET [Name] = 'Savings Union'"},
     {"SELECT [Name], [Phone], [Rate] FROM [Loans]",
      {},
      "Credit Union|555-0111|4.5%",
      "Savings Union|555-0111|4.5%",
      "Savings Union",
      "Name"}},
    {{"customer", 6, 0, 0, Qt::Key_F6},
     {"txtCustomer(0)", "Acme Supply Inc", "Acme Supplies Inc"},
     {"Others", "UPDATE [Customers] SET [Phone] = '555-0177' WHERE [ID] = 1",
      "UPDATE [Customers] SET [Credit Limit] = 7500000 WHERE [ID] = 1",
      "UPDATE [Customers] SET [Company Name] = 'Acme Church Goods' WHERE [ID] = 1"},
     {"SELECT [Company Name], [Phone], [Credit Limit] FROM [Customers] WHERE [ID] = 1",
      {"Credit Limit"},
      "Acme Supply Inc|555-0177|750.00",
      "Acme Church Goods|555-0177|750.00",
      "Acme Church Goods",
      "Customer"}},
    {{"sales item", 6, 4, 0, Qt::Key_F6},
     {"txtItem(1)", "Donation", "Donations"},
     {"Others", "UPDATE [Sales Items] SET [Unit] = 'Gift' WHERE rowid = 1",
      "UPDATE [Sales Items] SET [Price] = 250000 WHERE rowid = 1",
      "UPDATE [Sales Items] SET [Description] = 'Gift' WHERE rowid = 1"},
     {"SELECT [Description], [Unit], [Price] FROM [Sales Items] WHERE rowid = 1",
      {"Price"},
      "Donation|Gift|25.00",
      "Gift|Gift|25.00",
      "Gift",
      "Description"}},
};

} // namespace

// Each record form left open while another copy changes the row: the bookkeeper opens the row
// by its Edit key, types over one box and accepts by Alt+O. The row is edited as the books hold
// it: what the other copy wrote before and during the edit stays, and only the box typed over
// is written. When the other copy changed that very field during the edit, nothing is written:
// the form says so, naming the field by the label of its box, and shows the row again as the
// books hold it.
TEST_F(RecordFormsTest, OkWritesOnlyWhatTheUserChangedOfTheRowAsTheBooksHoldIt)
{
    for (const Form& f : Forms) {
        SCOPED_TRACE(f.where.name);
        ModuleWindow* window = openForKeys(f.where.module, f.where.tab);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < f.where.next; ++i)
            key(window, Qt::Key_PageDown);
        run(file(f.meanwhile.file), f.meanwhile.before);
        key(window, f.where.edit);
        ASSERT_EQ(window->RecordMode, ModuleMode::Edit) << messages().join("\n").toStdString();
        run(file(f.meanwhile.file), f.meanwhile.during);
        typeOver(window, f.typing.box, f.typing.typed);
        key(window, Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(rows(file(f.meanwhile.file), f.books.read, f.books.amounts), QStringList{f.books.kept});
        EXPECT_EQ(messages(), QStringList());

        MessageBoxScript::clear();
        // The chart is shown from its first account again once one is saved.
        for (int i = 0; i < f.where.next; ++i)
            key(window, Qt::Key_PageDown);
        key(window, f.where.edit);
        ASSERT_EQ(window->RecordMode, ModuleMode::Edit) << messages().join("\n").toStdString();
        typeOver(window, f.typing.box, f.typing.retyped);
        run(file(f.meanwhile.file), f.meanwhile.clash);
        key(window, Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(rows(file(f.meanwhile.file), f.books.read, f.books.amounts), QStringList{f.books.clashed});
        EXPECT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().value(0).startsWith("Another window or copy of the program changed "))
            << messages().value(0).toStdString();
        EXPECT_TRUE(messages().value(0).contains(QString(" during your edit (%1). ").arg(f.books.named)))
            << messages().value(0).toStdString();
        EXPECT_EQ(window->findChild<QLineEdit*>(f.typing.box)->text(), f.books.shown);
        MessageBoxScript::clear();
    }
}

// The vendor's first address line typed over while another copy of the program, a process of its
// own, saves its own line there: OK refuses, naming the box as it is labelled ("Address"), not the
// column that stores it, and the other copy's line stays.
TEST_F(RecordFormsTest, AClashWithAnotherCopyIsNamedByTheLabelOfTheBox)
{
    run(othersDb(), "UPDATE [Vendors] SET [Address1] = '1 Main St' WHERE [ID] = 1");
    ModuleWindow* window = openForKeys(2, 0);
    ASSERT_NE(window, nullptr);
    key(window, Qt::Key_F6);
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
    typeOver(window, "txtVendor(1)", "2 Elm St");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "address", {"3 Oak St"}), "saved");
    key(window, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(messages(),
              QStringList{"Another window or copy of the program changed Acme Supply during your edit "
                          "(Address). Nothing was saved; the record is shown again as the books hold "
                          "it now. | Accounts Payable"});
    EXPECT_EQ(rows(othersDb(), "SELECT [Address1] FROM [Vendors] WHERE [ID] = 1"), QStringList{"3 Oak St"});
    EXPECT_EQ(window->findChild<QLineEdit*>("txtVendor(1)")->text(), "3 Oak St");
}

// The openings of a chart in the cost-center window (the main ledger's, with no center chosen),
// left open while another copy corrects them: Edit shows them as the books hold them, a figure
// typed is stored alone, and one typed over an opening the other copy changed meanwhile is not
// stored: the window says so and shows the openings again.
TEST_F(RecordFormsTest, AnOpeningTypedInTheCentersGridIsStoredOnlyOverWhatItShowed)
{
    ModuleWindow* window = openForKeys(1, 1);
    ASSERT_NE(window, nullptr);
    auto* grid = window->findChild<QTableWidget*>("DBGrid3");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->item(1, 0)->text(), "1010 - Checking Account");
    run(generalDb(), "UPDATE [Chart] SET [Opening] = 20000000 WHERE [Account Number] = '1010'");
    key(window, Qt::Key_F6);
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
    EXPECT_EQ(grid->item(1, 2)->text(), "2,000.00");

    auto typeOpening = [&](int row, const char* typed) {
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentCell(row, 2);
        for (char c : QByteArray(typed))
            QTest::keyClick(focused(), c);
        QTest::keyClick(focused(), Qt::Key_Return);
        settle();
    };
    run(generalDb(), "UPDATE [Chart] SET [Opening] = 30000000 WHERE [Account Number] = '1010'");
    typeOpening(2, "75");
    EXPECT_EQ(chartAmount("1020", "Opening"), "75.00");
    EXPECT_EQ(chartAmount("1010", "Opening"), "3000.00");
    EXPECT_EQ(messages(), QStringList());

    typeOpening(1, "2500");
    EXPECT_EQ(chartAmount("1010", "Opening"), "3000.00");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(
        messages().value(0).startsWith("Another window or copy of the program changed 1010 - Checking "
                                       "Account during your edit (Opening)."))
        << messages().value(0).toStdString();
    settle();
    EXPECT_EQ(grid->item(1, 2)->text(), "3,000.00");
    typeOpening(1, "2500");
    EXPECT_EQ(chartAmount("1010", "Opening"), "2500.00");
}

namespace {

// A record form whose records the program numbers: the module window it is on (tab 0), its table,
// the box the record's name is typed into first and the column that holds it, the name the other
// copy adds and the name typed here, and the window's title.
struct NumberedForm {
    const char* record;
    int module;
    const char* table;
    const char* box;
    const char* nameColumn;
    const char* added;
    const char* typed;
    const char* title;
};

const NumberedForm NumberedForms[] = {
    {"vendor", 2, "Vendors", "txtVendor(0)", "Company Name", "OMEGA PRINT", "KAPPA TOOLS",
     "Accounts Payable"},
    {"customer", 6, "Customers", "txtCustomer(0)", "Company Name", "DELTA PARISH", "EPSILON HALL",
     "Receivables"},
    {"employee", 3, "Payroll", "txtPayroll(0)", "Last Name", "DAVIS", "EVANS", "Payroll"},
};

} // namespace

// A vendor, customer or employee keyed after New (F4) chose its ID, while another copy of the
// program adds one under that ID: OK (Alt+O) saves it under the next free ID, shows it there and
// says so; the other copy's record stays as it added it, and no two records share an ID.
TEST_F(RecordFormsTest, ANewRecordTakesTheNextIdWhenAnotherCopyTookTheOneChosen)
{
    for (const NumberedForm& f : NumberedForms) {
        SCOPED_TRACE(f.record);
        const QString table = QString("[%1]").arg(f.table);
        const int chosen = rows(othersDb(), "SELECT ifnull(max([ID]), 0) + 1 FROM " + table).value(0).toInt();
        ModuleWindow* window = openForKeys(f.module, 0);
        ASSERT_NE(window, nullptr);
        key(window, Qt::Key_F4);
        ASSERT_EQ(window->RecordMode, ModuleMode::Add) << messages().join("\n").toStdString();
        auto* name = window->findChild<QLineEdit*>(f.box);
        ASSERT_EQ(focused(), name);
        QTest::keyClicks(name, f.typed);
        settle();
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "add", {f.record, f.added}),
                  QString("added %1").arg(chosen));

        key(window, Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(messages(), QStringList{QString("The %1 was saved as ID %2: ID %3 was taken by another %1 "
                                                  "meanwhile. | %4")
                                              .arg(f.record)
                                              .arg(chosen + 1)
                                              .arg(chosen)
                                              .arg(f.title)});
        EXPECT_EQ(boundRows(othersDb(),
                            QString("SELECT [ID], [%1] FROM %2 WHERE [ID] >= ? ORDER BY [ID], rowid")
                                .arg(f.nameColumn, table),
                            {chosen}),
                  (QStringList{QString("%1|%2").arg(chosen).arg(f.added),
                               QString("%1|%2").arg(chosen + 1).arg(f.typed)}));
        EXPECT_EQ(window->findChild<QLabel*>("lblID")->text(), QString::number(chosen + 1));
        EXPECT_EQ(name->text(), f.typed);
        MessageBoxScript::clear();
    }
}

namespace {

// The parish of the year's close, with the general ledger open in this copy while another copy of
// the program (tests/support/copy, a program folder of its own) closes 2025 on the same books.
class RecordAfterYearendTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerModuleWindows();
        seedYearendParish();
        addAccount("1000", "H", "A", "null", "Assets");
        setBooksYear("2025-01-01", "2025-12-31");
        showMainWindow();
        UserLevel = 0;
        main->openToAdministrator();
    }
};

} // namespace

// The Ledger tab left open on Cash, under its heading, while the other copy closes the year, which carries
// Cash's opening on: 2,000.00, plus 450.00 and less 175.00 on the main ledger and again on the Youth center,
// 2,550.00. Cash renamed by F6, the name typed over and Alt+O keeps the opening the year-end carried, as the
// box showed it once Edit started.
TEST_F(RecordAfterYearendTest, AnAccountRenamedAfterAnotherCopysYearEndKeepsItsCarriedOpening)
{
    ModuleWindow* general = openOn(0, 1);
    ASSERT_NE(general, nullptr);
    general->focusHideCursor();
    QTest::keyClick(general->hideCursor(), Qt::Key_PageDown);
    settle();
    auto* opening = general->findChild<QLineEdit*>("txtLedger(3)");
    ASSERT_EQ(opening->text(), "2,000.00");

    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "yearend"), "closed");
    ASSERT_EQ(chartAmount("1010", "Opening"), "2550.00");

    general->focusHideCursor();
    QTest::keyClick(general->hideCursor(), Qt::Key_F6);
    settle();
    ASSERT_EQ(general->RecordMode, ModuleMode::Edit) << messages().join("\n").toStdString();
    EXPECT_EQ(opening->text(), "2,550.00");
    auto* name = general->findChild<QLineEdit*>("txtLedger(1)");
    ASSERT_EQ(focused(), name);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(name, "Cash on hand");
    QTest::keyClick(name, Qt::Key_O, Qt::AltModifier);
    settle();
    EXPECT_EQ(general->RecordMode, ModuleMode::Browse) << messages().join("\n").toStdString();
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Name], [Opening] FROM [Chart] WHERE [Account Number] = '1010'",
                   {"Opening"}),
              QStringList{"Cash on hand|2550.00"});
}
