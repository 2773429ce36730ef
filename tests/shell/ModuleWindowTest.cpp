#include "shell/ModuleWindow.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleTab.h"
#include "shell/ModuleWindows.h"
#include "shell/ToolbarIcons.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include "platform/Help.h"
#include "platform/MessageBox.h"
#include <QAction>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// A tab that records the commands it received.
class RecordingTab : public ModuleTab {
public:
    // Its controls: a box, a picker, a button and a grid, as a tab's own.
    RecordingTab(QString buttons, int records) : m_buttons(std::move(buttons)), m_records(records)
    {
        auto* layout = new QVBoxLayout(this);
        auto* box = new QLineEdit("100", this);
        box->setObjectName("Box");
        auto* picker = new QComboBox(this);
        picker->setObjectName("Picker");
        picker->addItems({"1010 Bank", "4100 Collections", "5100 Rent"});
        auto* button = new QPushButton("Go", this);
        button->setObjectName("Button");
        auto* grid = new QTableWidget(2, 2, this);
        grid->setObjectName("Grid");
        for (QWidget* w : std::initializer_list<QWidget*>{box, picker, button, grid})
            layout->addWidget(w);
    }

    QString toolbarButtons() const override { return m_buttons; }
    bool prepare() override { return log("prepare"); }
    void newRecord() override
    {
        log("new");
        moduleWindow()->RecordMode = ModuleMode::Add;
        moduleWindow()->AddEditMode();
    }
    void deleteRecord() override { log("delete"); }
    void sortRecords() override { log("sort"); }
    bool showsToolbar() const override { return m_toolbar; }
    bool keyedWithoutMode() const override { return m_keyed; }
    // A tab whose grids store as typed holds nothing unsaved in add mode either.
    bool holdsUnsavedWork() const override
    {
        return m_unposted || (!m_storesAsTyped && ModuleTab::holdsUnsavedWork());
    }
    // Work keyed outside add mode is the tab's own to drop; a record in add mode goes by Cancel.
    void discardUnsavedWork() override
    {
        if (!m_unposted)
            return ModuleTab::discardUnsavedWork();
        log("discard");
        m_unposted = false;
    }
    void accept() override
    {
        log("accept");
        moduleWindow()->AcceptCancelMode();
    }
    void cancel() override
    {
        log("cancel");
        moduleWindow()->AcceptCancelMode();
    }
    int recordCount() const override { return m_records; }
    int currentRecord() const override { return m_row; }
    void showRecord(int row) override { m_row = row; }
    int acceptCaption() const override { return m_acceptCaption; }
    bool offersCancel() const override { return m_cancel; }
    bool openToReadOnlyUser() const override { return m_readOnlyMayOpen; }

    QStringList calls;
    int m_acceptCaption = 300;
    bool m_cancel = true;
    bool m_readOnlyMayOpen = true;
    bool m_toolbar = true;
    bool m_unposted = false;
    bool m_storesAsTyped = false;
    bool m_keyed = false;

private:
    bool log(const char* call)
    {
        calls << call;
        return true;
    }
    QString m_buttons;
    int m_records;
    int m_row = -1;
};

class ModuleWindowTest : public WindowTest {
protected:
    void TearDown() override
    {
        delete window;
        delete area;
        UserPermission = 0;
        WindowTest::TearDown();
    }

    // Three tabs: a list of three records with New, Delete and Sort; one without records with
    // Edit that a read-only user may not open; one with nothing of its own.
    void make() { makeIn(nullptr); }
    // The same window as a subwindow of `mdi`, beside another one holding a text box.
    void makeIn(QMdiArea* mdi)
    {
        window = new ModuleWindow(
            {{'A', 231}, {'D', 293}, {'E', 232}, {'S', 380}, {'H', 234}, {'N', 235}, {'X', 233}}, 1051);
        list = new RecordingTab("ADS", 3);
        transfer = new RecordingTab("E", 0);
        transfer->m_acceptCaption = 285;
        transfer->m_cancel = false;
        transfer->m_readOnlyMayOpen = false;
        window->addTab(list, 257);
        window->addTab(transfer, 256);
        window->addTab(new RecordingTab("", 0), 302);
        window->startTabs();
        QWidget* top = window;
        if (mdi) {
            mdi->resize(800, 600);
            mdi->addSubWindow(window)->setGeometry(0, 0, 500, 400);
            mdi->addSubWindow(new QLineEdit)->setGeometry(300, 200, 300, 200);
            top = mdi;
        }
        top->show();
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }

    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    bool shown(char key) const { return window->button(QChar(key))->isVisible(); }
    int tab() const { return window->currentTab(); }

