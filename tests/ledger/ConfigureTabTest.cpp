#include "GeneralWindow.h"

#include "payables/PaymentPosting.h"
#include "platform/DataCombo.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/RecordSource.h"
#include "receivables/InvoiceNumbers.h"
#include "shell/MDIForm1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

namespace {

class ConfigureTabTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        addAccounts({"1000|Cash|L", "1100|Bank|R", "1200|Building|H", "2000|Payables|L", "2100|Sales Tax|R",
                     "3000|Retained|R", "3100|Current|R", "4000|Collections|R"});
    }
    void openOnConfigure()
    {
        ASSERT_NE(openGeneral(), nullptr);
        control<QTabWidget>("SSTab1")->setCurrentIndex(5);
    }
    DataCombo* picker(int i) const { return control<DataCombo>(QString("DBComboSys(%1)").arg(i)); }
    QLineEdit* rate(int i) const { return control<QLineEdit>(QString("txtSystem(%1)").arg(i)); }
    void choose(DataCombo* c, const QString& shown)
    {
        const int row = c->findText(shown);
        ASSERT_GE(row, 0) << shown.toStdString();
        c->setCurrentIndex(row);
        emit c->activated(row);
        closeList(c);
    }
    void startEditing()
    {
        press(Qt::Key_F6, control<QLineEdit>("HideCursor"));
        closeList(picker(0));
        ASSERT_EQ(window->RecordMode, 1);
    }
    // Enter from control to control, each list entered closed again, up to `name`.
    void enterUpTo(const QString& name)
    {
        for (int steps = 0; steps < 20; ++steps) {
            QWidget* w = focused();
            if (w && w->window()->windowType() == Qt::Popup) {
                w = w->window()->parentWidget();
                closeList(static_cast<QComboBox*>(w));
            }
            if (w && w->objectName() == name)
                return;
            QTest::keyClick(focused(), Qt::Key_Return);
            QApplication::processEvents();
        }
        FAIL() << "Enter never reached " << name.toStdString();
    }
    // A payables payment of a 100.00 invoice by `check` on bank 1000, as the payables window
    // posts it: the next check number moves on past it.
    void payByCheck(const QString& invoice, const QString& check)
    {
        addPayable(1, invoice, "2025-03-01", "100");
        PaymentPosting::Request request;
        request.othersDb = othersDb();
        request.generalDbPath = general();
        request.vendorId = 1;
        const qint64 row =
            Db::scalar(othersDb(), "SELECT rowid FROM [Payables] WHERE [Invoice Number] = ?", {invoice})
                .value()
                .toLongLong();
        request.invoices = {{row, invoice, Currency::fromCents(10000)}};
        request.checkAmountText = "100";
        request.paymentDateText = "4/1/2025";
        request.checkNumber = check;
        request.payableAccount = "2000";
        request.bankAccount = "1000";
        auto posted = PaymentPosting::post(request);
        ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();
    }
    QVariant stored(const char* field) const
    {
        QVariant v;
        {
            auto db = Db::open(general(), "check");
            v = Db::scalar(db.value(), QString("SELECT [%1] FROM [System]").arg(field)).value();
        }
        Db::close("check");
        return v;
    }
};

} // namespace

TEST_F(ConfigureTabTest, ReceivablesOptionAndCountryShapeTheTab)
{
    openOnConfigure();
    for (const char* name : {"DBComboSys(2)", "Label1(12)", "fraReceive"})
        EXPECT_FALSE(control<QWidget>(name)->isVisibleTo(window)) << name;
    EXPECT_EQ(control<QLabel>("Label1(18)")->text(), "State Sales Tax Payable");
    EXPECT_EQ(control<QLabel>("Label1(19)")->text(), "Federal Sales Tax Payable");

    execOn(path("Accsys.mdb"), "UPDATE [System] SET Receivable = 1, Version = 'canada'");
    control<QTabWidget>("SSTab1")->setCurrentIndex(0);
    control<QTabWidget>("SSTab1")->setCurrentIndex(5);
    for (const char* name : {"DBComboSys(2)", "Label1(12)", "fraReceive"})
        EXPECT_TRUE(control<QWidget>(name)->isVisibleTo(window)) << name;
    EXPECT_EQ(control<QLabel>("Label1(18)")->text(), "Provincial Sales Tax Payable");
    EXPECT_EQ(control<QLabel>("Label1(19)")->text(), "GST Payable");
}

