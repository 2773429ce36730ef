#include "support/ui/DesktopTest.h"

#include "shell/FirstRun.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// The first run's form takes no OK until both Fiscal Year boxes hold a year: the refusal names the
// box, which then has the keys. Left without a year, by Esc, Cancel or its close box, the form
// leaves the settings as they were, and the books take no entry until the year is set: the
// Journal's Post says where the year is set, and nothing is posted.

namespace {

class FirstRunLeftTest : public EveryModuleDesktopTest {
protected:
    void SetUp() override
    {
        EveryModuleDesktopTest::SetUp();
        setSetting("Name", "");
        setProgramYear({}, {});
        setBooksYear({}, {});
    }
    QStringList settings() const
    {
        return rows(systemDb(), "SELECT [Name], [Fiscal Start], [Fiscal End] FROM [System]");
    }
    // OK asked of `form` by `ok` (its Alt key or a click), from inside the form's own loop; the
    // refusal answered by Enter, the form then given the keys back as a desktop's manager gives
    // them back. The refusal's text, empty when none came.
    QString refusedOk(QWidget* form, const std::function<void()>& ok)
    {
        QString said;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || QApplication::activeWindow() != box)
                return;
            poll.stop();
            said = box->text();
            input.send(Qt::Key_Return);
        });
        poll.start();
        ok();
        input.settle();
        RealDisplay::waitUntil([&] {
            return !form->isVisible() || (!said.isEmpty() && QApplication::activeModalWidget() == form);
        });
        poll.stop();
        if (form->isVisible()) {
            EXPECT_TRUE(XInput::activate(form));
        }
        return said;
    }
};

} // namespace

TEST_F(FirstRunLeftTest, OkWaitsForBothFiscalBoxes)
{
    QStringList said;
    QStringList keysIn;
    const QString left =
        answerDialog([&] { ShowFirstRunDialog(main); },
                     [&](QWidget* form) {
                         input.type("St. Anne");
                         // Alt+O with both boxes empty, then a click on OK with
                         // the start typed and the end empty.
                         said << refusedOk(form, [&] { input.key(Qt::Key_O, Qt::AltModifier); });
                         keysIn << focusName();
                         input.type("7/1/2026");
                         auto* ok = form->findChild<QPushButton*>("AcceptButton");
                         said << refusedOk(form, [&] { input.click(ok, ok->rect().center()); });
                         keysIn << focusName();
                         input.send(Qt::Key_Escape);
                     });
    EXPECT_EQ(left, "ChurchInfoForm");
    const QString range = " Enter a date from 1/1/1900 to 12/31/2100.";
    EXPECT_EQ(said,
              (QStringList{"Fiscal Year Start is empty." + range, "Fiscal Year End is empty." + range}));
    EXPECT_EQ(keysIn, (QStringList{"Text(9)", "Text(10)"}));
    EXPECT_EQ(settings(), QStringList{"|null|null"});
}

TEST_F(FirstRunLeftTest, WithoutAYearTheJournalPostsNothing)
{
    const struct {
        const char* way;
        std::function<void(XInput&, QWidget*)> leave;
    } ways[] = {
        {"Esc", [](XInput& input, QWidget*) { input.send(Qt::Key_Escape); }},
        {"Alt+C", [](XInput& input, QWidget*) { input.send(Qt::Key_C, Qt::AltModifier); }},
        {"a click on Cancel",
         [](XInput& input, QWidget* form) {
             auto* cancel = form->findChild<QPushButton*>("CancelButton");
             input.click(cancel, cancel->rect().center());
         }},
        {"the close box", [](XInput& input, QWidget* form) { input.sendCloseRequest(form); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const QString left = answerDialog([&] { ShowFirstRunDialog(main); },
                                          [&](QWidget* form) {
                                              input.type("St. Anne");
                                              way.leave(input, form);
                                          });
        EXPECT_EQ(left, "ChurchInfoForm");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(settings(), QStringList{"|null|null"});
    }

    const int lines = count(generalDb(), "Journal");
    ModuleWindow* ledger = openModule(0);
    ASSERT_NE(ledger, nullptr);
    ASSERT_NE(balancedEntry(ledger, 0), nullptr);
    ASSERT_EQ(focusName(), "cmdAccept");

    EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_P, Qt::AltModifier); }, Qt::Key_Return),
              "The books have no fiscal year: enter its Fiscal Year Start and Fiscal Year End in the Main "
              "System Information. Nothing was posted.");
    EXPECT_EQ(count(generalDb(), "Journal"), lines);
    EXPECT_EQ(settings(), QStringList{"|null|null"});
    closeEveryWindow();
}