    QMdiArea* area = nullptr;
    ModuleWindow* window = nullptr;
    RecordingTab* list = nullptr;
    RecordingTab* transfer = nullptr;
};

} // namespace

TEST(ModuleKeys, Dispatch)
{
    ModuleKeyContext browse;
    browse.offered = "ASHNX";
    ModuleKeyContext records = browse;
    records.recordsListed = true;
    // A read-only user's list: no New, Delete or Edit.
    records.offered = "SPHNX";
    ModuleKeyContext everything = browse;
    everything.offered = "ADEFSPMHNX";
    ModuleKeyContext adding;
    adding.recordMode = ModuleMode::Add;
    adding.toolbarShown = false;
    adding.acceptShown = adding.cancelShown = true;
    ModuleKeyContext keyed = records;
    keyed.keyedTab = true;
    ModuleKeyContext doneOnly = adding;
    doneOnly.recordMode = ModuleMode::Edit;
    doneOnly.cancelShown = false;

    struct Case {
        const char* what;
        int key;
        ModuleKeyContext context;
        ModuleKeyCommand command;
        bool focusHideCursor;
    };
    const Case cases[] = {
        {"F3 next tab", VbKey::F3, browse, ModuleKeyCommand::NextTab, true},
        {"F4 new", VbKey::F4, browse, ModuleKeyCommand::New, false},
        {"F6 without Edit", VbKey::F6, browse, ModuleKeyCommand::None, true},
        {"F6 edit", VbKey::F6, everything, ModuleKeyCommand::Edit, false},
        {"Del delete", VbKey::Delete, everything, ModuleKeyCommand::Delete, true},
        {"F5 delete", VbKey::F5, everything, ModuleKeyCommand::Delete, true},
        {"F5 without Delete", VbKey::F5, browse, ModuleKeyCommand::None, true},
        {"Del without Delete", VbKey::Delete, browse, ModuleKeyCommand::None, true},
        {"F4 without New", VbKey::F4, records, ModuleKeyCommand::None, true},
        {"F7 find", VbKey::F7, everything, ModuleKeyCommand::Find, false},
        {"F7 without Find", VbKey::F7, browse, ModuleKeyCommand::None, true},
        {"F8 sort", VbKey::F8, browse, ModuleKeyCommand::Sort, false},
        {"F9 print", VbKey::F9, everything, ModuleKeyCommand::Print, true},
        {"F9 without Print", VbKey::F9, browse, ModuleKeyCommand::None, true},
        {"Esc closes", VbKey::Escape, browse, ModuleKeyCommand::Close, false},
        {"PageDown without records", VbKey::PageDown, browse, ModuleKeyCommand::None, true},
        {"PageDown on records", VbKey::PageDown, records, ModuleKeyCommand::NextRecord, true},
        {"PageUp on records", VbKey::PageUp, records, ModuleKeyCommand::PreviousRecord, true},
        {"PageDown accepts", VbKey::PageDown, adding, ModuleKeyCommand::Accept, false},
        {"Esc cancels", VbKey::Escape, adding, ModuleKeyCommand::Cancel, false},
        {"F4 while adding", VbKey::F4, adding, ModuleKeyCommand::None, false},
        {"F3 while adding", VbKey::F3, adding, ModuleKeyCommand::None, false},
        {"Esc without Cancel", VbKey::Escape, doneOnly, ModuleKeyCommand::None, false},
        {"PageDown without Cancel", VbKey::PageDown, doneOnly, ModuleKeyCommand::Accept, false},
        {"PageDown on a keyed tab", VbKey::PageDown, keyed, ModuleKeyCommand::Accept, false},
        {"PageUp on a keyed tab", VbKey::PageUp, keyed, ModuleKeyCommand::PreviousRecord, true},
        {"Esc on a keyed tab", VbKey::Escape, keyed, ModuleKeyCommand::Close, false},
    };
    for (const Case& c : cases) {
        const ModuleKeyDecision d = dispatchModuleKey(c.key, c.context);
        EXPECT_EQ(d.command, c.command) << c.what;
        EXPECT_EQ(d.focusHideCursor, c.focusHideCursor) << c.what;
    }
}