TEST_F(ConfigureTabTest, PickersListThePostableAccountsOfTheirSeries)
{
    openOnConfigure();
    auto listed = [this](int i) {
        QStringList texts;
        for (int row = 0; row < picker(i)->count(); ++row)
            texts << picker(i)->itemText(row);
        return texts.join(",");
    };
    EXPECT_EQ(listed(0), "1000 - Cash,1100 - Bank");
    EXPECT_EQ(listed(1), "2000 - Payables,2100 - Sales Tax");
    EXPECT_EQ(listed(3), "3000 - Retained,3100 - Current");
    EXPECT_EQ(listed(6), "2000 - Payables,2100 - Sales Tax");
}

TEST_F(ConfigureTabTest, OkStoresTheSettingsAndLocksTheTabAgain)
{
    onGeneral("UPDATE [System] SET Bank = '1000', [Check Number] = '1001'");
    openOnConfigure();
    EXPECT_EQ(control<QLabel>("lblBank")->text(), "1000 - Cash");
    EXPECT_FALSE(control<QWidget>("pnlBank")->isEnabled());
    EXPECT_TRUE(picker(0)->isLocked());
    EXPECT_TRUE(rate(0)->isReadOnly());

    startEditing();
    EXPECT_EQ(focused(), picker(0));
    EXPECT_TRUE(control<QWidget>("pnlBank")->isEnabled());
    EXPECT_FALSE(picker(3)->isLocked());
    choose(picker(0), "1100 - Bank");
    choose(picker(3), "3000 - Retained");
    control<QLineEdit>("txtCheckNo")->setText("2001");
    control<QCheckBox>("chkPrintCheck")->click();
    rate(0)->setText("7.5");
    control<QPushButton>("cmdAccept")->click();

    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(stored("Bank").toString(), "1100");
    EXPECT_EQ(stored("Retained Earnings").toString(), "3000");
    EXPECT_EQ(stored("Check Number").toString(), "2001");
    EXPECT_EQ(stored("Print Checks").toInt(), 1);
    EXPECT_DOUBLE_EQ(stored("Federal Tax").toDouble(), 7.5);
    EXPECT_EQ(window->GeneralSystemRs().checkNumber, "2001");
    EXPECT_EQ(window->GeneralSystemRs().bank, "1100");
    EXPECT_EQ(control<QLabel>("lblBank")->text(), "1100 - Bank");
    EXPECT_TRUE(picker(0)->isLocked());
    EXPECT_TRUE(rate(1)->isReadOnly());
    EXPECT_FALSE(control<QWidget>("pnlBank")->isEnabled());
    EXPECT_FALSE(control<QWidget>("chkPrePrintInv")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>("HideCursor"));
}

// Checks and invoices from the other windows move the counters on while this window stays open
// on the tab: Edit starts from them as stored, and OK stores only what the user changed, so a
// counter moved even while editing stays where it went.
TEST_F(ConfigureTabTest, EditAndOkKeepTheCountersOtherWindowsMovedOn)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET Receivable = 1");
    onGeneral(
        "UPDATE [System] SET Bank = '1000', Payable = '2000', Receivable = '1100', [Check Number] = '1001', "
        "[Invoice Number] = 101");
    addVendor(1, "Acme");
    addCustomer(1, "Brennan");
    openOnConfigure();
    auto* checkNo = control<QLineEdit>("txtCheckNo");
    EXPECT_EQ(checkNo->text(), "1001");
    EXPECT_EQ(rate(2)->text(), "101");

    payByCheck("A-1", "1103");
    ASSERT_TRUE(InvoiceNumbers::reserve(othersDb(), general(), 1).ok());
    ASSERT_EQ(stored("Check Number").toString(), "1104");
    // The payables window in front, then this one again: the tab shows the counters as stored.
    main->RunModule(2);
    settle();
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    settle();
    EXPECT_EQ(checkNo->text(), "1104");
    EXPECT_EQ(rate(2)->text(), "102");
    startEditing();
    enterUpTo("cmdAccept");
    press(Qt::Key_Return);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(stored("Check Number").toString(), "1104");
    EXPECT_EQ(stored("Invoice Number").toInt(), 102);

    // Moved on with this window in front: Edit shows them as stored; moved on again while editing.
    payByCheck("A-2", "1200");
    ASSERT_TRUE(InvoiceNumbers::reserve(othersDb(), general(), 1).ok());
    startEditing();
    EXPECT_EQ(checkNo->text(), "1201");
    EXPECT_EQ(rate(2)->text(), "103");
    payByCheck("A-3", "1300");
    ASSERT_TRUE(InvoiceNumbers::reserve(othersDb(), general(), 1).ok());
    enterUpTo("txtSystem(0)");
    QTest::keyClicks(focused(), "7.5");
    enterUpTo("cmdAccept");
    press(Qt::Key_Return);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_DOUBLE_EQ(stored("Federal Tax").toDouble(), 7.5);
    EXPECT_EQ(stored("Check Number").toString(), "1301");
    EXPECT_EQ(stored("Invoice Number").toInt(), 104);
    EXPECT_EQ(checkNo->text(), "1301");
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(ConfigureTabTest, CancelLeavesTheStoredRow)
{
    onGeneral("UPDATE [System] SET Bank = '1000'");
    openOnConfigure();
    startEditing();
    choose(picker(0), "1100 - Bank");
    MessageBoxScript::answer(vbYes);
    control<QPushButton>("cmdCancel")->click();
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(stored("Bank").toString(), "1000");
    EXPECT_EQ(picker(0)->shownText(), "1000 - Cash");
}

