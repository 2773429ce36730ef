#include "shell/ModuleWindow.h"

#include "platform/BoxBehaviour.h"
#include "platform/ControlBuilders.h"
#include "platform/Help.h"
#include "platform/KeyedToolbar.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "shell/EntryWatch.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleTab.h"
#include "shell/ToolbarIcons.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

QSize twipsSize(double width, double height)
{
    return {twipsToPixels(width), twipsToPixels(height)};
}

} // namespace

ModuleWindow::ModuleWindow(const QVector<ToolbarButton>& buttons, int helpContext, QWidget* parent)
    : QWidget(parent), m_helpContext(helpContext)
{
    createFrame(buttons);
    connect(m_tabs, &QTabWidget::currentChanged, this, &ModuleWindow::tabChanged);
    connect(m_toolbar, &QToolBar::actionTriggered, this,
            [this](QAction* action) { runButton(action->objectName().at(0)); });
    connect(m_cmdAccept, &QPushButton::clicked, this, &ModuleWindow::acceptClicked);
    // The keys of the hidden box and the tab control, and the focus events of every control: a
    // tab switch hands the focus to a control of the new page before the switch is reported.
    qApp->installEventFilter(this);
}

ModuleWindow::~ModuleWindow()
{
    qApp->removeEventFilter(this);
    removeTabFilters();
}

// A tab's filters on its controls read the window (its mode, its helpers), which is gone in
// part from here on while the controls still get events as they go (the focus leaving them, the
// window hiding): no tab's filter runs from the start of the frame's destruction.
void ModuleWindow::removeTabFilters()
{
    const QList<ModuleTab*> tabs = findChildren<ModuleTab*>();
    const QList<QObject*> watched = findChildren<QObject*>();
    for (ModuleTab* t : tabs) {
        qApp->removeEventFilter(t);
        for (QObject* o : watched)
            o->removeEventFilter(t);
    }
}

const QVector<ModuleWindow::ToolbarButton>& ModuleWindow::recordToolbar()
{
    static const QVector<ToolbarButton> buttons = {{'A', 231}, {'D', 293}, {'E', 232}, {'F', 466},
                                                   {'S', 380}, {'P', 379}, {'M', 546}, {'H', 234},
                                                   {'N', 235}, {'X', 233}};
    return buttons;
}

void ModuleWindow::discardUnloaded(ModuleWindow* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->close();
    delete window;
}

namespace {

// The tabs of a window smaller than they are scroll: tiled or cascaded, a window never squeezes
// a box below its size. The keys are the window's and its controls': none scrolls the tabs. The
// control that takes the keys is scrolled into view, however it takes them (Tab, Enter or an arrow
// moving on, a rule of the window, the keys given back), but by a click: what is clicked is seen.
class FrameScroll : public QScrollArea {
public:
    explicit FrameScroll(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName("FrameScroll");
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { showFocused(now); });
    }
    ~FrameScroll() override { disconnect(m_focusWatch); }

    // The tabs' own size, so that a window opens or is restored at the size of its tabs; only a
    // window made smaller than that scrolls.
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(frame, frame);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

private:
    void showFocused(QWidget* now)
    {
        if (now && widget() && widget()->isAncestorOf(now) && QApplication::mouseButtons() == Qt::NoButton)
            ensureWidgetVisible(now);
    }

    QMetaObject::Connection m_focusWatch;
};

} // namespace

