#include "GeneralWindow.h"

#include "banks/window/PastYearForm.h"
#include "ledger/window/frmDelMonthly.h"
#include "ledger/window/frmJournalSort.h"
#include "platform/DataCombo.h"
#include "resources/StringTable.h"
#include "shell/AboutForm.h"
#include "shell/AddEditForm.h"
#include "shell/CalendarForm.h"
#include "shell/ChurchInfoForm.h"
#include "shell/LoginPanel.h"
#include "shell/MDIForm1.h"
#include "shell/QuickKeysForm.h"
#include "shell/SortForm.h"
#include "shell/SpecialChar.h"
#include "shell/UsersForm.h"
#include "shell/frmCalculator.h"
#include "shell/frmPrintCheck.h"
#include "startup/OthersSchema.h"
#include "support/ui/CaptionFit.h"
#include "utilities/window/CopyFile.h"
#include "utilities/window/FixData.h"
#include "utilities/window/MassDeleteForm.h"
#include "utilities/window/MassEditForm.h"
#include "utilities/window/TableBrowseForm.h"
#include "utilities/window/UserDefinedCriterionForm.h"
#include "utilities/window/YearendForm.h"
#include "utilities/window/frmMassAppend.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// How much ink a picture holds: the sum over its pixels of opacity times darkness.
double darkness(const QImage& image)
{
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink += c.alphaF() * (1.0 - c.valueF());
        }
    }
    return ink;
}

class CaptionFitTest : public GeneralWindowTest {
protected:
    // Shows `window` on each page of each of its tab controls and notes what is cut.
    void walk(QWidget* window, const QString& name)
    {
        window->show();
        QApplication::processEvents();
        note(window, name);
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                note(window, QString("%1 %2 tab %3").arg(name, tabs->objectName(), tabs->tabText(i)));
            }
        }
    }
    void note(QWidget* window, const QString& name)
    {
        QStringList found = cutCaptions(window);
        if (layouts)
            found << misfitControls(window, designSize);
        for (const QString& line : found) {
            const QString entry = name + ": " + line;
            if (!cut.contains(entry))
                cut << entry;
        }
    }
    // Walks a dialog at the size it opens at, its design size, and then enlarged by half.
    void walkDialog(QWidget* dialog, const QString& name)
    {
        designSize = true;
        walk(dialog, name);
        designSize = false;
        dialog->resize(dialog->width() * 3 / 2, dialog->height() * 3 / 2);
        settle();
        walk(dialog, name + " enlarged");
        dialog->close();
        settle();
    }
    QStringList cut;
    // Whether the walk also notes stretched boxes and grid columns out of view.
    bool layouts = false;
    // Whether the window stands at its design size (restored), where every grid column is in view.
    bool designSize = false;
};

} // namespace

