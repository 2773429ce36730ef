#include "app/ModuleRegistration.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "platform/UserRights.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"
#include "utilities/BackupFile.h"
#include "utilities/DataFiles.h"
#include "utilities/Yearend.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Two copies of the program, each with a program folder of its own, on one data folder: this one
// with its windows, and another (tests/support/copy) that closes the year or restores the books
// while this one goes on. The parish closes 2025 (January to December); its books carry 2025.
class CopyFollowsTheBooksTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerModuleWindows();
        seedYearendParish();
        setBooksYear("2025-01-01", "2025-12-31");
        showMainWindow();
        // No user registered: the administrator, as the start makes it.
        UserLevel = 0;
        main->openToAdministrator();
    }

    // The general ledger opened from the main window, on its Reports tab.
    ModuleWindow* openReports()
    {
        main->RunModule(0);
        settle();
        auto* general = qobject_cast<ModuleWindow*>(main->moduleWindow(0));
        if (general)
            general->tabControl()->setCurrentIndex(3);
        settle();
        return general;
    }
    static QString text(QWidget* window, const QString& name)
    {
        if (auto* box = window->findChild<QLineEdit*>(name))
            return box->text();
        auto* label = window->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    static QString longDate(const QDate& date) { return QLocale().toString(date, "MMMM d, yyyy"); }
    QString booksIn() const { return "The books in " + QDir::toNativeSeparators(sampleDir()); }
};

} // namespace

// This copy keeps the general ledger open while the other closes 2025. Its Income Statement would
// print 2025, which the books no longer hold, with every line 0.00: before it prints, the copy
// reads the books' year, says so as the start says it, prints nothing, and shows the dates of
// 2026; printed then, the statement holds 2026's repairs, 30.00 and 5.00.
TEST_F(CopyFollowsTheBooksTest, AReportAfterAnotherCopysYearEndIsOfTheBooksYear)
{
    ModuleWindow* general = openReports();
    ASSERT_TRUE(general);
    general->findChild<QRadioButton*>("optReport(1)")->click();
    ASSERT_EQ(text(general, "txtReport(0)"), "1/1/2025");

    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "yearend"), "closed");

    MessageBoxScript::clear();
    ReportScript::clear();
    general->runButton('P');
    EXPECT_EQ(messages(),
              QStringList{booksIn()
                          + " are of the fiscal year 1/1/2026 - 12/31/2026, but this program was set "
                            "to the fiscal year 1/1/2025 - 12/31/2025. It is now set to the books' "
                            "year. Nothing was printed. | Reports"});
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    EXPECT_EQ(rows(systemDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2026-01-01|2026-12-31"});
    settle();
    EXPECT_EQ(text(general, "lblFiscalStart"), "1/1/2026");
    EXPECT_EQ(text(general, "txtReport(0)"), "1/1/2026");
    const QDate to = std::min(QDate::currentDate(), QDate(2026, 12, 31));
    EXPECT_EQ(text(general, "txtReport(1)"), to.toString("M/d/yyyy"));

    MessageBoxScript::clear();
    general->runButton('P');
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    ASSERT_EQ(ReportScript::runs().size(), 1);
    const ReportDocument& printed = ReportScript::runs()[0].document;
    EXPECT_EQ(column(printed, "@SubTitle"), QStringList{"From January 1, 2026 To " + longDate(to)});
    EXPECT_TRUE(column(printed, "{Statement.Total}").contains("35.00"))
        << column(printed, "{Statement.Total}").join(" ").toStdString();
}

// The other copy restores the books of 2025 that this copy backed up before it closed the year
// itself. The general ledger opened afterwards shows the books in their own year, said as the
// start says it: Cash as of 12/31/2025 is its opening 2000, plus 450 and less 175 on the main
// ledger and again on the Youth center, 2,550.00.
TEST_F(CopyFollowsTheBooksTest, AWindowOpenedAfterAnotherCopysRestoreIsOfTheBooksYear)
{
    ASSERT_TRUE(BackupFile::compress(generalPath(), path("General.tlv")));
    auto year = Yearend::fiscalYear();
    ASSERT_TRUE(year);
    Yearend::Options options;
    options.folder = path("sample/2025");
    ASSERT_TRUE(Yearend::close(options, year.value(), DataLocation));
    ASSERT_EQ(SystemRs().text("Fiscal Start"), "2026-01-01");
    // Nothing of this copy holds the books while the other replaces them.
    DataFiles::closeConnectionsTo(generalPath());
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "restore", {path("General.tlv")}), "restored");

    MessageBoxScript::clear();
    ModuleWindow* general = openReports();
    ASSERT_TRUE(general);
    EXPECT_EQ(messages(),
              QStringList{booksIn()
                          + " are of the fiscal year 1/1/2025 - 12/31/2025, but this program was set "
                            "to the fiscal year 1/1/2026 - 12/31/2026. It is now set to the books' "
                            "year. | "});
    EXPECT_EQ(text(general, "lblFiscalStart"), "1/1/2025");
    general->findChild<QRadioButton*>("optReport(0)")->click();
    EXPECT_EQ(text(general, "txtReport(0)"), "12/31/2025");
    ReportScript::clear();
    general->runButton('P');
    ASSERT_EQ(ReportScript::runs().size(), 1) << messages().join("\n").toStdString();
    EXPECT_EQ(column(ReportScript::runs()[0].document, "{Statement.Detail}").value(0), "2,550.00");
}
