#include "GeneralWindow.h"

#include "platform/Help.h"
#include "shell/MDIForm1.h"
#include "utilities/window/CopyFile.h"
#include "utilities/window/FixData.h"
#include "utilities/window/MassDeleteForm.h"
#include "utilities/window/MassEditForm.h"
#include "utilities/window/TableBrowseForm.h"
#include "utilities/window/UserDefinedCriterionForm.h"
#include "utilities/window/YearendForm.h"
#include "utilities/window/frmMassAppend.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

using WindowHelpTest = GeneralWindowTest;

// "name: context" for a window whose help context has no page of its own.
QString pageless(QWidget* shown, const QString& name)
{
    const int context = helpContextOf(shown);
    if (context > 0 && helpPageFor(context) != "index.html")
        return {};
    return QString("%1: %2").arg(name).arg(context);
}

} // namespace

// Every tab of every module window and every dialog of the utilities gives a help context, and
// F1 and the Help buttons find a page of its own for it, never the contents.
TEST_F(WindowHelpTest, EveryWindowAndTabHasAHelpPageOfItsOwn)
{
    seedEveryModule();
    QStringList missing;
    for (int module = 0; module <= 6; ++module) {
        main->RunModule(module);
        settle();
        QWidget* opened = main->moduleWindow(module);
        ASSERT_NE(opened, nullptr) << module;
        auto* tabs = opened->findChild<QTabWidget*>("SSTab1");
        ASSERT_NE(tabs, nullptr) << module;
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            settle();
            const QString found = pageless(tabs->currentWidget(), opened->objectName() + " " + tabs->tabText(i));
            if (!found.isEmpty())
                missing << found;
        }
    }
    auto* backup = new CopyFile(main);
    backup->OpenWindow("B");
    const std::pair<QWidget*, const char*> dialogs[] = {
        {backup, "backup"},
        {new FixData(main), "repair"},
        {new TableBrowseForm, "table browser"},
        {new frmMassAppend(main), "bulk append"},
        {new MassEditForm(main), "bulk edit"},
        {new MassDeleteForm(main), "bulk delete"},
        {new YearendForm(main), "year-end"},
        {new UserDefinedCriterionForm(main), "query builder"},
    };
    for (const auto& [dialog, name] : dialogs) {
        const QString found = pageless(dialog, name);
        if (!found.isEmpty())
            missing << found;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();

    // F1 on a box of a dialog opens the dialog's own page.
    QWidget* yearend = dialogs[6].first;
    yearend->show();
    settle();
    auto* folder = yearend->findChild<QLineEdit*>("txtDirectory");
    ASSERT_NE(folder, nullptr);
    yearend->activateWindow();
    folder->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), folder);
    QTest::keyClick(folder, Qt::Key_F1);
    settle();
    EXPECT_EQ(lastHelpContext(), 1017);
    EXPECT_EQ(helpPageFor(lastHelpContext()), "h1017.html");
    for (const auto& [dialog, name] : dialogs)
        dialog->close();
}
