#include "support/ui/DesktopTest.h"

#include "platform/ReportPreview.h"
#include "platform/ReportRender.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/Globals.h"
#include "support/ui/ThreadWarnings.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <optional>

// A statement chosen in one copy of the program while another copy, a process of its own on the
// same data folder, closes the year; F9 then shows the real preview, whose pages are laid out on a
// thread of their own. The copy follows the books before anything is read for the report: it says
// so, prints nothing and shows the dates of the books' year, and the statement printed next is of
// that year.

namespace {

// A window whose Reports tab prints the Income Statement: the module, its Reports tab, and how its
// subtitle writes the months and the word between the dates.
struct StatementWindow {
    const char* name;
    int module;
    int tab;
    const char* month;
    const char* to;
};

class ReportAfterYearEndTest : public DesktopTest, public ::testing::WithParamInterface<StatementWindow> {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        seedYearendParish();
        setBooksYear("2025-01-01", "2025-12-31");
        setSetting("CostCenter", 1);
        main->applySystemOptions();
        // The preview itself, as the bookkeeper sees it.
        ReportScript::uninstall();
        m_warnings.emplace();
    }

    void TearDown() override
    {
        m_warnings.reset();
        ReportScript::install();
        DesktopTest::TearDown();
    }

    // Module window `module` on its tab `tab`, chosen by a click on the tab, and report `option`
    // chosen by a click.
    ModuleWindow* chooseReport(int module, int tab, int option)
    {
        ModuleWindow* window = openModule(module);
        if (!window)
            return nullptr;
        QTabBar* bar = window->tabControl()->tabBar();
        input.click(bar, bar->tabRect(tab).center());
        auto* statement = window->findChild<QRadioButton*>(QString("optReport(%1)").arg(option));
        if (window->tabControl()->currentIndex() != tab || !statement)
            return nullptr;
        input.click(statement, statement->rect().center());
        return statement->isChecked() ? window : nullptr;
    }

    // F9 where the keys are. A message box is answered with Enter and its text given back; a
    // preview is read once its pages are laid out (its first page into `page`) and closed by Esc.
    QString pressF9(ReportPage* page = nullptr)
    {
        QString said;
        answerDialog([&] { input.key(Qt::Key_F9); },
                     [&](QWidget* dialog) {
                         if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                             said = box->text();
                             input.send(Qt::Key_Return);
                             return;
                         }
                         auto* preview = qobject_cast<ReportPreview*>(dialog);
                         said = "a preview";
                         if (preview && RealDisplay::waitUntil([&] { return preview->finished(); }) && page)
                             *page = preview->page(0);
                         input.send(Qt::Key_Escape);
                     });
        return said;
    }

    static QString text(QWidget* window, const QString& name)
    {
        if (auto* box = window->findChild<QLineEdit*>(name))
            return box->text();
        auto* label = window->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    QString refusal() const
    {
        return "The books in " + QDir::toNativeSeparators(sampleDir())
               + " are of the fiscal year 1/1/2026 - 12/31/2026, but this program was set to the fiscal "
                 "year 1/1/2025 - 12/31/2025. It is now set to the books' year. Nothing was printed.";
    }
    // The period of 2026 up to today, in the window's own words: "From January 1, 2026 To ...".
    static QString subTitle2026(const QString& month, const QString& to)
    {
        const QDate end = std::min(QDate::currentDate(), QDate(2026, 12, 31));
        const QString format = month + " d, yyyy";
        return "From " + QLocale().toString(QDate(2026, 1, 1), format) + " " + to + " "
               + QLocale().toString(end, format);
    }

private:
    // What the program warned of meanwhile.
    std::optional<ThreadWarnings> m_warnings;
};

} // namespace

// The Income Statement, chosen on the window's Reports tab before the other copy closed 2025: F9
// follows the books, says so and prints nothing; the tab shows 2026; F9 again previews 2026, whose
// repairs on the main ledger are 30.00 and 5.00.
TEST_P(ReportAfterYearEndTest, TheStatementFollowsTheBooksBeforeThePreview)
{
    const StatementWindow& w = GetParam();
    ModuleWindow* window = chooseReport(w.module, w.tab, 1);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(text(window, "txtReport(0)"), "1/1/2025");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "yearend"), "closed");

    EXPECT_EQ(pressF9(), refusal());
    EXPECT_EQ(rows(systemDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2026-01-01|2026-12-31"});
    EXPECT_TRUE(text(window, "lblFiscalStart").startsWith("1/1/2026"))
        << text(window, "lblFiscalStart").toStdString();
    EXPECT_EQ(text(window, "txtReport(0)"), "1/1/2026");

    ReportPage page;
    ASSERT_EQ(pressF9(&page), "a preview");
    EXPECT_EQ(page.textOf("@SubTitle").value_or(QString()), subTitle2026(w.month, w.to));
    EXPECT_TRUE(page.textsOf("{Statement.Total}").contains("35.00"))
        << page.textList().join(" ").toStdString();
    EXPECT_EQ(ThreadWarnings::noted(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Windows, ReportAfterYearEndTest,
                         ::testing::Values(StatementWindow{"GeneralLedger", 0, 3, "MMMM", "To"},
                                           StatementWindow{"CostCenters", 1, 2, "MMM", "to"}),
                         [](const ::testing::TestParamInfo<StatementWindow>& info) {
                             return info.param.name;
                         });

// The bank window's balances shown on its Reports tab before the other copy closed 2025 (every
// line the journal holds: 2025's, 2024's 20.00 and 2026's 30.00 and 5.00): F9 follows the books
// and prints nothing, and the balances beside the options are at once those of 2026, opening at
// 2025's closing balance of 2,000.00 + 900.00 - 350.00, with the lines the year-end left.
TEST_F(ReportAfterYearEndTest, TheBankBalancesFollowTheBooksWithTheRefusal)
{
    setLedgerSetting("Bank", "1010");
    ModuleWindow* window = chooseReport(4, 2, 0);
    ASSERT_NE(window, nullptr);
    const auto balances = [window] {
        QStringList shown;
        for (int i = 0; i < 4; ++i)
            shown << text(window, QString("lblReportValue(%1)").arg(i));
        return shown;
    };
    ASSERT_EQ(balances(), (QStringList{"$2,000.00", "920.00", "-385.00", "$2,535.00"}));
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "yearend"), "closed");

    EXPECT_EQ(pressF9(), refusal());
    input.settle();
    EXPECT_EQ(balances(), (QStringList{"$2,550.00", "20.00", "-35.00", "$2,535.00"}));
}