void ModuleWindow::createFrame(const QVector<ToolbarButton>& buttons)
{
    auto* scroll = new FrameScroll(this);
    m_tabs = new QTabWidget;
    scroll->setWidget(m_tabs);
    m_tabs->setObjectName("SSTab1");
    m_tabs->tabBar()->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    // On the tab strip alone: a style sheet on the tab control would restyle every control of
    // every tab, and a window of many controls would open the slower for it.
    m_tabs->tabBar()->setStyleSheet("QTabBar::tab { padding: 3px 8px; }");

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("Toolbar1");
    m_toolbar->setIconSize(QSize(16, 16));
    for (const ToolbarButton& b : buttons) {
        const QString key(b.key);
        QAction* action = m_toolbar->addAction(toolbarIcon(key), key);
        action->setObjectName(key);
        action->setProperty("Tag", QString::number(b.tooltip));
        if (UserPermission == 1
            && (b.key == ModuleButton::New || b.key == ModuleButton::Delete || b.key == ModuleButton::Edit))
            action->setEnabled(false);
    }
    // A click on the toolbar leaves the focus in the hidden box, where browse mode keeps it.
    // Otherwise the click would hand the focus back to the control that had it. Its buttons
    // are reached by Tab alone, so that a command without a key of its own (Pay) is keyed too:
    // Enter or Space on a focused button runs it.
    KeyedToolbar::reachByTab(m_toolbar);

    m_entryWatch = new EntryWatch(this);

    m_acceptCancel = new QWidget(this);
    m_acceptCancel->setObjectName("pctAcceptCancel");
    m_cmdAccept = new QPushButton(m_acceptCancel);
    m_cmdAccept->setObjectName("cmdAccept");
    m_cmdCancel = makeCancelButton(m_acceptCancel, "cmdCancel");
    auto* panel = new QHBoxLayout(m_acceptCancel);
    panel->setContentsMargins(twipsToPixels(540), twipsToPixels(30), twipsToPixels(360), 0);
    panel->setSpacing(twipsToPixels(225));
    for (QPushButton* b : {m_cmdAccept, m_cmdCancel}) {
        // Enter on a focused Accept or Cancel button presses it, as Space does.
        b->setAutoDefault(true);
        b->setMinimumSize(twipsSize(915, 375));
        panel->addWidget(b);
    }
    m_acceptCancel->hide();

    // The toolbar and the Accept/Cancel panel stand at the top right, over the tab strip.
    auto* frame = new QGridLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll, 0, 0);
    frame->addWidget(m_toolbar, 0, 0, Qt::AlignTop | Qt::AlignRight);
    frame->addWidget(m_acceptCancel, 0, 0, Qt::AlignTop | Qt::AlignRight);

    // Kept just off the left edge: it holds the focus and takes keys without being seen.
    m_hideCursor = ControlBuilders::box(this, "HideCursor");
    m_hideCursor->setGeometry(twipsToPixels(-200), 0, twipsToPixels(255), twipsToPixels(285));
    BoxBehaviour::keepCaret(m_hideCursor);
    m_toolbar->setFocusProxy(m_hideCursor);
    // Tab and Shift+Tab walk the controls the user sees: the hidden box and the tab strip, which
    // hands the focus to the hidden box, are no stops of theirs. Shift+Tab from the first control
    // of a tab goes on to the toolbar's last button, Tab from that button to the first control.
    // The hidden box still takes the focus the window gives it, and gets it back when the window
    // is activated again.
    m_hideCursor->setFocusPolicy(Qt::ClickFocus);
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
}

void ModuleWindow::addTab(ModuleTab* tab, int captionString)
{
    const int index = m_tabs->addTab(tab, LoadResString(captionString));
    if (UserPermission == 1 && !tab->openToReadOnlyUser())
        m_tabs->setTabEnabled(index, false);
    m_toolbar->raise();
    m_acceptCancel->raise();
}

void ModuleWindow::startTabs()
{
    m_started = true;
    m_justLoaded = true;
    QTimer::singleShot(0, this, [this] { m_justLoaded = false; });
    BoxBehaviour::applyTo(this);
    // A window smaller than its tabs scrolls them or narrows their grids: no box is narrowed.
    BoxBehaviour::keepBoxesWhole(this);
    setHelpContext(this, shownHelpContext());
    m_shownTab = currentTab();
    showButtonsForTab(m_shownTab);
    // A copy that has followed the books into another year (another copy closed the year or
    // restored the books) shows their figures at once, in whichever window followed them.
    FiscalYears::onProgramYearSet(this, [this] { showCurrentNumbers(); });
}