// Every window and dialog, in the states that show its captions, laid out with the desktop's
// font: no caption, label, button, option, tab, grid header or shown amount is cut.
TEST_F(CaptionFitTest, NoCaptionIsWiderThanItsControl)
{
    addAccounts({"1000|Assets|H", "1010|Checking Account|L", "1900|Total Cash and Investments|S",
                 "5000|Expenses|H", "5100|Receipts and Expenditures|R"});
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [Name] = 'St. Anne', [CostCenter] = 1, [Receivable] = 1");

    // The main window with its login panel in every state: name and password, a new password
    // typed twice, and the offer to change it.
    main->applySystemOptions();
    main->waitForLogin();
    main->PictureMain()->show();
    walk(main, "main window");
    LoginPanel* login = main->PasswordPictBox();
    login->findChild<QLabel*>("lblPassword")->setText(LoadResString(657));
    login->txtConfirm()->show();
    login->findChild<QLabel*>("lblConfirm")->show();
    login->findChild<QPushButton*>("NewPasswordButton")->show();
    walk(main, "login");

    auto* users = new UsersForm(main);
    walk(users, "users");
    users->AddUser();
    walk(users, "users adding");
    walk(new ChurchInfoForm(main), "system information");
    walk(new AboutForm(main), "about");
    walk(new QuickKeysForm(main), "quick keys");
    walk(frmCalculator::OpenForm(main, main->HideTool(), 600, 50), "calculator");
    walk(CalendarForm::OpenCalendar(main, main->HideTool(), 600, 50), "calendar");
    walk(new frmPrintCheck(main), "check");
    execOn(path("sample/Fields.mdb"), "CREATE TABLE [Vendors] ([Company Name] TEXT(40))");
    for (int numFile : {0, 1, 2}) {
        auto sort = SortForm::OpenForm(numFile, "Vendors", path("sample/Fields.mdb"));
        ASSERT_TRUE(sort.ok());
        walk(*sort, QString("sort %1").arg(numFile));
    }
    walk(new AddEditForm(main), "new, edit or delete");
    walk(SpecialChar::OpenSpecialChar(main->HideTool()), "special characters");

    ASSERT_NE(openGeneral(), nullptr);
    walk(window, "general ledger");
    // An entry being keyed: the staged-lines grid and the account pickers show amounts and names.
    control<QTabWidget>("SSTab1")->setCurrentIndex(0);
    press(Qt::Key_F4);
    auto* picker = control<DataCombo>("DBCombo1(0)");
    picker->setFocus(Qt::TabFocusReason);
    const int row = picker->findText("1010 - Checking Account");
    ASSERT_GE(row, 0);
    picker->setCurrentIndex(row);
    emit picker->activated(row);
    closeList(picker);
    QTest::keyClick(picker, Qt::Key_Return);
    QApplication::processEvents();
    auto* debit = control<QLineEdit>("txtJournal(3)");
    debit->setFocus(Qt::MouseFocusReason);
    debit->selectAll();
    QTest::keyClicks(debit, "1250000");
    press(Qt::Key_Return, debit);
    QApplication::processEvents();
    if (picker->view()->isVisible())
        closeList(picker);
    ASSERT_EQ(control<QTableView>("DBGrid1")->model()->rowCount(), 1);
    note(window, "general ledger keying");
    walk(new frmJournalSort(window), "journal sort");
    walk(new frmDelMonthly(window), "recurring entries due");

    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

// Every tab of every module window at the window's design size, with records on show: no
// caption is cut, no box or drop-down is stretched across the window and every grid column is
// in view.
TEST_F(CaptionFitTest, EveryModuleWindowFitsAtItsDesignSize)
{
    addAccounts({"1000|Assets|H", "1010|Checking Account|L", "2000|Accounts Payable|L", "5000|Expenses|H",
                 "5100|Receipts and Expenditures|R"});
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [CostCenter] = 1");
    setLedgerSetting("Bank", "1010");
    setLedgerSetting("Payable", "2000");
    layouts = true;
    onGeneral("INSERT INTO [Cost Center] (ID, Name, Type) VALUES ('001', 'Youth Group Ministries', 'C')");
    onGeneral("CREATE TABLE Cost001 AS SELECT * FROM Chart");
    onGeneral(
        "INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], [Description], Debit, "
        "Credit, [Check Number], Costcenter, Module) VALUES (1, '5100', '2025-03-05', "
        "'Hardware and Supplies Co.', 1234567, NULL, NULL, '001', 'P'), (1, '1010', '2025-03-05', "
        "'Hardware and Supplies Co.', NULL, 1234567, '100234', '001', 'P')");

    createOthers();
    ASSERT_TRUE(PrepareOthersDb(othersPath()).ok());
    execOn(othersPath(), "INSERT INTO [Vendors] ([ID], [Company Name], [Address1]) VALUES (1, 'Hardware and "
                         "Supplies Co.', '1200 Industrial Parkway')");
    execOn(othersPath(),
           "INSERT INTO [Payables] ([Vendor ID], [Invoice Number], [Date], [Amount], [Check Number], "
           "[Date Paid], [Balance], [Costcenter]) VALUES (1, 'INV-2025-0042', '2025-03-01', 1234567, "
           "'100234', '2025-03-05', 0, '001')");

    ASSERT_NE(openGeneral(), nullptr);
    walk(window, "general ledger");
    for (const int module : {1, 2}) {
        main->RunModule(module);
        settle();
        QWidget* opened = main->moduleWindow(module);
        ASSERT_NE(opened, nullptr) << module;
        walk(opened, module == 1 ? "cost centers" : "payables");
    }
    // Restored, each window opens at its design size, where every column is in view. The general
    // ledger's lists of entries beside the entry boxes hold more columns than their design width
    // and scroll.
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        main->mdiArea()->setActiveSubWindow(sub);
        sub->showNormal();
        settle();
        designSize = sub->widget() != window;
        walk(sub->widget(), sub->widget()->objectName() + " restored");
    }
    designSize = false;
    // On a large screen the boxes keep to their texts' widths as well.
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        sub->resize(1600, 1000);
        settle();
        walk(sub->widget(), sub->widget()->objectName() + " large");
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

// The payroll, bank, loans and receivables windows and the dialogs of the modules and of the
// database utilities, with records on show, at their design size and enlarged: no caption is
// cut, every box has its caption and shows its longest short text, no box, total or marker is
// stretched across the window or shrunk to a sliver, and every grid column is in view.
TEST_F(CaptionFitTest, EveryOtherWindowAndDialogFits)
{
    seedEveryModule();
    layouts = true;

    for (const int module : {0, 3, 4, 5, 6}) {
        main->RunModule(module);
        settle();
        QWidget* opened = main->moduleWindow(module);
        ASSERT_NE(opened, nullptr) << module;
        // The markers and boxes shown only at times: the paid marker, the check number.
        if (auto* paid = opened->findChild<QLabel*>("lblPaid"))
            paid->show();
        if (auto* checkNumber = opened->findChild<QLineEdit*>("txtJournal(5)")) {
            checkNumber->show();
            opened->findChild<QLabel*>("lblCheck")->show();
        }
        walk(opened, opened->objectName());
    }
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        if (sub->widget()->objectName() == "frmGeneral")
            continue;
        main->mdiArea()->setActiveSubWindow(sub);
        sub->showNormal();
        settle();
        designSize = true;
        walk(sub->widget(), sub->widget()->objectName() + " restored");
        // The bank window's comparison of the year with its budget, month by month.
        if (auto* budget = sub->widget()->findChild<QRadioButton*>("optReport(5)")) {
            budget->click();
            settle();
            note(sub->widget(), "bank budget comparison restored");
        }
        designSize = false;
        sub->resize(1600, 1000);
        settle();
        walk(sub->widget(), sub->widget()->objectName() + " large");
    }

    walkDialog(new PastYearForm(main), "past-year files");
    auto* backup = new CopyFile(main);
    backup->OpenWindow("B");
    walkDialog(backup, "backup");
    walkDialog(new FixData(main), "repair");
    // The table browser opens inside the main window, as the module windows do.
    openTableBrowser(main);
    settle();
    auto* browser = main->findChild<TableBrowseForm*>();
    ASSERT_NE(browser, nullptr);
    walk(browser, "table browser");
    browser->parentWidget()->resize(1600, 1000);
    settle();
    walk(browser, "table browser large");
    browser->parentWidget()->close();
    settle();
    walkDialog(new MassDeleteForm(main), "bulk delete");
    walkDialog(new MassEditForm(main), "bulk edit");
    walkDialog(new YearendForm(main), "year-end");
    walkDialog(new UserDefinedCriterionForm(main), "query builder");
    // The bulk append's file box shows the whole of an ordinary path of a data file, wherever the
    // test itself runs.
    auto* append = new frmMassAppend(main);
    append->show();
    settle();
    auto* file = append->findChild<QLineEdit*>("Text1");
    ASSERT_NE(file, nullptr);
    file->setText(QDir::toNativeSeparators("/home/parish/Documents/Accounts/St Mary 2025/Others.mdb"));
    EXPECT_GE(file->width(), file->fontMetrics().horizontalAdvance(file->text()) + 8) << file->width();
    walkDialog(append, "bulk append");

    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

// The toolbars of the general-ledger window and of the users dialog show pictures, not letters:
// a picture for every button, no two alike, and an enabled button drawn darker than a disabled one.
TEST_F(CaptionFitTest, ToolbarsShowADistinctPictureForEveryButton)
{
    ASSERT_NE(openGeneral(), nullptr);
    auto* users = new UsersForm(main);
    users->show();
    for (QToolBar* toolbar : {control<QToolBar>("Toolbar1"), users->findChild<QToolBar*>("Toolbar1")}) {
        ASSERT_NE(toolbar, nullptr);
        QList<QImage> pictures;
        for (QAction* action : toolbar->actions()) {
            const QIcon icon = action->icon();
            ASSERT_FALSE(icon.isNull()) << action->objectName().toStdString();
            auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            const QImage normal = icon.pixmap(16, 16, QIcon::Normal).toImage();
            const QImage disabled = icon.pixmap(16, 16, QIcon::Disabled).toImage();
            EXPECT_LT(darkness(disabled) * 2, darkness(normal)) << action->objectName().toStdString();
            for (const QImage& other : pictures)
                EXPECT_NE(normal, other) << action->objectName().toStdString();
            pictures << normal;
        }
    }
}
