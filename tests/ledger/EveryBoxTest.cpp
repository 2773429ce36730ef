#include "GeneralWindow.h"

#include "platform/BoxBehaviour.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/OthersSchema.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <tuple>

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

// Selects the whole text of a box, as Select All of its own menu does.
void selectWhole(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(box))
        text->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

} // namespace

// Copy, cut and paste on their own keys (Ctrl+Insert, Shift+Delete, Shift+Insert) edit the box
// they are pressed in, in every box of every module window in browse, add and edit mode: none of
// them runs a command of the menus, a command of the window (Shift+Delete is no Delete), opens a
// window or shows a message. The whole text, selected through the box's own menu, is copied, cut
// and pasted back.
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
            const qint16 mode = window->RecordMode;
            const QString before = textOf(box);
            MessageBoxScript::clear();
            commandsRun.clear();
            QApplication::clipboard()->setText("clipboard");
            selectWhole(box);
            for (const auto& [key, modifier, name] :
                 {std::tuple{Qt::Key_Insert, Qt::ControlModifier, "copy"},
                  std::tuple{Qt::Key_Delete, Qt::ShiftModifier, "cut"},
                  std::tuple{Qt::Key_Insert, Qt::ShiftModifier, "paste"}}) {
                step([&] { QTest::keyClick(box, key, modifier); });
                ASSERT_TRUE(box) << name;
                EXPECT_TRUE(commandsRun.isEmpty()) << name << ": " << commandsRun.join(", ").toStdString();
                EXPECT_TRUE(messages().isEmpty()) << name << ": " << messages().join("; ").toStdString();
                EXPECT_EQ(main->mdiArea()->subWindowList().size(), windows) << name;
                EXPECT_EQ(window->RecordMode, mode) << name;
                EXPECT_TRUE(main->isVisible()) << name;
                EXPECT_EQ(QApplication::focusWidget(), box.data()) << name;
                if (key == Qt::Key_Insert && modifier == Qt::ControlModifier && !textOf(box).isEmpty()) {
                    EXPECT_EQ(QApplication::clipboard()->text(), textOf(box)) << name;
                }
                if (QApplication::focusWidget() != box.data())
                    break;
            }
            if (BoxBehaviour::editsText(box) && !before.isEmpty()) {
                // The whole text copied, cut and pasted back.
                EXPECT_EQ(QApplication::clipboard()->text(), before);
                EXPECT_EQ(textOf(box), before);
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

// The menus' keys run their commands from a box being typed into (a Wages pay box: Ctrl+C the
// cost centers, Ctrl+A payables) and from an open list, which closes; the window opened is the
// one in front.
TEST_F(EveryBoxTest, MenuKeysRunTheirCommandsFromABoxAndFromAnOpenList)
{
    step([&] { main->RunModule(3); });
    auto* payroll = qobject_cast<ModuleWindow*>(main->moduleWindow(3));
    ASSERT_NE(payroll, nullptr);
    QLineEdit* pay = nullptr;
    for (int t = 0; t < payroll->tabCount() && !pay; ++t) {
        step([&] { payroll->tabControl()->setCurrentIndex(t); });
        if (QAction* add = payroll->button('A'); add && add->isVisible() && add->isEnabled())
            step([&] { payroll->runButton('A'); });
        for (int i = 0; i < 20 && !pay; ++i) {
            auto* b = payroll->findChild<QLineEdit*>(QString("txtPayJournal(%1)").arg(i));
            if (b && b->isVisible() && b->isEnabled() && !b->isReadOnly() && enter(b))
                pay = b;
        }
        if (!pay)
            leaveRecord(payroll);
    }
    ASSERT_NE(pay, nullptr);
    pay->setText("125.00");
    pay->selectAll();
    commandsRun.clear();
    step([&] { QTest::keyClick(pay, Qt::Key_C, Qt::ControlModifier); });
    EXPECT_EQ(commandsRun, QStringList{"CostCenterModule"});
    ASSERT_NE(main->moduleWindow(1), nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), main->moduleWindow(1));
    EXPECT_EQ(pay->text(), "125.00");

    // An open list of a picker (the account of a journal line) closes, and the command runs.
    step([&] { main->RunModule(0); });
    auto* ledger = qobject_cast<ModuleWindow*>(main->moduleWindow(0));
    ASSERT_NE(ledger, nullptr);
    step([&] { ledger->runButton('A'); });
    QComboBox* picker = nullptr;
    for (QComboBox* c : ledger->findChildren<QComboBox*>()) {
        if (c->isVisible() && c->isEnabled() && !picker)
            picker = c;
    }
    ASSERT_NE(picker, nullptr);
    picker->setFocus(Qt::OtherFocusReason);
    picker->showPopup();
    settle();
    ASSERT_TRUE(picker->view()->isVisible());
    commandsRun.clear();
    QTest::keyClick(picker->view(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(picker->view()->isVisible());
    EXPECT_EQ(commandsRun, QStringList{"PayableModule"});
    ASSERT_NE(main->moduleWindow(2), nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), main->moduleWindow(2));
}

// Ctrl+F4 closes the module window in front, from a box or the hidden box, asking first where
// work would be lost; a key with Shift, Ctrl or Alt added is not the bare key (the bank window
// takes no Ctrl+F4 or Shift+F4 for F4, New).
TEST_F(EveryBoxTest, CtrlF4ClosesTheWindowInFrontAndIsNoF4)
{
    step([&] { main->RunModule(4); });
    auto* banks = qobject_cast<ModuleWindow*>(main->moduleWindow(4));
    ASSERT_NE(banks, nullptr);
    ASSERT_EQ(banks->RecordMode, ModuleMode::Browse);
    for (const Qt::KeyboardModifier added : {Qt::ShiftModifier, Qt::AltModifier}) {
        step([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, added); });
        EXPECT_EQ(banks->RecordMode, ModuleMode::Browse) << added;
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();

    // With a new record being keyed Ctrl+F4 asks; No keeps the window and its work.
    step([&] { banks->runButton('A'); });
    ASSERT_NE(banks->RecordMode, ModuleMode::Browse);
    QLineEdit* typed = nullptr;
    for (QLineEdit* b : banks->findChildren<QLineEdit*>()) {
        if (!typed && b != banks->hideCursor() && b->isVisible() && b->isEnabled() && !b->isReadOnly()
            && enter(b))
            typed = b;
    }
    ASSERT_NE(typed, nullptr);
    QTest::keyClicks(typed, "Parish");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    step([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); });
    EXPECT_EQ(MessageBoxScript::calls().size(), 1);
    ASSERT_EQ(main->moduleWindow(4), banks);
    EXPECT_NE(banks->RecordMode, ModuleMode::Browse);
    leaveRecord(banks);

    // Browsing, Ctrl+F4 from the hidden box closes the window without a word.
    ASSERT_EQ(banks->RecordMode, ModuleMode::Browse);
    banks->hideCursor()->setFocus(Qt::OtherFocusReason);
    MessageBoxScript::clear();
    const QPointer<QWidget> closing = banks;
    step([&] { QTest::keyClick(banks->hideCursor(), Qt::Key_F4, Qt::ControlModifier); });
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    EXPECT_TRUE(!closing || !closing->isVisible());
    EXPECT_EQ(main->moduleWindow(4), nullptr);
}

