// The main window's commands: module launching, the login's enabling, the menu commands and
// the events that bring the picture area back.

#include "platform/BoxBehaviour.h"
#include "platform/OpenList.h"
#include "shell/AboutForm.h"
#include "shell/AccessLevels.h"
#include "shell/CalendarForm.h"
#include "shell/ChurchInfoForm.h"
#include "shell/LoginPanel.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "shell/ModuleLaunch.h"
#include "shell/ModuleWindows.h"
#include "shell/QuickKeysForm.h"
#include "shell/UsersForm.h"
#include "shell/frmCalculator.h"

#include "platform/Help.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Shows a window that exists once: a closed one is made afresh, an open one comes to the front.
template <typename Form> Form* showOnce(QPointer<Form>& form, QWidget* parent)
{
    if (!form) {
        form = new Form(parent);
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

QPointer<ChurchInfoForm> churchInfo;
QPointer<UsersForm> usersForm;
QPointer<AboutForm> aboutForm;
QPointer<QuickKeysForm> quickKeys;

} // namespace

QLineEdit* MDIForm1::Text1() const
{
    return m_loginPanel->Text1();
}

QAction* MDIForm1::menuCommand(const QString& name) const
{
    return menuBar()->findChild<QAction*>(name);
}

void MDIForm1::connectSignals()
{
    for (int i = 0; i < 8; ++i)
        connect(static_cast<QPushButton*>(m_mainButtons[i]), &QPushButton::clicked, this,
                [this, i] { RunModule(i); });
    for (int i = 0; i < 7; ++i)
        connect(m_moduleActions[i], &QAction::triggered, this, [this, i] { RunModule(i); });
    connect(menuCommand("ExitModule"), &QAction::triggered, this, [this] { RunModule(7); });
    connect(menuCommand("mnuExplorer"), &QAction::triggered, this, &MDIForm1::runExplorer);
    connect(menuCommand("ChurchDef"), &QAction::triggered, this, &MDIForm1::showChurchInfo);
    connect(menuCommand("Users"), &QAction::triggered, this, &MDIForm1::showUsers);
    // The commands registered from above the shell; the others stay disabled.
    for (const char* entry : {"SaveToBackup", "CopyToHardDisk", "RepairMenu", "TableBrowse", "MassAppend",
                              "MassDelete", "MassEdit", "Yearend"}) {
        QAction* action = menuCommand(entry);
        action->setEnabled(MenuCommands::has(entry));
        connect(action, &QAction::triggered, this, [this, entry] { MenuCommands::run(entry, this); });
    }
    connect(menuCommand("Notepad"), &QAction::triggered, this, [] { OpenNotepad(); });
    // The Tools menu's calendar and calculator write into the hidden box, which nobody reads.
    connect(menuCommand("Calendar"), &QAction::triggered, this,
            [this] { CalendarForm::OpenCalendar(this, m_hideTool, 600, 50)->exec(); });
    connect(menuCommand("Calculator"), &QAction::triggered, this,
            [this] { frmCalculator::OpenForm(this, m_hideTool, 600, 50)->exec(); });
    connect(menuCommand("HelpContents"), &QAction::triggered, this, [] { ShowHelpContents(); });
    connect(menuCommand("HelpIndex"), &QAction::triggered, this, [] { ShowHelpSearch(); });
    connect(menuCommand("QuickKeys"), &QAction::triggered, this, &MDIForm1::showQuickKeys);
    connect(menuCommand("HelpAbout"), &QAction::triggered, this, &MDIForm1::showAbout);
    connect(m_loginPanel, &LoginPanel::loggedIn, this, &MDIForm1::enableByLevel);
    m_pictureMain->installEventFilter(this);
    m_hideTool->installEventFilter(this);
    m_mdiArea->viewport()->installEventFilter(this);
    m_mdiArea->viewport()->setMouseTracking(true);
    // Sees the keys of every control of the window, the module windows' included.
    qApp->installEventFilter(this);
}

// The menu command that can run now whose shortcut `key` is, or nullptr.
QAction* MDIForm1::menuShortcut(const QKeyEvent* key) const
{
    const QKeySequence pressed(key->keyCombination());
    const QList<QAction*> commands = menuBar()->findChildren<QAction*>();
    const auto found = std::find_if(commands.begin(), commands.end(), [&pressed](const QAction* command) {
        return command->isEnabled() && !command->shortcut().isEmpty() && command->shortcut() == pressed;
    });
    return found != commands.end() ? *found : nullptr;
}

// Whether a key is the shortcut of a menu command that can run now, aimed at a control of this
// window (a module window's included). The keys the Quick Keys list gives the menus are theirs in
// a box too (Ctrl+A, C, V, X and Z among them); a box copies, cuts and pastes on Ctrl+Insert,
// Shift+Delete and Shift+Insert and through its own menu.
bool MDIForm1::isMenuShortcut(QObject* watched, const QKeyEvent* key) const
{
    auto* control = qobject_cast<QWidget*>(watched);
    return control && control->window() == this && menuShortcut(key);
}

// A menu command's key pressed in the open list of a picker of this window: the list closes and
// the command runs. The list is a window of its own, out of the menus' reach.
bool MDIForm1::runFromOpenList(QObject* watched, const QKeyEvent* key)
{
    QComboBox* picker = OpenList::owner(watched);
    if (!picker || picker->window() != this)
        return false;
    QAction* command = menuShortcut(key);
    if (!command)
        return false;
    picker->hidePopup();
    command->trigger();
    return true;
}

// Whether `key` is an editing key pressed in a box of this window (a module window's included).
bool MDIForm1::isBoxEditingKey(QObject* watched, const QKeyEvent* key) const
{
    auto* control = qobject_cast<QWidget*>(watched);
    return control && control->window() == this && BoxBehaviour::takesEditingKeys(control)
           && BoxBehaviour::isEditingKey(key);
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The menu commands' keys go to the menus before any control, a box included.
    if (event->type() == QEvent::ShortcutOverride
        && isMenuShortcut(watched, static_cast<QKeyEvent*>(event))) {
        // F1 on a window that has a help context of its own opens that context, not the contents.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier
            && helpContextOf(static_cast<QWidget*>(watched)) > 0) {
            event->accept();
            return true;
        }
        return true;
    }
    // Any other editing key in a box is the box's, never a shortcut: the box takes it as a key
    // press, also where it does nothing with it (cut, paste or undo in a read-only box).
    if (event->type() == QEvent::ShortcutOverride
        && isBoxEditingKey(watched, static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && runFromOpenList(watched, static_cast<QKeyEvent*>(event)))
        return true;
    // A window that hid the picture area lets it go once it is really gone from the screen: a
    // subwindow being maximised is hidden and shown again on the way.
    if (event->type() == QEvent::Hide && !event->spontaneous() && m_pictureHolders.contains(watched)) {
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
            if (window && !window->isVisible())
                releasePicture(window);
        });
    }
    if (watched == m_pictureMain && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        RunModule(7);
        return true;
    }
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        placeClientArea();
    if (watched == m_hideTool && event->type() == QEvent::FocusIn)
        m_pictureMain->setFocus();
    if (watched == m_mdiArea->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_pictureMain->show();
        else if (event->type() == QEvent::MouseMove && QApplication::activeWindow() == this
                 && !m_mdiArea->activeSubWindow())
            m_pictureMain->show();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::hidePictureWhile(QWidget* window)
{
    m_pictureMain->hide();
    if (m_pictureHolders.contains(window))
        return;
    // The window's hiding reaches eventFilter, which sees the events of every widget.
    m_pictureHolders << window;
    connect(window, &QObject::destroyed, this, &MDIForm1::releasePicture);
}

void MDIForm1::releasePicture(QObject* window)
{
    if (!m_pictureHolders.removeOne(window))
        return;
    disconnect(window, &QObject::destroyed, this, &MDIForm1::releasePicture);
    if (m_pictureHolders.isEmpty())
        m_pictureMain->show();
}

void MDIForm1::setModuleEnabled(int index, bool enabled)
{
    const bool available = enabled && ModuleWindows::has(index);
    m_moduleActions[index]->setEnabled(available);
    m_mainButtons[index]->setEnabled(available);
}

void MDIForm1::enableByLevel()
{
    const ModuleAccess access =
        AccessForLevel(UserLevel, SystemRs().isYes("CostCenter"), SystemRs().isYes("Receivable"));
    m_systemMenu->menuAction()->setEnabled(access.systemMenu);
    m_moduleMenu->menuAction()->setEnabled(true);
    for (int i = 0; i < 7; ++i)
        setModuleEnabled(i, access.module[i]);
    m_loginPanel->hide();
    m_pictureMain->show();
}

void MDIForm1::applySystemOptions()
{
    const bool costCenter = SystemRs().isYes("CostCenter");
    const bool receivable = SystemRs().isYes("Receivable");
    const ModuleAccess access = AccessForLevel(UserLevel, costCenter, receivable);
    for (int i : {1, 6}) {
        m_moduleActions[i]->setEnabled(access.module[i] && ModuleWindows::has(i));
        m_mainButtons[i]->setEnabled(access.module[i] && ModuleWindows::has(i));
    }
    m_mainButtons[1]->setVisible(costCenter);
    m_mainButtons[6]->setVisible(receivable);
    LayoutMainWindow();
}

void MDIForm1::RunModule(int index)
{
    auto decision =
        decideModuleLaunch(index, UserLevel, SystemRs().isYes("CostCenter"), SystemRs().isYes("Receivable"));
    if (!decision) {
        MsgBox(decision.error().message(), vbCritical);
        return;
    }
    const LaunchDecision& d = decision.value();
    switch (d.action) {
    case LaunchDecision::AskExit:
        if (MsgBox(d.text, vbYesNo + vbQuestion, d.title) == vbYes)
            exitProgram();
        else if (m_pictureMain->isVisible())
            m_pictureMain->setFocus();
        return;
    case LaunchDecision::Refuse:
        MsgBox(d.text, vbExclamation, d.title);
        return;
    case LaunchDecision::AccountNotSet:
        MsgBox(d.text, vbInformation, d.title);
        return;
    case LaunchDecision::OpenGeneralConfigure:
        // The main screen stays while the message shows; the window that opens hides it.
        MsgBox(d.text, vbInformation, d.title);
        if (!m_modules[0])
            FollowBooks();
        openModuleWindow(0);
        if (QWidget* general = moduleWindow(0)) {
            if (auto* tabs = general->findChild<QTabWidget*>("SSTab1"))
                tabs->setCurrentIndex(ConfigureTab);
        }
        return;
    case LaunchDecision::OpenModule: {
        const bool opening = !m_modules[index];
        // A window opened now shows the books as they are, in the year they are in.
        if (opening)
            FollowBooks();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        openModuleWindow(index);
        // A window opened now starts with the keys on its tab control; one called back gets them
        // where they were (ModuleWindow).
        if (opening && (index == 2 || index == 3 || index == 6)) {
            if (QWidget* window = moduleWindow(index)) {
                if (auto* tabs = window->findChild<QTabWidget*>("SSTab1"))
                    tabs->setFocus();
            }
        }
        QApplication::restoreOverrideCursor();
        return;
    }
    case LaunchDecision::Nothing:
        return;
    }
}

QWidget* MDIForm1::moduleWindow(int index) const
{
    if (index < 0 || index > 6 || !m_modules[index])
        return nullptr;
    return m_modules[index]->widget();
}

namespace {

// Ctrl+F4 closes a module window on every desktop (through its own close, so unsaved work is asked
// about first). The subwindow's close key otherwise follows the desktop's convention, which on
// some is Ctrl+W: the menu's key for the file explorer.
void closeOnCtrlF4(QMdiSubWindow* sub)
{
    const QList<QKeySequence> desktopClose = QKeySequence::keyBindings(QKeySequence::Close);
    if (!sub->systemMenu() || desktopClose.isEmpty())
        return;
    for (QAction* action : sub->systemMenu()->actions()) {
        if (action->shortcuts() == desktopClose)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
}

} // namespace

void MDIForm1::openModuleWindow(int index)
{
    if (m_modules[index]) {
        hidePictureWhile(m_modules[index]);
        m_mdiArea->setActiveSubWindow(m_modules[index]);
        m_modules[index]->raise();
        return;
    }
    // A window whose load failed or was refused leaves the main screen as it was.
    QWidget* window = ModuleWindows::create(index);
    if (!window)
        return;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    closeOnCtrlF4(sub);
    m_modules[index] = sub;
    // Restored, the window shows its tabs whole; only one made smaller scrolls them.
    sub->resize(sub->size().expandedTo(sub->sizeHint()));
    sub->showMaximized();
    hidePictureWhile(sub);
}

void MDIForm1::exitProgram()
{
    close();
}

// The window in front is asked first; the first window that refuses to close stops the round,
// and the windows after it are left as they are.
bool MDIForm1::closeOtherWindows()
{
    const QList<QMdiSubWindow*> subs = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto sub = subs.rbegin(); sub != subs.rend(); ++sub) {
        if (!(*sub)->close())
            return false;
    }
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget>& w : windows) {
        if (w && w != this && w->isVisible() && !w->close())
            return false;
    }
    return true;
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    if (!closeOtherWindows()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool MDIForm1::administratorOnly(const QString& command)
{
    if (UserLevel == 0)
        return true;
    MsgBox(LoadResString(660) + CrChar + QString(command).remove('&') + ".", vbExclamation,
           LoadResString(659));
    return false;
}

void MDIForm1::showChurchInfo()
{
    if (!administratorOnly(LoadResString(640)))
        return;
    ChurchInfoForm* form = showOnce(churchInfo, this);
    hidePictureWhile(form);
    form->focusFirstBox();
}

void MDIForm1::showUsers()
{
    if (!administratorOnly(LoadResString(643)))
        return;
    setHelpContext(showOnce(usersForm, this), 1010);
}

void MDIForm1::showAbout()
{
    showOnce(aboutForm, this);
}

void MDIForm1::showQuickKeys()
{
    showOnce(quickKeys, this);
}

void MDIForm1::runExplorer()
{
    // "Open File Manager" opens the data folder in the desktop's file manager.
    if (!Launcher::openWithDesktop(DataLocation))
        MsgBox(QString("The file manager could not be started for %1.").arg(DataLocation), vbExclamation);
}