// The toolbar's buttons come after the tabs' controls in the Tab order: Tab from the last control
// of the shown tab reaches its commands.
void ModuleWindow::placeToolbarLast()
{
    QWidget* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // The order is kept between controls that take the focus by Tab.
        if (isAncestorOf(w) && !m_toolbar->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    }
    if (!last)
        return;
    for (QAction* action : m_toolbar->actions()) {
        if (QWidget* button = m_toolbar->widgetForAction(action)) {
            setTabOrder(last, button);
            last = button;
        }
    }
}

int ModuleWindow::currentTab() const
{
    return m_tabs->currentIndex();
}

int ModuleWindow::tabCount() const
{
    return m_tabs->count();
}

ModuleTab* ModuleWindow::tab(int index) const
{
    return qobject_cast<ModuleTab*>(m_tabs->widget(index));
}

ModuleTab* ModuleWindow::shownTab() const
{
    return tab(currentTab());
}

ModuleTab* ModuleWindow::settledTab() const
{
    return tab(m_shownTab);
}

QAction* ModuleWindow::button(QChar key) const
{
    for (QAction* action : m_toolbar->actions()) {
        if (action->objectName() == QString(key))
            return action;
    }
    return nullptr;
}

void ModuleWindow::showButtonsForTab(int index)
{
    const ModuleTab* t = tab(index);
    const QString shown = t ? t->toolbarButtons() : QString();
    for (QAction* action : m_toolbar->actions()) {
        const QChar key = action->objectName().at(0);
        if (ModuleButton::isPerTab(key))
            action->setVisible(shown.contains(key));
    }
    showToolbarForTab();
}

// Browse mode shows the toolbar of the shown tab, or none for a tab with buttons of its own;
// add and edit mode show the Accept/Cancel panel in its place.
void ModuleWindow::showToolbarForTab()
{
    const ModuleTab* t = shownTab();
    m_toolbar->setVisible(RecordMode == ModuleMode::Browse && (!t || t->showsToolbar()));
}

void ModuleWindow::tabChanged(int index)
{
    if (m_keepingTab)
        return;
    if (m_started && index != m_shownTab && !mayLeaveTab()) {
        keepTab();
        return;
    }
    m_focus.tabChanged();
    m_shownTab = index;
    setHelpContext(this, shownHelpContext());
    if (!m_started)
        return;
    showButtonsForTab(index);
    if (ModuleTab* t = tab(index))
        t->prepare();
    // Even a switch that stopped early leaves no control of the new tab with the focus.
    focusHideCursor();
}

// Work gathered on the tab being left, which showing another tab drops, is not dropped without a
// word: the user leaves the tab and discards it, or keeps the tab with its work. Every change of
// tab passes here, whether keyed, clicked or made by the program.
bool ModuleWindow::mayLeaveTab()
{
    ModuleTab* left = settledTab();
    if (!left || !left->holdsUnsavedWork())
        return true;
    if (MsgBox(left->namingUnpostedChecks(LoadResString(851)), vbYesNo + vbQuestion + vbDefaultButton2,
               windowTitle())
        != vbYes)
        return false;
    dropWork(left, false);
    return true;
}

// The tab strip goes back to the tab the user stays on, and the focus to the control it left.
void ModuleWindow::keepTab()
{
    {
        const QScopedValueRollback<bool> keeping(m_keepingTab, true);
        m_tabs->setCurrentIndex(m_shownTab);
    }
    m_focus.takeBackFocusLeft();
}

