#include "support/ui/DesktopTest.h"

#include "platform/ReportPreview.h"
#include "platform/ReportRender.h"
#include "shell/ModuleWindow.h"
#include "support/ui/ThreadWarnings.h"

#include <QTabBar>
#include <QTabWidget>
#include <optional>

// F9 on the Reports tab of every module window that has one, on a real display, with an option
// button (or, where the tab has none, a tick box) just clicked and holding the keys: the real
// preview opens, its pages laid out on a thread of its own, nothing on that thread asks for a
// connection of the program's thread, and no connection is removed while it is still in use (Qt's
// warnings about them are noted and must not come).

namespace {

// A module window's Reports tab and the control of it clicked before F9.
struct ReportsTab {
    const char* name;
    int module;
    int tab;
    const char* control;
    bool keepsKeys; // the control keeps the keys once clicked
};

class ReportsF9Test : public EveryModuleDesktopTest, public ::testing::WithParamInterface<ReportsTab> {
protected:
    void SetUp() override
    {
        EveryModuleDesktopTest::SetUp();
        // The preview itself, as the bookkeeper sees it.
        ReportScript::uninstall();
        m_warnings.emplace();
    }

    void TearDown() override
    {
        m_warnings.reset();
        ReportScript::install();
        EveryModuleDesktopTest::TearDown();
    }

private:
    std::optional<ThreadWarnings> m_warnings;
};

} // namespace

TEST_P(ReportsF9Test, F9PreviewsTheChosenReportWhateverControlHasTheKeys)
{
    const ReportsTab& r = GetParam();
    ModuleWindow* window = openModule(r.module);
    ASSERT_NE(window, nullptr);
    QTabBar* bar = window->tabControl()->tabBar();
    input.click(bar, bar->tabRect(r.tab).center());
    ASSERT_EQ(window->tabControl()->currentIndex(), r.tab);
    auto* control = window->findChild<QWidget*>(r.control);
    ASSERT_NE(control, nullptr);
    input.click(control, QPoint(8, control->height() / 2));
    if (r.keepsKeys) {
        ASSERT_EQ(focusName(), r.control);
    }

    bool laidOut = false;
    const QString opened = answerDialog([&] { input.key(Qt::Key_F9); },
                                        [&](QWidget* dialog) {
                                            if (auto* preview = qobject_cast<ReportPreview*>(dialog))
                                                laidOut = RealDisplay::waitUntil([&] {
                                                    return preview->finished() && preview->pageCount() > 0;
                                                });
                                            input.send(Qt::Key_Escape);
                                        });
    EXPECT_TRUE(laidOut) << "F9 opened " << opened.toStdString();
    EXPECT_EQ(shownMessages(), QStringList());
    EXPECT_EQ(ThreadWarnings::noted(), QStringList());
}

// The banks' option buttons hand the keys back to the window's hidden box as they are clicked.
INSTANTIATE_TEST_SUITE_P(Windows, ReportsF9Test,
                         ::testing::Values(ReportsTab{"GeneralLedger", 0, 3, "optReport(1)", true},
                                           ReportsTab{"CostCenters", 1, 2, "optReport(1)", true},
                                           ReportsTab{"Payables", 2, 3, "optReport(2)", true},
                                           ReportsTab{"Payroll", 3, 2, "optReport(0)", true},
                                           ReportsTab{"PayrollEmployees", 3, 2, "optReport(1)", true},
                                           ReportsTab{"Banks", 4, 2, "optReport(1)", false},
                                           ReportsTab{"Receivables", 6, 3, "chkLetHead", true}),
                         [](const ::testing::TestParamInfo<ReportsTab>& info) { return info.param.name; });