TEST(ModuleKeys, RowsAndTabsWrap)
{
    EXPECT_EQ(wrappedRow(4, 5, 1), 0);
    EXPECT_EQ(wrappedRow(0, 5, -1), 4);
    EXPECT_EQ(wrappedRow(2, 5, 1), 3);
    EXPECT_EQ(wrappedRow(-1, 5, -1), 4);
    EXPECT_EQ(wrappedRow(-1, 5, 1), 0);
    EXPECT_EQ(wrappedRow(0, 0, 1), -1);
    EXPECT_EQ(nextTab(2, 3), 0);
    EXPECT_EQ(nextTab(0, 3), 1);
}

TEST_F(ModuleWindowTest, EachTabShowsItsButtonsAndTakesItsKeys)
{
    make();
    auto* hide = window->findChild<QLineEdit*>("HideCursor");
    EXPECT_EQ(QApplication::focusWidget(), hide);
    EXPECT_TRUE(shown('A') && shown('D') && shown('S') && shown('H') && shown('N') && shown('X'));
    EXPECT_FALSE(shown('E'));

    // PageDown and PageUp move through the list and wrap.
    for (int expected : {0, 1, 2, 0}) {
        press(Qt::Key_PageDown);
        EXPECT_EQ(list->currentRecord(), expected);
    }
    press(Qt::Key_PageUp);
    EXPECT_EQ(list->currentRecord(), 2);
    press(Qt::Key_F8);
    press(Qt::Key_F5);
    press(Qt::Key_Delete);
    press(Qt::Key_F6); // no Edit on this tab
    EXPECT_EQ(list->calls, QStringList({"sort", "delete", "delete"}));
    EXPECT_EQ(QApplication::focusWidget(), hide);

    // F3 goes through the tabs, preparing each, and from the last back to the first.
    press(Qt::Key_F3);
    EXPECT_EQ(tab(), 1);
    EXPECT_EQ(transfer->calls, QStringList({"prepare"}));
    EXPECT_TRUE(shown('E'));
    EXPECT_FALSE(shown('A') || shown('D') || shown('S'));
    press(Qt::Key_PageDown); // a tab without records ignores it
    EXPECT_EQ(QApplication::focusWidget(), hide);
    press(Qt::Key_F3);
    press(Qt::Key_F3);
    EXPECT_EQ(tab(), 0);
}

TEST_F(ModuleWindowTest, AddModeShowsTheTabsCaptionsAndAcceptsOrCancels)
{
    make();
    auto* accept = window->findChild<QPushButton*>("cmdAccept");
    auto* cancel = window->findChild<QPushButton*>("cmdCancel");
    auto* toolbar = window->findChild<QToolBar*>("Toolbar1");
    auto* tabs = window->findChild<QTabWidget*>("SSTab1");

    press(Qt::Key_F4);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_TRUE(accept->isVisible());
    EXPECT_EQ(accept->text(), "&Post");
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_FALSE(tabs->tabBar()->isEnabled());
    press(Qt::Key_F3); // no tab change while a record is open
    EXPECT_EQ(tab(), 0);
    window->hideCursor()->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_FALSE(accept->isVisible());
    EXPECT_TRUE(tabs->tabBar()->isEnabled());
    EXPECT_TRUE(window->isVisible()); // Esc cancelled, it did not close

    window->hideCursor()->setFocus();
    press(Qt::Key_F4);
    window->hideCursor()->setFocus();
    press(Qt::Key_PageDown);
    EXPECT_EQ(list->calls, QStringList({"new", "cancel", "new", "accept"}));

    // A tab without Cancel: its own caption, Esc does nothing.
    tabs->setCurrentIndex(1);
    window->RecordMode = ModuleMode::Edit;
    window->AddEditMode();
    EXPECT_EQ(accept->text(), "&Done");
    EXPECT_FALSE(cancel->isVisible());
    window->hideCursor()->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, ModuleMode::Edit);
    EXPECT_TRUE(window->isVisible());

    window->AcceptCancelMode();
    window->hideCursor()->setFocus();
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ModuleWindowTest, AWindowActivatedByItsFrameTakesItsKeysAgain)
{
    area = new QMdiArea;
    makeIn(area);
    QMdiSubWindow* sub = area->subWindowList()[0];
    QMdiSubWindow* other = area->subWindowList()[1];
    const auto clickTitleBar = [sub] {
        QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 4, 8));
        QApplication::processEvents();
    };
    area->setActiveSubWindow(other);
    other->widget()->setFocus();
    ASSERT_EQ(area->activeSubWindow(), other);

    clickTitleBar();
    EXPECT_EQ(area->activeSubWindow(), sub);
    EXPECT_EQ(QApplication::focusWidget(), window->hideCursor());
    press(Qt::Key_PageDown);
    EXPECT_EQ(list->currentRecord(), 0);

    // A click on the frame of the window already active.
    clickTitleBar();
    EXPECT_EQ(QApplication::focusWidget(), window->hideCursor());
    press(Qt::Key_PageDown);
    EXPECT_EQ(list->currentRecord(), 1);
}