// Window > Tile and Window > Cascade with every pair and every three of the module windows: no
// box of a window is narrower or shorter than it is when the window stands at its own size (a
// text area, which scrolls its own lines, than its own size hint), since a window smaller than
// its tabs scrolls them or narrows their grids; and no cascaded window runs off the right edge
// of the area.
TEST_F(EveryBoxTest, TiledAndCascadedWindowsKeepTheirBoxesWhole)
{
    for (int module = 0; module < 7; ++module)
        step([&] { main->RunModule(module); });
    QMdiSubWindow* subs[7] = {};
    for (int module = 0; module < 7; ++module) {
        ASSERT_NE(main->moduleWindow(module), nullptr) << ModuleNames[module];
        subs[module] = qobject_cast<QMdiSubWindow*>(main->moduleWindow(module)->parentWidget());
        ASSERT_NE(subs[module], nullptr);
    }
    const auto boxesOf = [&](int module) {
        auto* window = qobject_cast<ModuleWindow*>(main->moduleWindow(module));
        QVector<QWidget*> boxes;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                             || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
            if (box && w->isVisible() && w != window->hideCursor()
                && !qobject_cast<QComboBox*>(w->parentWidget()))
                boxes << w;
        }
        return boxes;
    };
    // Each box as the window at its own size shows it; a text area as its own size hint.
    QHash<QWidget*, QSize> ownSize;
    for (int module = 0; module < 7; ++module) {
        step([&] {
            subs[module]->showNormal();
            subs[module]->resize(subs[module]->sizeHint());
        });
        for (QWidget* w : boxesOf(module)) {
            const bool area = qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
            ownSize.insert(w, area ? w->sizeHint() : w->size());
        }
    }
    const auto boxesWhole = [&](const QVector<int>& chosen, const QString& how) {
        for (const int module : chosen) {
            for (QWidget* w : boxesOf(module)) {
                const QSize least = ownSize.value(w);
                EXPECT_GE(w->width(), least.width()) << how.toStdString() << ": " << ModuleNames[module]
                                                     << " " << w->objectName().toStdString();
                EXPECT_GE(w->height(), least.height()) << how.toStdString() << ": " << ModuleNames[module]
                                                       << " " << w->objectName().toStdString();
            }
        }
    };
    const QAction* tile = main->menuBar()->findChild<QAction*>("Tile");
    const QAction* cascade = main->menuBar()->findChild<QAction*>("Cascade");
    ASSERT_TRUE(tile && cascade);
    int tried = 0;
    for (int a = 0; a < 7; ++a) {
        for (int b = a + 1; b < 7; ++b) {
            for (int c = b + 1; c <= 7; ++c) {
                QVector<int> chosen{a, b};
                if (c < 7)
                    chosen << c;
                for (int module = 0; module < 7; ++module) {
                    if (chosen.contains(module))
                        subs[module]->showNormal();
                    else
                        subs[module]->showMinimized();
                }
                QStringList names;
                for (const int module : chosen)
                    names << ModuleNames[module];
                const QString which = names.join(" + ");
                step([&] { const_cast<QAction*>(tile)->trigger(); });
                boxesWhole(chosen, "tiled " + which);
                step([&] { const_cast<QAction*>(cascade)->trigger(); });
                boxesWhole(chosen, "cascaded " + which);
                for (const int module : chosen)
                    EXPECT_LE(subs[module]->geometry().right(), main->mdiArea()->viewport()->width())
                        << "cascaded " << which.toStdString() << ": " << ModuleNames[module];
                ++tried;
            }
        }
    }
    EXPECT_EQ(tried, 21 + 35);
}

