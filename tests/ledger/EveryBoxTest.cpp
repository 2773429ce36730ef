#include "GeneralWindow.h"

#include "platform/BoxBehaviour.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/OthersSchema.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace {

const char* const ModuleNames[7] = {"general ledger", "cost centers", "payables",   "payroll",
                                    "banks",          "loans",        "receivables"};

// Every module window on a small parish book with a record of each kind, walked tab by tab in
// browse, add and edit mode; at each stop every box that holds the focus is tried.
class EveryBoxTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        seedParishBook();
        setSetting("Name", "St. Anne");
        setSetting("CostCenter", 1);
        setSetting("Receivable", 1);
        openSystem();
        setLedgerSetting("Payable", "2100");
        setLedgerSetting("Bank", "1010");
        setLedgerSetting("Receivable", "1020");
        addBank("1010", "First Bank");
        addCostCenter("01", "Youth");
        createOthers();
        ASSERT_TRUE(PrepareOthersDb(othersPath()).ok());
        addVendor(1, "Hardware Co.");
        addPayable(1, "P-1", "2003-03-01", "100");
        addCustomer(1, "Parish Hall");
        addEmployee(1, "Smith", "Ann");
        main->applySystemOptions();
        // Every menu command run by a key is counted: none may run while a box has the keys.
        for (QAction* command : main->menuBar()->findChildren<QAction*>()) {
            QObject::connect(command, &QAction::triggered, main,
                             [this, command] { commandsRun << command->objectName(); });
        }
    }

    // A modal dialog that a step opens is closed, as a person who did not expect it would.
    void step(const std::function<void()>& action)
    {
        whileModal(action);
        if (QWidget* list = QApplication::activePopupWidget())
            list->close();
        settle();
        QApplication::setActiveWindow(main);
        settle();
    }

    // Calls `visit` at every stop of every module window: each tab in browse mode, and in add and
    // edit mode where the tab offers them.
    void walk(const std::function<void(ModuleWindow*, const QString&)>& visit)
    {
        for (int module = 0; module < 7; ++module) {
            step([&] { main->RunModule(module); });
            auto* window = qobject_cast<ModuleWindow*>(main->moduleWindow(module));
            ASSERT_NE(window, nullptr) << ModuleNames[module];
            for (int t = 0; t < window->tabCount(); ++t) {
                if (!window->tabControl()->isTabEnabled(t))
                    continue;
                step([&] { window->tabControl()->setCurrentIndex(t); });
                const QString where =
                    QString("%1, tab %2").arg(ModuleNames[module], window->tabControl()->tabText(t));
                visit(window, where + ", browse");
                for (const auto& [key, mode] : {std::pair{'A', "add"}, std::pair{'E', "edit"}}) {
                    QAction* button = window->button(QChar(key));
                    if (!button || !button->isVisible() || !button->isEnabled()
                        || window->RecordMode != ModuleMode::Browse)
                        continue;
                    step([&] { window->runButton(QChar(key)); });
                    if (window->RecordMode != ModuleMode::Browse)
                        visit(window, where + ", " + mode);
                    leaveRecord(window);
                }
            }
            MessageBoxScript::clear();
            for (int i = 0; i < 4; ++i)
                MessageBoxScript::answer(vbYes);
            step([&] { window->unload(); });
            MessageBoxScript::clear();
        }
    }

    void leaveRecord(ModuleWindow* window)
    {
        for (int tries = 0; tries < 3 && window->RecordMode != ModuleMode::Browse; ++tries) {
            MessageBoxScript::answer(vbYes);
            if (window->cancelButton()->isVisible())
                step([&] { window->cancelButton()->click(); });
            else
                step([&] { window->DataKeyPress(27, 0); });
        }
        MessageBoxScript::clear();
    }

    // The boxes of `window` the user can put the focus in, as they stand now.
    static QList<QPointer<QWidget>> boxes(ModuleWindow* window)
    {
        QList<QPointer<QWidget>> found;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
                             || qobject_cast<QTextEdit*>(w);
            if (box && w != window->hideCursor() && w->isVisible() && w->isEnabled()
                && w->focusPolicy() != Qt::NoFocus && !qobject_cast<QComboBox*>(w->parentWidget()))
                found << w;
        }
        return found;
    }

    // Gives `box` the focus; false when the window's rules send the focus elsewhere.
    bool enter(QWidget* box)
    {
        step([&] { box->setFocus(Qt::TabFocusReason); });
        return box && QApplication::focusWidget() == box;
    }

    QStringList commandsRun;
};

QString textOf(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    return static_cast<const QTextEdit*>(box)->toPlainText();
}