TEST_F(ModuleWindowTest, AReadOnlyUserHasNoNewDeleteEditNorTheTabsClosedToHim)
{
    UserPermission = 1;
    make();
    for (char key : {'A', 'D', 'E'})
        EXPECT_FALSE(window->button(QChar(key))->isEnabled()) << key;
    EXPECT_TRUE(window->button(QChar('S'))->isEnabled());
    EXPECT_FALSE(window->tabControl()->isTabEnabled(1));

    press(Qt::Key_F4);
    press(Qt::Key_Delete);
    EXPECT_TRUE(list->calls.isEmpty());
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    // F3 passes over the closed tab.
    press(Qt::Key_F3);
    EXPECT_EQ(tab(), 2);
    EXPECT_TRUE(transfer->calls.isEmpty());
}

// Every toolbar button a module window can show has a picture, never its letter.
TEST(ToolbarIcons, EveryButtonHasAPicture)
{
    for (const char key : {ModuleButton::New, ModuleButton::Delete, ModuleButton::Edit, ModuleButton::Find,
                           ModuleButton::Sort, ModuleButton::Print, ModuleButton::Post, ModuleButton::Help,
                           ModuleButton::Notepad, ModuleButton::Exit}) {
        const QIcon icon = toolbarIcon(QString(QChar(key)));
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << key;
        EXPECT_FALSE(icon.pixmap(16, 16, QIcon::Disabled).isNull()) << key;
    }
}

// PageDown accepts and Esc cancels from each control of the tab, once; Esc in an open list
// closes the list only, and the next Esc cancels.
TEST_F(ModuleWindowTest, PageDownAndEscActOnceFromEveryControlInAddMode)
{
    make();
    for (const char* name : {"Box", "Picker", "Button", "Grid"}) {
        SCOPED_TRACE(name);
        auto* control = list->findChild<QWidget*>(name);
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Escape}) {
            list->calls.clear();
            window->hideCursor()->setFocus();
            press(Qt::Key_F4);
            ASSERT_EQ(window->RecordMode, ModuleMode::Add);
            control->setFocus();
            QTest::keyClick(control, key);
            const char* expected = key == Qt::Key_PageDown ? "accept" : "cancel";
            EXPECT_EQ(list->calls, QStringList({"new", expected}));
            EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
            EXPECT_TRUE(window->isVisible());
        }
    }

    auto* picker = list->findChild<QComboBox*>("Picker");
    list->calls.clear();
    window->hideCursor()->setFocus();
    press(Qt::Key_F4);
    picker->setFocus();
    picker->showPopup();
    ASSERT_TRUE(picker->view()->isVisible());
    QTest::keyClick(picker->view(), Qt::Key_Escape);
    EXPECT_FALSE(picker->view()->isVisible());
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_EQ(list->calls, QStringList({"new", "cancel"}));
}