// With accounts of realistic names in every series, every picker of every module window, in
// browse, add and edit mode, shows the longest entry of its list whole when closed: the field it
// draws its text in (less the pixel kept free at each side) holds the entry's width.
TEST_F(EveryBoxTest, EveryPickerShowsTheLongestEntryOfItsListWhole)
{
    addAccounts({"1030|Cash in Bank - Operating Fund|R", "2200|State Sales Tax Payable|R",
                 "2300|Federal Withholding Payable|R", "3300|Restricted Memorial Funds|R",
                 "4300|Special Collections - Missions|R", "5300|Organist and Choir Director|R"});
    int pickers = 0;
    walk([&](ModuleWindow* window, const QString& where) {
        for (const QComboBox* c : window->findChildren<QComboBox*>()) {
            if (!c->isVisible() || c->isEditable())
                continue;
            ++pickers;
            QString longest;
            for (int row = 0; row < c->count(); ++row) {
                if (c->fontMetrics().horizontalAdvance(c->itemText(row))
                    > c->fontMetrics().horizontalAdvance(longest))
                    longest = c->itemText(row);
            }
            QStyleOptionComboBox option;
            option.initFrom(c);
            option.subControls = QStyle::SC_All;
            const QRect field =
                c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
            EXPECT_GE(field.width() - 2, c->fontMetrics().horizontalAdvance(longest))
                << where.toStdString() << ": " << c->objectName().toStdString() << " cuts \""
                << longest.toStdString() << "\"";
        }
    });
    EXPECT_GT(pickers, 0);
}