TEST_F(ConfigureTabTest, ValueTheRowCannotTakeKeepsTheWindowEditing)
{
    openOnConfigure();
    startEditing();
    rate(0)->setText("1/2");
    control<QPushButton>("cmdAccept")->click();
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Data type conversion error.");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbOKOnly);
    EXPECT_EQ(window->RecordMode, 1);
    EXPECT_TRUE(stored("Federal Tax").isNull());
}

TEST_F(ConfigureTabTest, PrintChecksGovernsPrintCheckNumber)
{
    onGeneral("UPDATE [System] SET [Print Checks] = 1, [Print Check Number] = 1");
    openOnConfigure();
    auto* printChecks = control<QCheckBox>("chkPrintCheck");
    auto* checkNumber = control<QCheckBox>("chkCheckNumber");
    EXPECT_TRUE(checkNumber->isChecked());
    startEditing();
    printChecks->click();
    EXPECT_FALSE(checkNumber->isChecked());
    EXPECT_FALSE(checkNumber->isEnabled());
    printChecks->click();
    EXPECT_TRUE(checkNumber->isEnabled());
    EXPECT_FALSE(checkNumber->isChecked());
}

TEST_F(ConfigureTabTest, EnteringALockedBoxOrPickerStartsEditingAtTheBankPicker)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET Receivable = 1");
    openOnConfigure();
    rate(1)->setFocus(Qt::MouseFocusReason);
    closeList(picker(0));
    EXPECT_EQ(window->RecordMode, 1);
    EXPECT_EQ(focused(), picker(0));
    control<QPushButton>("cmdCancel")->click();

    QTest::mouseClick(picker(3), Qt::LeftButton);
    closeList(picker(0));
    EXPECT_EQ(window->RecordMode, 1);
    EXPECT_EQ(focused(), picker(0));
    // The same click while editing starts nothing more.
    QTest::mouseClick(picker(3), Qt::LeftButton);
    closeList(picker(3));
    EXPECT_EQ(window->RecordMode, 1);
    control<QPushButton>("cmdCancel")->click();

    QTest::mouseClick(control<QGroupBox>("fraSystem"), Qt::LeftButton, {}, QPoint(4, 4));
    closeList(picker(0));
    EXPECT_EQ(window->RecordMode, 1);
}

TEST_F(ConfigureTabTest, RateBoxesTakeNumbersAndMoveByTheirIndexOrder)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET Receivable = 1");
    onGeneral("UPDATE [System] SET [Local Tax] = 5");
    openOnConfigure();
    // Browse mode drops every character.
    QTest::keyClicks(rate(1), "9");
    EXPECT_EQ(rate(1)->text(), "5");
    startEditing();

    rate(1)->setFocus();
    rate(1)->setCursorPosition(0);
    QTest::keyClick(rate(1), Qt::Key_A);
    EXPECT_EQ(rate(1)->text(), ""); // the box is emptied and the letter dropped
    QTest::keyClicks(rate(1), "7.5x");
    EXPECT_EQ(rate(1)->text(), "7.5");

    struct Move {
        int box;
        int key;
        const char* to;
    };
    for (const Move& m : {Move{0, Qt::Key_Down, "txtSystem(1)"}, Move{1, Qt::Key_Down, "txtSystem(2)"},
                          Move{2, Qt::Key_Down, "chkPrintCheck"}, Move{0, Qt::Key_Up, "DBComboSys(4)"},
                          Move{1, Qt::Key_Up, "txtSystem(0)"}, Move{2, Qt::Key_Up, "txtSystem(1)"}}) {
        rate(m.box)->setFocus();
        QTest::keyClick(rate(m.box), Qt::Key(m.key));
        closeList(picker(4));
        EXPECT_EQ(focused()->objectName(), m.to) << m.box << " " << m.key;
    }
    rate(2)->setFocus();
    MessageBoxScript::answer(vbYes);
    QTest::keyClick(rate(2), Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, 0);
}