bool ModuleWindow::goToNextTab()
{
    // Tabs a read-only user may not open are passed over; while the tab strip is disabled as a
    // whole (a lookup open on the tab) no other tab can be reached.
    if (!m_tabs->tabBar()->isEnabled())
        return false;
    int next = currentTab();
    for (int i = 0; i < tabCount(); ++i) {
        next = nextTab(next, tabCount());
        if (m_tabs->isTabEnabled(next))
            break;
    }
    // Asked while the tab with its work is still shown: No never shows the other tab.
    if (next == currentTab() || !mayLeaveTab())
        return false;
    m_tabs->setCurrentIndex(next);
    // The user may have kept the tab and its work.
    return currentTab() == next;
}

void ModuleWindow::moveRecord(int step)
{
    ModuleTab* t = shownTab();
    if (!t)
        return;
    const int row = wrappedRow(t->currentRecord(), t->recordCount(), step);
    if (row >= 0)
        t->showRecord(row);
}

void ModuleWindow::AddEditMode()
{
    ModuleTab* t = shownTab();
    // The tab strip is disabled as a whole: a tab bar moves off a tab disabled on its own.
    m_tabs->tabBar()->setEnabled(false);
    m_toolbar->hide();
    m_acceptCancel->show();
    m_cmdAccept->setText(LoadResString(t ? t->acceptCaption() : 108));
    // OK can save the record opened, whatever an entry keyed before left it as: a tab whose
    // record must first balance or hold a line disables it itself, in its own mode switch or
    // after it.
    m_cmdAccept->setEnabled(true);
    m_cmdCancel->setVisible(!t || t->offersCancel());
    // While a record is open Tab and Shift+Tab pass over the hidden box, which would hold the
    // focus where it shows nowhere; the window still puts the focus there itself.
    m_hideCursor->setFocusPolicy(Qt::NoFocus);
    if (t)
        t->addEditMode();
    m_entryWatch->start(t);
}

void ModuleWindow::AcceptCancelMode()
{
    m_entryWatch->stop();
    m_tabs->tabBar()->setEnabled(true);
    m_hideCursor->setFocusPolicy(Qt::ClickFocus);
    if (ModuleTab* t = shownTab())
        t->acceptCancelMode();
    m_toolbar->show();
    // Hiding the panel with the focus on OK or Cancel would hand the focus to the next control
    // while the ending mode still holds, where the box acts as in that mode: the hidden box
    // takes it first.
    if (m_acceptCancel->isAncestorOf(QApplication::focusWidget()))
        m_hideCursor->setFocus(Qt::OtherFocusReason);
    m_acceptCancel->hide();
    RecordMode = ModuleMode::Browse;
}

QPushButton* ModuleWindow::makeCancelButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(LoadResString(109), parent);
    button->setObjectName(name);
    button->setProperty("Tag", "109");
    m_cancelButtons << button;
    connect(button, &QPushButton::clicked, this, &ModuleWindow::cancelEntry);
    return button;
}

bool ModuleWindow::isCancelButton(const QObject* object) const
{
    if (!object)
        return false;
    for (const QPointer<QPushButton>& button : m_cancelButtons) {
        if (static_cast<const QObject*>(button.data()) == object)
            return true;
    }
    return false;
}

void ModuleWindow::cancelEntry()
{
    // Taken now: the question runs events of its own.
    const ModuleFocus::Held held = m_focus.takeHeldForCancel();
    ModuleTab* t = shownTab();
    if (!t)
        return;
    // A tab keyed without a mode holds the work it reports; a record the work keyed into it.
    const bool holdsWork = t->keyedWithoutMode() ? t->holdsUnsavedWork() : entryHoldsWork(t);
    if (holdsWork
        && MsgBox(t->namingUnpostedChecks(LoadResString(852)), vbYesNo + vbQuestion + vbDefaultButton2,
                  windowTitle())
               != vbYes) {
        m_focus.giveBack(held);
        return;
    }
    dropWork(t, true);
}

void ModuleWindow::acceptClicked()
{
    ModuleTab* t = shownTab();
    if (!t)
        return;
    t->accept();
    if (RecordMode != ModuleMode::Browse)
        m_focus.acceptRefused();
}