// A tab keyed without a mode takes PageDown as its Accept from each of its controls, a picker's
// open list included, once; the picker keeps the entry it showed.
TEST_F(ModuleWindowTest, PageDownAcceptsFromEveryControlOfATabKeyedWithoutMode)
{
    make();
    list->m_keyed = true;
    auto* picker = list->findChild<QComboBox*>("Picker");
    picker->setCurrentIndex(1);
    for (const char* name : {"Box", "Picker", "List", "Button", "Grid", "HideCursor"}) {
        SCOPED_TRACE(name);
        list->calls.clear();
        QWidget* control = QString(name) == "List" ? picker : window->findChild<QWidget*>(name);
        control->setFocus();
        if (QString(name) == "List") {
            picker->showPopup();
            ASSERT_TRUE(picker->view()->isVisible());
            control = picker->view();
        }
        QTest::keyClick(control, Qt::Key_PageDown);
        EXPECT_EQ(list->calls, QStringList{"accept"});
        EXPECT_EQ(picker->currentText(), "4100 Collections");
        EXPECT_FALSE(picker->view()->isVisible());
        EXPECT_TRUE(window->isVisible());
    }
}

// Enter in a picker's open list takes the highlighted entry and is then the picker's own Enter,
// once: one Enter chooses and moves on.
TEST_F(ModuleWindowTest, EnterInAnOpenListChoosesAndReachesThePickerOnce)
{
    make();
    auto* picker = list->findChild<QComboBox*>("Picker");
    int activated = 0;
    QObject::connect(picker, &QComboBox::activated, [&activated] { ++activated; });
    struct EnterCount : QObject {
        int enters = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
                ++enters;
            return false;
        }
    } count;
    picker->installEventFilter(&count);
    picker->setFocus();
    picker->showPopup();
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    EXPECT_FALSE(picker->view()->isVisible());
    EXPECT_EQ(picker->currentText(), "5100 Rent");
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(count.enters, 1);
}

// Alt and the underlined letter of a button of the window in front press it, though the main
// window's menu bar underlines the same letter; a disabled button takes the key and does nothing.
TEST_F(ModuleWindowTest, AltAndAButtonsLetterPressItBeforeTheMenuBar)
{
    MDIForm1* main = showMainWindow();
    makeIn(main->mdiArea());
    window->parentWidget()->show(); // a subwindow added to a shown area is shown by its caller
    auto* button = list->findChild<QPushButton*>("Button");
    button->setText("&Tools");
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    auto* box = list->findChild<QLineEdit*>("Box");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_T, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr); // no menu opened

    button->setEnabled(false);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_T, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// In browse mode a command key on a control runs once and leaves the focus there; a key that
// runs nothing is the control's (F4 opens a list where there is no New); Esc closes.
TEST_F(ModuleWindowTest, BrowseKeysOnAControlRunOnceAndEscClosesFromIt)
{
    make();
    auto* box = list->findChild<QLineEdit*>("Box");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F8);
    EXPECT_EQ(list->calls, QStringList({"sort"}));
    EXPECT_EQ(QApplication::focusWidget(), box);

    window->tabControl()->setCurrentIndex(1);
    auto* picker = transfer->findChild<QComboBox*>("Picker");
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_F4);
    EXPECT_TRUE(picker->view()->isVisible());
    picker->hidePopup();
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// Each tab shows its own toolbar, or none, on every switch, and Esc closes from every tab.
TEST_F(ModuleWindowTest, EveryTabShowsItsToolbarAndEscClosesFromEach)
{
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        make();
        transfer->m_toolbar = false;
        for (int visit : {1, 2, 0, 1, 0, 2}) {
            window->tabControl()->setCurrentIndex(visit);
            EXPECT_EQ(window->toolbar()->isVisible(), visit != 1) << "visiting " << visit;
        }
        window->tabControl()->setCurrentIndex(t);
        EXPECT_EQ(QApplication::focusWidget(), window->hideCursor());
        press(Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        delete window;
        window = nullptr;
    }
}