// Enter alone walks the whole tab as its controls stand, each tax account followed by its rate,
// and passes over what is hidden or disabled; from the starting check number it reaches OK.
TEST_F(ConfigureTabTest, EnterWalksEveryControlInTheOrderTheyStand)
{
    const QStringList withReceivables = {"DBComboSys(0)",  "DBComboSys(1)", "DBComboSys(2)",  "DBComboSys(3)",
                                         "DBComboSys(4)",  "DBComboSys(5)", "txtSystem(1)",   "DBComboSys(6)",
                                         "txtSystem(0)",   "txtSystem(2)",  "chkPrePrintInv", "chkPrintCheck",
                                         "chkCheckNumber", "txtCheckNo",    "cmdAccept"};
    const struct {
        const char* what;
        bool receivables;
        bool printChecks;
        QStringList walk;
    } cases[] = {
        {"receivables, checks printed", true, true, withReceivables},
        {"no receivables, checks written",
         false,
         false,
         {"DBComboSys(0)", "DBComboSys(1)", "DBComboSys(3)", "DBComboSys(4)", "chkPrintCheck", "txtCheckNo",
          "cmdAccept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        execOn(path("Accsys.mdb"), QString("UPDATE [System] SET Receivable = %1").arg(c.receivables ? 1 : 0));
        // A receivable account chosen: the taxes stay shown as the walk leaves its picker.
        onGeneral(QString("UPDATE [System] SET [Print Checks] = %1, Receivable = '1100'")
                      .arg(c.printChecks ? 1 : 0));
        openOnConfigure();
        startEditing();
        // The control the user is in: a picker entered opens its list, which is closed again
        // (the keys of an open list are the picker's own).
        const auto at = [this] {
            QWidget* w = focused();
            if (w && w->window()->windowType() == Qt::Popup) {
                w = w->window()->parentWidget();
                closeList(static_cast<QComboBox*>(w));
            }
            return w ? w->objectName() : QString();
        };
        QStringList walked{at()};
        while (walked.size() <= c.walk.size() && walked.last() != "cmdAccept") {
            QTest::keyClick(focused(), Qt::Key_Return);
            QApplication::processEvents();
            walked << at();
        }
        EXPECT_EQ(walked, c.walk);
        control<QPushButton>("cmdCancel")->click();
        window->unload();
        settle();
    }
}

TEST_F(ConfigureTabTest, CheckNumberBoxTakesItsCharactersAndEnterGoesToOk)
{
    openOnConfigure();
    startEditing();
    auto* box = control<QLineEdit>("txtCheckNo");
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, "12-a5");
    EXPECT_EQ(box->text(), "12-5");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(focused(), control<QPushButton>("cmdAccept"));
}

TEST_F(ConfigureTabTest, EmptiedReceivablePickerHidesItsFrame)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET Receivable = 1");
    onGeneral("UPDATE [System] SET Receivable = '1000'");
    openOnConfigure();
    startEditing();
    picker(2)->setFocus();
    closeList(picker(2));
    QTest::keyClick(picker(2), Qt::Key_Delete);
    rate(0)->setFocus();
    EXPECT_FALSE(control<QWidget>("fraReceive")->isVisibleTo(window));
    choose(picker(2), "1100 - Bank");
    picker(2)->setFocus();
    closeList(picker(2));
    control<QLineEdit>("txtCheckNo")->setFocus();
    EXPECT_TRUE(control<QWidget>("fraReceive")->isVisibleTo(window));
}