QString selectionOf(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->selectedText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->textCursor().selectedText();
    return static_cast<const QTextEdit*>(box)->textCursor().selectedText();
}

} // namespace

// Select all, copy, cut, paste and undo pressed in a box edit that box, in every box of every
// module window in browse, add and edit mode: none of them runs a command of the menus (Ctrl+A
// opens the payables, Ctrl+X leaves the program), opens a window or shows a message.
TEST_F(EveryBoxTest, EditingKeysEditTheBoxTheyArePressedIn)
{
    int tried = 0;
    walk([&](ModuleWindow* window, const QString& where) {
        for (const QPointer<QWidget>& box : boxes(window)) {
            if (!box || !box->isVisible() || !enter(box))
                continue;
            ++tried;
            const QString at = where + ", " + box->objectName();
            SCOPED_TRACE(at.toStdString());
            const int windows = int(main->mdiArea()->subWindowList().size());
            const QString before = textOf(box);
            MessageBoxScript::clear();
            commandsRun.clear();
            QApplication::clipboard()->setText("clipboard");
            for (const auto& [key, name] :
                 {std::pair{Qt::Key_A, "select all"}, std::pair{Qt::Key_C, "copy"},
                  std::pair{Qt::Key_X, "cut"}, std::pair{Qt::Key_V, "paste"}, std::pair{Qt::Key_Z, "undo"}}) {
                step([&] { QTest::keyClick(box, key, Qt::ControlModifier); });
                ASSERT_TRUE(box) << name;
                EXPECT_TRUE(commandsRun.isEmpty()) << name << ": " << commandsRun.join(", ").toStdString();
                EXPECT_TRUE(messages().isEmpty()) << name << ": " << messages().join("; ").toStdString();
                EXPECT_EQ(main->mdiArea()->subWindowList().size(), windows) << name;
                EXPECT_TRUE(main->isVisible()) << name;
                EXPECT_EQ(QApplication::focusWidget(), box.data()) << name;
                if (key == Qt::Key_A && !textOf(box).isEmpty()) {
                    EXPECT_EQ(selectionOf(box), textOf(box)) << name;
                }
                if (key == Qt::Key_C && !textOf(box).isEmpty()) {
                    EXPECT_EQ(QApplication::clipboard()->text(), textOf(box)) << name;
                }
                if (QApplication::focusWidget() != box.data())
                    break;
            }
            if (BoxBehaviour::editsText(box) && !before.isEmpty()) {
                // The whole text selected, copied, cut, pasted back, and the paste undone.
                EXPECT_EQ(QApplication::clipboard()->text(), before);
                EXPECT_TRUE(textOf(box).isEmpty() || textOf(box) == before)
                    << textOf(box).toStdString() << " from " << before.toStdString();
            } else if (!BoxBehaviour::editsText(box)) {
                EXPECT_EQ(textOf(box), before);
            }
            if (auto* line = qobject_cast<QLineEdit*>(box.data()); line && !line->isReadOnly())
                line->setText(before);
        }
    });
    EXPECT_GT(tried, 50);
}

// A value no box takes ("zz/zz") keyed into every box of every module window in add and edit
// mode and left by Tab: each key and the Tab show one message at most, so a box that refuses
// the value says so once.
TEST_F(EveryBoxTest, ARefusedValueShowsOneMessageInEveryBox)
{
    int refused = 0;
    walk([&](ModuleWindow* window, const QString& where) {
        if (window->RecordMode == ModuleMode::Browse)
            return;
        for (const QPointer<QWidget>& box : boxes(window)) {
            auto* line = qobject_cast<QLineEdit*>(box.data());
            if (!line || line->isReadOnly() || !line->isVisible() || !enter(line))
                continue;
            const QString at = where + ", " + line->objectName();
            SCOPED_TRACE(at.toStdString());
            const QString before = line->text();
            line->selectAll();
            // Each key typed, and the Tab that leaves the box, shows one message at most (a box
            // that takes only some characters refuses each other one as it is typed).
            for (const QChar typed : QString("zz/zz\t")) {
                if (!line || QApplication::focusWidget() != line)
                    break;
                MessageBoxScript::clear();
                step([&] {
                    if (typed == '\t')
                        QTest::keyClick(line, Qt::Key_Tab);
                    else
                        QTest::keyClick(line, typed.toLatin1());
                });
                EXPECT_LE(messages().size(), 1) << messages().join("\n").toStdString();
                if (!messages().isEmpty())
                    ++refused;
            }
            if (box && window->RecordMode != ModuleMode::Browse) {
                line->setText(before);
                MessageBoxScript::clear();
            }
        }
    });
    EXPECT_GT(refused, 5);
}