// Work not saved, whether keyed on a tab outside add mode or a record the shown tab holds in add
// mode, is not dropped without a word: No keeps the window and its work, Yes drops the work
// through the tab's own discard (Cancel for a record) and closes. A tab whose grids store what
// is typed holds no such work in add mode: the window closes without a question.
TEST_F(ModuleWindowTest, ClosingWithWorkNotSavedAsksFirst)
{
    make();
    list->m_storesAsTyped = true;
    QTest::keyClick(window->hideCursor(), Qt::Key_F4);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    window->unload();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    delete window;
    window = nullptr;

    // A record opened and left untouched holds no work: the window closes on it at once.
    make();
    QTest::keyClick(window->hideCursor(), Qt::Key_F4);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    MessageBoxScript::clear();
    window->unload();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    delete window;
    window = nullptr;

    for (const bool inAddMode : {false, true}) {
        SCOPED_TRACE(inAddMode ? "add mode" : "keyed work");
        make();
        if (inAddMode) {
            QTest::keyClick(window->hideCursor(), Qt::Key_F4);
            auto* box = list->findChild<QLineEdit*>("Box");
            ASSERT_NE(box, nullptr);
            QTest::keyClicks(box, "7");
        } else {
            list->m_unposted = true;
        }
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbNo);
        window->unload();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(messages(), QStringList{"Lines keyed in this window have not been posted or saved.\nClose "
                                          "the window and discard them? | "});
        EXPECT_EQ(MessageBoxScript::calls().value(0).buttons, vbYesNo + vbQuestion + vbDefaultButton2);
        EXPECT_EQ(window->RecordMode, inAddMode ? ModuleMode::Add : ModuleMode::Browse);
        EXPECT_FALSE(list->calls.contains("discard") || list->calls.contains("cancel"));

        MessageBoxScript::answer(vbYes);
        window->unload();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(list->calls.contains(inAddMode ? "cancel" : "discard"));
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        delete window;
        window = nullptr;
    }
}

// Work not saved on the shown tab is not dropped by a change of tab without a word, whichever
// way the tab is changed: No keeps the tab, its work and the control the focus was in, and the
// other tab is not prepared; Yes drops the work through the tab's own discard and shows the tab.
TEST_F(ModuleWindowTest, ChangingTabWithWorkNotSavedAsksFirst)
{
    make();
    auto* box = list->findChild<QLineEdit*>("Box");
    QTabBar* strip = window->tabControl()->tabBar();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"F3", [&] { QTest::keyClick(box, Qt::Key_F3); }},
        {"Ctrl+Tab", [&] { QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier); }},
        {"click", [&] { QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center()); }},
    };
    const QString question =
        "Work keyed on this tab has not been posted or saved.\nLeave the tab and discard it? | ";
    for (const auto& [way, change] : ways) {
        SCOPED_TRACE(way);
        window->tabControl()->setCurrentIndex(0);
        list->m_unposted = true;
        list->calls.clear();
        transfer->calls.clear();
        box->setFocus();
        QApplication::processEvents();
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbNo);
        change();
        QApplication::processEvents();
        EXPECT_EQ(messages(), QStringList{question});
        EXPECT_EQ(MessageBoxScript::calls().value(0).buttons, vbYesNo + vbQuestion + vbDefaultButton2);
        EXPECT_EQ(tab(), 0);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_TRUE(list->holdsUnsavedWork());
        EXPECT_FALSE(list->calls.contains("discard"));
        EXPECT_TRUE(transfer->calls.isEmpty());

        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        change();
        QApplication::processEvents();
        EXPECT_EQ(messages(), QStringList{question});
        EXPECT_EQ(tab(), 1);
        EXPECT_TRUE(list->calls.contains("discard"));
        EXPECT_EQ(transfer->calls, QStringList{"prepare"});
    }
    // Without work the tab changes without a question.
    MessageBoxScript::clear();
    window->tabControl()->setCurrentIndex(0);
    EXPECT_EQ(tab(), 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// Leaving the program asks each window holding lines not posted; No to that question keeps the
// program, the window and its lines, whether the Exit command or the main window's close button
// asked to leave.
TEST_F(ModuleWindowTest, NoToDiscardingLinesKeepsTheProgramOnExit)
{
    setSetting("Name", "St. Anne");
    openSystem();
    // The factories outlive the test: they share the tabs' list with it.
    auto made = std::make_shared<QVector<QPointer<RecordingTab>>>(7);
    QVector<QPointer<RecordingTab>>& tabs = *made;
    for (int i = 0; i < 7; ++i) {
        ModuleWindows::registerWindow(i, [made, i] {
            QVector<QPointer<RecordingTab>>& tabs = *made;
            auto* w = new ModuleWindow({{'A', 231}, {'H', 234}, {'X', 233}}, 1051);
            tabs[i] = new RecordingTab("A", 0);
            tabs[i]->m_unposted = true;
            w->addTab(tabs[i], 257);
            w->startTabs();
            return w;
        });
    }
    showMainWindow();
    UserLevel = 0;
    // Each way of leaving, and whether it asks first whether to leave.
    const std::tuple<const char*, std::function<void()>, bool> ways[] = {
        {"Exit", [this] { main->RunModule(7); }, true},
        {"close button", [this] { main->close(); }, false},
    };
    const QString question =
        "Lines keyed in this window have not been posted or saved.\nClose the window and "
        "discard them? | ";
    for (const auto& [way, leave, asksFirst] : ways) {
        SCOPED_TRACE(way);
        for (int module : {0, 3}) {
            main->RunModule(module);
            ASSERT_NE(main->moduleWindow(module), nullptr);
        }
        // The window in front is asked first; its No stops the round.
        MessageBoxScript::clear();
        if (asksFirst)
            MessageBoxScript::answer(vbYes);
        MessageBoxScript::answer(vbNo);
        leave();
        settle();
        EXPECT_EQ(messages().count(question), 1);
        EXPECT_TRUE(main->isVisible());
        for (int module : {0, 3}) {
            ASSERT_NE(main->moduleWindow(module), nullptr) << module;
            EXPECT_TRUE(tabs[module]->holdsUnsavedWork()) << module;
            EXPECT_FALSE(tabs[module]->calls.contains("discard")) << module;
        }

        // Yes to the window in front, No to the one behind: the program stays with that one.
        MessageBoxScript::clear();
        if (asksFirst)
            MessageBoxScript::answer(vbYes);
        MessageBoxScript::answer(vbYes);
        MessageBoxScript::answer(vbNo);
        leave();
        settle();
        EXPECT_EQ(messages().count(question), 2);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->moduleWindow(3), nullptr);
        ASSERT_NE(main->moduleWindow(0), nullptr);
        EXPECT_TRUE(tabs[0]->holdsUnsavedWork());
        tabs[0]->m_unposted = false;
        main->moduleWindow(0)->parentWidget()->close();
        settle();
    }
    MessageBoxScript::clear();
    main->RunModule(0);
    MessageBoxScript::answer(vbYes);
    MessageBoxScript::answer(vbYes);
    main->RunModule(7);
    settle();
    EXPECT_FALSE(main->isVisible());
}