namespace {

// The controls of a window that get the focus while it is watched.
class FocusSpy : public QObject {
public:
    explicit FocusSpy(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~FocusSpy() override { qApp->removeEventFilter(this); }
    QSet<const QObject*> reached;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()
            && m_window->isAncestorOf(static_cast<QWidget*>(watched)))
            reached << watched;
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

// Tab and Shift+Tab walked through every tab of every module window in browse mode, touching
// nothing: each round comes back to where it started, every stop is a control the user can see,
// and no key of the round shows a message, runs a command or changes the tab. (A tab whose boxes
// start an entry when entered, as the journal's do, is left in browse mode again after a round.)
TEST_F(EveryBoxTest, TabAndShiftTabGoRoundEveryTabUntouched)
{
    int rounds = 0;
    walk([&](ModuleWindow* window, const QString& where) {
        if (window->RecordMode != ModuleMode::Browse)
            return;
        const int tab = window->tabControl()->currentIndex();
        for (const auto& [key, name] :
             {std::pair{Qt::Key_Tab, "Tab"}, std::pair{Qt::Key_Backtab, "Shift+Tab"}}) {
            SCOPED_TRACE((where + ", " + name).toStdString());
            MessageBoxScript::clear();
            commandsRun.clear();
            const auto press = [&] {
                QWidget* at = QApplication::focusWidget();
                step([&] { QTest::keyClick(at ? at : window, key); });
            };
            press();
            const QPointer<QWidget> start = QApplication::focusWidget();
            ASSERT_TRUE(start);
            QStringList stops{start->objectName()};
            QSet<const QWidget*> distinct{start.data()};
            bool back = false;
            for (int i = 0; i < 200 && !back; ++i) {
                press();
                QWidget* at = QApplication::focusWidget();
                ASSERT_NE(at, nullptr) << "after " << stops.join(" ").toStdString();
                EXPECT_TRUE(window->isAncestorOf(at) || at == window) << at->objectName().toStdString();
                if (at != window->hideCursor()) {
                    EXPECT_TRUE(at->isVisible()) << at->objectName().toStdString();
                }
                back = at == start.data();
                stops << at->objectName();
                distinct << at;
            }
            EXPECT_TRUE(back) << "a round never came back: " << stops.join(" ").toStdString();
            // A Tab that does not move is no round where another control takes the keys by Tab: the
            // keys went on, and came back only where the control reached sends them back (a box
            // of a tab that is keyed in add and edit mode alone).
            const QList<QWidget*> controls = window->findChildren<QWidget*>();
            const bool another = std::any_of(controls.begin(), controls.end(), [&](const QWidget* w) {
                return w != start.data() && w != window->hideCursor() && w->isVisible() && w->isEnabled()
                       && (w->focusPolicy() & Qt::TabFocus);
            });
            if (another && distinct.size() == 1) {
                FocusSpy spy(window);
                press();
                EXPECT_GT(spy.reached.size(), 1) << "the keys stay on " << start->objectName().toStdString();
            }
            // The ledger's report date is today when the tab is shown, a day after this book's
            // year: leaving it warns so, and the date stays.
            const QStringList said =
                messages().filter(QRegularExpression("^(?!Date out of range! \\| Reports$)"));
            EXPECT_TRUE(said.isEmpty()) << said.join("; ").toStdString();
            EXPECT_TRUE(commandsRun.isEmpty()) << commandsRun.join(", ").toStdString();
            EXPECT_EQ(window->tabControl()->currentIndex(), tab);
            leaveRecord(window);
            ++rounds;
        }
    });
    EXPECT_GT(rounds, 20);
}