void ModuleWindow::dropWork(ModuleTab* tab, bool cancelling)
{
    // The box being left gets its lost-focus look, which its rules on being left would give it.
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && tab->isAncestorOf(box))
        FocusHighlighter.onLostFocus(box);
    m_focus.droppingWork(true);
    if (cancelling)
        tab->cancel();
    else
        tab->discardUnsavedWork();
    m_focus.droppingWork(false);
}

bool ModuleWindow::entryHoldsWork(const ModuleTab* tab) const
{
    return tab && RecordMode != ModuleMode::Browse
           && (m_entryWatch->keyed() || tab->holdsStagedLines() || !tab->unpostedChecks().isEmpty());
}

void ModuleWindow::runButton(QChar key)
{
    if (key == ModuleButton::Help) {
        ShowHelp(shownHelpContext());
        return;
    }
    if (key == ModuleButton::Notepad) {
        OpenNotepad();
        return;
    }
    if (key == ModuleButton::Exit) {
        unload();
        return;
    }
    ModuleTab* t = shownTab();
    if (!t)
        return;
    switch (key.unicode()) {
    case ModuleButton::New:
        t->newRecord();
        break;
    case ModuleButton::Delete:
        t->deleteRecord();
        break;
    case ModuleButton::Edit:
        t->editRecord();
        break;
    case ModuleButton::Find:
        t->findRecord();
        break;
    case ModuleButton::Sort:
        t->sortRecords();
        break;
    case ModuleButton::Print:
        t->printRecords();
        break;
    case ModuleButton::Post:
        t->postRecords();
        break;
    default:
        break;
    }
}

void ModuleWindow::focusHideCursor()
{
    m_hideCursor->setFocus(Qt::OtherFocusReason);
}

void ModuleWindow::unload()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void ModuleWindow::showStatusTitle(const QString& title)
{
    // The text to put back is the main screen's, also when another module window showed its own
    // title meanwhile.
    SavedStatusText = StatusText(1);
    if (auto* main = qobject_cast<MDIForm1*>(mainWindow())) {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            auto* other = qobject_cast<ModuleWindow*>(sub->widget());
            if (other && other != this && !other->m_closed && !other->m_statusTitle.isEmpty())
                SavedStatusText = other->SavedStatusText;
        }
    }
    m_statusTitle = title;
    m_statusCount = QStringLiteral(" ");
    SetStatusText(title, m_statusCount);
}

void ModuleWindow::showRecordCount(const QString& text)
{
    m_statusCount = text;
    SetStatusText(StatusText(1), text);
}

// Work not saved is not dropped without a word: whatever a tab reports as unsaved work. The user
// closes and discards it, or stays in the window with it.
bool ModuleWindow::mayClose()
{
    QVector<ModuleTab*> holding;
    for (int i = 0; i < tabCount(); ++i) {
        ModuleTab* t = tab(i);
        if (t && t->holdsUnsavedWork())
            holding << t;
    }
    if (holding.isEmpty())
        return true;
    // One question naming each kind of work that would be dropped.
    QStringList questions;
    for (const ModuleTab* t : holding) {
        if (const QString question = t->namingUnpostedChecks(t->unsavedWorkQuestion());
            !questions.contains(question))
            questions << question;
    }
    if (MsgBox(questions.join("\n\n"), vbYesNo + vbQuestion + vbDefaultButton2, windowTitle()) != vbYes)
        return false;
    for (ModuleTab* t : holding)
        dropWork(t, false);
    return true;
}

void ModuleWindow::closeEvent(QCloseEvent* event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    m_closed = true;
    m_focus.closing();
    closing();
    // The window's count leaves with it; a window activated next shows its own texts.
    SetStatusText(SavedStatusText, QStringLiteral(" "));
}

void ModuleWindow::showCurrentNumbers()
{
    if (ModuleTab* t = shownTab(); t && m_started && !m_closed)
        t->showCurrentNumbers();
}

void ModuleWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && !m_followsActivation) {
        m_followsActivation = true;
        // Placed once the window stands in its subwindow: taking the window in rebuilt its order.
        placeToolbarLast();
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (m_closed)
                        return;
                    if (!(now & Qt::WindowActive)) {
                        if (before & Qt::WindowActive)
                            m_focus.deactivated();
                        return;
                    }
                    if (!(before & Qt::WindowActive)) {
                        if (!m_statusTitle.isEmpty())
                            SetStatusText(m_statusTitle, m_statusCount);
                        // Another window may have stored the row the shown tab shows meanwhile,
                        // unless the window has just been loaded and shows what it read.
                        if (ModuleTab* t = shownTab(); t && m_started && !m_justLoaded) {
                            if (RecordMode == ModuleMode::Browse)
                                t->showStoredRow();
                            t->showCurrentNumbers();
                        }
                    }
                    // Reported once the area has made the subwindow active, maximised or
                    // restored it and given its focus back as it remembers it.
                    m_focus.activated();
                });
    }
    if (RecordMode == ModuleMode::Browse && !m_hideCursor->hasFocus())
        focusHideCursor();
}

bool ModuleWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // Every key pressed is announced first: a press kept from an earlier key is not this one.
        m_controlKey.reset();
        return claimMnemonic(watched, static_cast<QKeyEvent*>(event));
    }
    if (type == QEvent::KeyPress && m_mnemonicButton && watched == QApplication::focusWidget())
        return pressMnemonic(static_cast<QKeyEvent*>(event));
    // A Cancel button let go without a click (dragged off, or the right button) runs nothing.
    if (type == QEvent::MouseButtonRelease && isCancelButton(watched))
        m_focus.cancelButtonReleased();
    // A click on another tab asks about the work of this one before the tab strip moves.
    if (type == QEvent::MouseButtonPress && watched == m_tabs->tabBar() && m_started) {
        const int clicked = m_tabs->tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return clicked >= 0 && clicked != currentTab() && m_tabs->isTabEnabled(clicked) && !mayLeaveTab();
    }
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    if (type != QEvent::KeyPress && m_focus.focusEvent(watched, event))
        return true;
    if (type == QEvent::KeyPress && watched == this) {
        m_passedUp = m_controlKey == seen(static_cast<QKeyEvent*>(event));
        m_controlKey.reset();
    } else if (type == QEvent::KeyPress && watched->isWidgetType()
               && isAncestorOf(static_cast<QWidget*>(watched))) {
        m_controlKey = seen(static_cast<QKeyEvent*>(event));
    }
    if (type == QEvent::KeyPress && watched != m_hideCursor && watched == QApplication::focusWidget()
        && isAncestorOf(static_cast<QWidget*>(watched)))
        return controlKeyPress(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    if (type == QEvent::KeyPress && watched->isWidgetType()
        && openListKeyPress(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == m_hideCursor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // F1 opens the shown tab's help (platform/Help.h).
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_F1)
            return false;
        // A key with Shift, Ctrl or Alt added is no key of the dispatcher (Ctrl+F4 closes the
        // window through the main window's shortcut).
        if (isBareKey(key->modifiers()))
            DataKeyPress(vbKeyCode(key->key()), int(key->modifiers().toInt() >> 25));
        return true;
    }
    if (watched == m_tabs || watched == m_tabs->tabBar()) {
        if (event->type() == QEvent::FocusIn) {
            focusHideCursor();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Keys that reach the tab control from its pages are the pages' own, except that no
            // key may switch the tab while a record is open.
            if (watched != QApplication::focusWidget())
                return RecordMode != ModuleMode::Browse && (key->modifiers() & Qt::ControlModifier)
                       && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
                           || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
            if (key->key() == Qt::Key_Escape) {
                unload();
                return true;
            }
        }
    }
    return false;
}