// A chart of realistic names: every picker, closed and dropped, shows the longest account of its
// list whole, and the tab stays in sight beside them.
TEST_F(ConfigureTabTest, PickersShowTheLongestAccountOfTheirListWhole)
{
    addAccounts({"1010|Cash in Bank - Operating|R", "2200|State Sales Tax Payable|R",
                 "2300|Federal Withholding Payable|R", "3200|Current Year Earnings|R"});
    execOn(path("Accsys.mdb"), "UPDATE [System] SET Receivable = 1");
    // The main window as it opens on a screen of 1024 by 768 (a smaller one scrolls the tab).
    main->resize(870, 650);
    openOnConfigure();
    QApplication::processEvents();
    const auto longest = [](const DataCombo* c) {
        int width = 0;
        for (int row = 0; row < c->count(); ++row)
            width = qMax(width, c->fontMetrics().horizontalAdvance(c->itemText(row)));
        return width;
    };
    // The field the closed picker draws its text in, less the pixel kept free at each side.
    const auto field = [](const DataCombo* c) {
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.subControls = QStyle::SC_All;
        return c->style()
                   ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c)
                   .width()
               - 2;
    };
    ASSERT_EQ(picker(5)->findText("2200 - State Sales Tax Payable"), 2);
    const QWidget* view = control<QWidget>("FrameScroll");
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        DataCombo* c = picker(i);
        EXPECT_GE(field(c), longest(c));
        // Nothing beside the pickers leaves the window's sight for them.
        for (const char* beside : {"txtSystem(0)", "txtSystem(1)", "Label1(20)", "Label1(10)"}) {
            const QWidget* w = control<QWidget>(beside);
            const QRect shown(w->mapTo(view, QPoint(0, 0)), w->size());
            EXPECT_TRUE(view->rect().contains(shown)) << beside;
        }
    }
    startEditing();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        DataCombo* c = picker(i);
        c->setFocus();
        c->showPopup();
        ASSERT_TRUE(c->view()->isVisible());
        QApplication::processEvents();
        EXPECT_GE(c->view()->viewport()->width(), longest(c));
        closeList(c);
    }
}

// Walked by Enter, Tab or Shift+Tab while editing, every stop of the tab is a control the user
// sees, with its mark of the focus, that takes what is typed there: a box that is not read-only,
// a picker that is not locked, a check box or button that is enabled; none is hidden, disabled or
// out of sight. After the invoice number, Enter goes to the invoice form's and the check
// printing's check boxes, each showing that it has the focus.
TEST_F(ConfigureTabTest, EveryStopOfTheWalksShowsTheFocusAndTakesKeys)
{
    const QStringList order = {"DBComboSys(0)",  "DBComboSys(1)", "DBComboSys(2)",  "DBComboSys(3)",
                               "DBComboSys(4)",  "DBComboSys(5)", "txtSystem(1)",   "DBComboSys(6)",
                               "txtSystem(0)",   "txtSystem(2)",  "chkPrePrintInv", "chkPrintCheck",
                               "chkCheckNumber", "txtCheckNo",    "cmdAccept"};
    QStringList backwards = order;
    std::reverse(backwards.begin(), backwards.end());
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList walk;
    } walks[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, order},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, order + QStringList{"cmdCancel", "DBComboSys(0)"}},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier,
         QStringList{"DBComboSys(0)", "cmdCancel"} + backwards},
    };
    execOn(path("Accsys.mdb"), "UPDATE [System] SET Receivable = 1");
    onGeneral("UPDATE [System] SET [Print Checks] = 1, Receivable = '1100'");
    for (const auto& w : walks) {
        SCOPED_TRACE(w.what);
        openOnConfigure();
        startEditing();
        QHash<QWidget*, QImage> unfocused;
        QStringList walked;
        for (int step = 0; step < w.walk.size(); ++step) {
            // A picker entered drops its list, which then has the keys: the list shows the stop.
            QWidget* popup = QApplication::activePopupWidget();
            QWidget* stop = popup ? OpenList::owner(popup) : focused();
            ASSERT_NE(stop, nullptr);
            walked << stop->objectName();
            SCOPED_TRACE(stop->objectName().toStdString());
            EXPECT_TRUE(stop->isVisible() && stop->isEnabled());
            EXPECT_FALSE(stop->visibleRegion().isEmpty());
            if (auto* box = qobject_cast<QLineEdit*>(stop)) {
                EXPECT_FALSE(box->isReadOnly());
            }
            // The walk starts in the bank picker with its list closed by the test.
            if (auto* c = qobject_cast<DataCombo*>(stop)) {
                EXPECT_FALSE(c->isLocked());
                EXPECT_TRUE(c->view()->isVisible() || step == 0) << "no list shows the picker entered";
            } else if (unfocused.contains(stop)) {
                EXPECT_TRUE(stop->grab().toImage() != unfocused.value(stop)) << "the focus shows nowhere";
            }
            // Every other control as it looks without the focus, for the stops to come.
            for (const QString& name : order + QStringList{"cmdCancel"}) {
                QWidget* other = control<QWidget>(name);
                if (other && other != stop && !other->hasFocus())
                    unfocused.insert(other, other->grab().toImage());
            }
            if (walked.size() < w.walk.size())
                keyHere(w.key, w.modifiers);
        }
        EXPECT_EQ(walked, w.walk);
        QWidget* popup = QApplication::activePopupWidget();
        if (popup)
            closeList(static_cast<QComboBox*>(OpenList::owner(popup)));
        control<QPushButton>("cmdCancel")->click();
        window->unload();
        settle();
    }
}
