#include "support/ui/DesktopTest.h"

#include "platform/DateText.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <optional>

// The bank window's past-year comparison chosen with the mouse after the budget comparison: its
// dialog left by Esc, or books of another year than the one named, nothing of the budget stays to
// be printed.

namespace {

class PastYearChoiceTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        seedEveryModule();
        main->applySystemOptions();
    }
    static QString cell(QTableWidget* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }
    // The bank window on its Reports tab, the budget comparison shown.
    ModuleWindow* budgetShown()
    {
        ModuleWindow* bank = openModule(4);
        if (!bank)
            return nullptr;
        bank->focusHideCursor();
        input.key(Qt::Key_F3);
        input.key(Qt::Key_F3);
        auto* budget = bank->findChild<QRadioButton*>("optReport(5)");
        input.click(budget, budget->rect().center());
        input.settle();
        return bank;
    }
    // Runs `action`, which opens the past-year dialog and then, the dialog answered by the keys
    // `typed` sends, a message that Enter answers. Gives back the message's text.
    QString pastYearNamed(const std::function<void()>& action, const std::function<void()>& typed)
    {
        QString said;
        QPointer<QWidget> answered;
        QTimer poll;
        poll.setInterval(10);
        // Polled from each dialog's own loop: the action returns once both are closed.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog == answered.data() || !dialog->isVisible()
                || QApplication::activeWindow() != dialog)
                return;
            answered = dialog;
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                said = box->text();
                input.send(Qt::Key_Return);
            } else {
                typed();
            }
        });
        poll.start();
        action();
        input.settle();
        RealDisplay::waitUntil(
            [&] { return !said.isEmpty() && (answered.isNull() || !answered->isVisible()); });
        poll.stop();
        EXPECT_TRUE(XInput::activate(main)) << "The main window did not take the keys back.";
        input.settle();
        return said;
    }
};

} // namespace

TEST_F(PastYearChoiceTest, AnEscapedDialogClearsTheGridsAndF9SaysNoPastYearWasRead)
{
    ModuleWindow* bank = budgetShown();
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->tabControl()->currentIndex(), 2);
    auto* pastYear = bank->findChild<QRadioButton*>("optReport(4)");
    auto* receipts = bank->findChild<QTableWidget*>("grdMonthRec");
    ASSERT_TRUE(pastYear && receipts);
    // March, the third month of the fiscal year: 1,234.56 received.
    ASSERT_EQ(cell(receipts, 3, 2), "1,234.56");
    ASSERT_EQ(cell(receipts, 0, 1), "     Budget");

    const QString dialog = answerDialog([&] { input.click(pastYear, pastYear->rect().center()); },
                                        [&](QWidget*) { input.send(Qt::Key_Escape); });
    ASSERT_EQ(dialog, "PastYearForm");
    EXPECT_TRUE(pastYear->isChecked());
    EXPECT_EQ(cell(receipts, 3, 2), "");
    EXPECT_EQ(cell(receipts, 0, 1), "");

    bank->focusHideCursor();
    const QString said = answerMessage([&] { input.key(Qt::Key_F9); }, Qt::Key_Return);
    EXPECT_EQ(said, "No past year was read: choose \"Past Year vs. Current Year\" again and name the past "
                    "year's files.");
    EXPECT_EQ(shownMessages(), QStringList{said});
}

// This year's books named as the past year's, the data folder itself or a copy that carries this
// fiscal year, and the copy of another year named as the past year: the comparison says what the
// books are and compares nothing, and F9 says that no past year was read.
TEST_F(PastYearChoiceTest, BooksOfAnotherYearThanTheOneNamedAreRefused)
{
    const QString start = SystemRs().value("Fiscal Start").toString();
    setBooksYear(start, SystemRs().value("Fiscal End").toString());
    const QDate fiscalStart = DateText::fromStored(start);
    const QString past = QString::number(fiscalStart.year() - 1);
    const QString pastFolder = DataLocation + "/" + past;
    ASSERT_TRUE(QDir(DataLocation).mkdir(past));
    const FiscalYear thisYear{fiscalStart, DateText::fromStored(SystemRs().value("Fiscal End"))};
    const FiscalYear yearBefore{thisYear.start.addYears(-2), thisYear.end.addYears(-2)};
    const QString nameTheFolder = " Name the folder of the past year's files.";
    const struct {
        const char* named;
        QString folder;
        std::optional<FiscalYear> copyCarries; // none: the data folder itself is named
        QList<int> keys;                       // from the year box
        QString said;
    } cases[] = {
        {"the data folder",
         DataLocation,
         std::nullopt,
         {Qt::Key_Down, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
          Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Return},
         " are this year's books, not those of " + past + "."},
        {"a copy of this year's books",
         pastFolder,
         thisYear,
         {Qt::Key_Return, Qt::Key_Return},
         " are this year's books, not those of " + past + "."},
        {"a copy of the year before the past year",
         pastFolder,
         yearBefore,
         {Qt::Key_Return, Qt::Key_Return},
         " are of the fiscal year " + FiscalYears::shown(yearBefore) + ", not of " + past + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        if (c.copyCarries) {
            const QString copy = pastFolder + "/General.mdb";
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(generalPath(), copy));
            ASSERT_TRUE(FiscalYears::markBooksFile(copy, *c.copyCarries).ok());
        }
        ModuleWindow* bank = budgetShown();
        ASSERT_NE(bank, nullptr);
        auto* pastYear = bank->findChild<QRadioButton*>("optReport(4)");
        auto* receipts = bank->findChild<QTableWidget*>("grdMonthRec");
        ASSERT_TRUE(pastYear && receipts);
        ASSERT_EQ(cell(receipts, 0, 1), "     Budget");

        const QString said = pastYearNamed([&] { input.click(pastYear, pastYear->rect().center()); },
                                           [&] {
                                               for (int key : c.keys)
                                                   input.send(key);
                                           });
        EXPECT_EQ(said, "The books in " + QDir::toNativeSeparators(c.folder) + c.said + nameTheFolder);
        EXPECT_EQ(cell(receipts, 3, 2), "");
        EXPECT_EQ(cell(receipts, 0, 1), "");

        bank->focusHideCursor();
        EXPECT_TRUE(answerMessage([&] { input.key(Qt::Key_F9); }, Qt::Key_Return)
                        .startsWith("No past year was read"));
        closeEveryWindow();
    }
}