// A box holding a value is taken whole by typing, whether it was entered by key or click or
// given back by the message that refused it; a caret the user moved keeps its place.
TEST_F(ModuleWindowTest, TypingReplacesTheValueOfABoxEnteredOrGivenBack)
{
    make();
    auto* box = list->findChild<QLineEdit*>("Box");
    auto* button = list->findChild<QPushButton*>("Button");
    auto* picker = list->findChild<QComboBox*>("Picker");
    struct Case {
        const char* how;
        std::function<void()> enter;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"Tab",
         [&] {
             picker->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(picker, Qt::Key_Backtab);
         },
         "60", "60"},
        {"code",
         [&] {
             button->setFocus();
             box->setFocus(Qt::OtherFocusReason);
         },
         "60", "60"},
        {"click",
         [&] {
             button->setFocus();
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 5));
         },
         "7", "7"},
        {"refused on Enter",
         [&] {
             box->setFocus();
             box->setCursorPosition(1);
             const auto refusal =
                 QObject::connect(box, &QLineEdit::returnPressed, box, [] { MsgBox("Enter an amount."); });
             QTest::keyClick(box, Qt::Key_Return);
             QObject::disconnect(refusal);
         },
         "9", "9"},
        {"End first",
         [&] {
             button->setFocus();
             box->setFocus(Qt::TabFocusReason);
             QTest::keyClick(box, Qt::Key_End);
         },
         "5", "1005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        box->setText("100");
        c.enter();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.expected);
    }
}

TEST_F(ModuleWindowTest, FOneOpensTheShownTabsTopicAndEscClosesTheHelp)
{
    make();
    for (int t : {0, 2}) {
        window->tabControl()->setCurrentIndex(t);
        press(Qt::Key_F1);
        EXPECT_EQ(lastHelpContext(), 1051 + t);
    }
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "HelpWindow")
            help = w;
    }
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->findChild<QPushButton*>("HelpClose"), nullptr);
    EXPECT_EQ(help->findChild<QPushButton*>("HelpClose")->text(), "Close");
    QTest::keyClick(help->findChild<QWidget*>("HelpBrowser"), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}
