/*
 * A modal dialog that pages through the registered users one at a time, edits or adds a user's
 * name, level and write permission, deletes users and sets or switches off the master login.
 * m_rows caches UsersTable::all and m_current indexes it; showCurrent copies the current row into
 * the boxes. m_recordMode is 0 while browsing, 1 while editing and 2 while adding; UserEditMode
 * and UserBrowseMode switch what is shown and focusable. Keys go through a key preview to
 * handleKey, focus changes through eventFilter, and the flags m_listArrow and m_typingLevel
 * coordinate the level list's signals with the level box's focus. Editing keeps the row as read
 * and as shown in m_opened, so acceptChanges writes only what changed.
 */
#include "shell/UsersForm.h"
#include "shell/DialogControls.h"

#include "platform/BoxCaption.h"
#include "platform/Help.h"
#include "platform/KeyedToolbar.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/Twips.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/AccessLevels.h"
#include "shell/MDIForm1.h"
#include "shell/ShellMessages.h"
#include "shell/ToolbarIcons.h"
#include "startup/CommonRoutines.h"
#include "startup/KeyPreview.h"

#include <QFocusEvent>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

QString title()
{
    // The same string number as the dialog's Tag, used as the caption of the dialog's message
    // boxes.
    return LoadResString(718);
}

void teal(QWidget* w)
{
    // Only the given widget's palette changes: white text on a teal base.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Base, QColor(0x00, 0x80, 0x80));
    w->setPalette(p);
}

} // namespace

UsersForm::UsersForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("UsersForm");
    setProperty("Tag", "718");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                   | Qt::WindowTitleHint);
    // Controls are created before the signals are connected, since connectSignals finds the arrow
    // and master buttons by object name.
    createControls();
    connectSignals();
    LocalizeForm(this);
    // Placed after LocalizeForm, so the buttons are measured with the captions they hold at that
    // point.
    placeMasterButtons();
    // The permission entries are added before reload, because showCurrent sets the combo's index
    // from the row's write value.
    m_combo1->addItems({LoadResString(773), LoadResString(774)});
    m_combo1->setCurrentIndex(0);
    // Id 0 selects the first row unless a row has id 0.
    reload(0);
    showMasterLogin();
    setFixedSize(twipsToPixels(5115), twipsToPixels(4200));
    CenterForm(this);
    // Browse mode comes last: it sets the record mode to 0 and parks the focus on the hidden box.
    UserBrowseMode();
}

void UsersForm::createControls()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("Toolbar1");
    const std::pair<const char*, int> buttons[5] = {
        {"A", 231}, {"D", 293}, {"E", 232}, {"H", 234}, {"X", 233}};
    for (const auto& [key, number] : buttons) {
        QAction* action = m_toolbar->addAction(toolbarIcon(key), key);
        // The action's object name is the key the toolbar dispatch in connectSignals compares.
        action->setObjectName(key);
        action->setProperty("Tag", QString::number(number));
    }
    m_toolbar->setIconSize(QSize(16, 16));
    placeTwips(m_toolbar, 2160, 0, 2430, 450);

    m_data1 = new QWidget(this);
    m_data1->setObjectName("Data1");
    auto* nav = new QHBoxLayout(m_data1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    const std::pair<const char*, const char*> arrows[4] = {
        {"First", "|<"}, {"Previous", "<"}, {"Next", ">"}, {"Last", ">|"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(m_data1);
        b->setObjectName(QString("Data1.%1").arg(arrows[i].first));
        b->setText(arrows[i].second);
        // The caption label goes in before the third arrow, giving the order first, previous,
        // caption, next, last, with the caption taking the spare width.
        if (i == 2) {
            m_data1Caption = new QLabel(m_data1);
            m_data1Caption->setObjectName("Data1.Caption");
            m_data1Caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            nav->addWidget(m_data1Caption, 1);
        }
        nav->addWidget(b);
    }
    placeTwips(m_data1, 1440, 600, 3495, 300);

    auto* label1 = new QLabel(this);
    label1->setObjectName("Label1");
    label1->setProperty("Tag", "126");
    placeTwips(label1, 420, 960, 960, 285);
    m_name = new QLineEdit(this);
    m_name->setObjectName("Text(0)");
    m_name->setMaxLength(30);
    placeTwips(m_name, 1440, 900, 3495, 285);

    auto* label2 = new QLabel(this);
    label2->setObjectName("Label2");
    label2->setProperty("Tag", "772");
    placeTwips(label2, 60, 1260, 1320, 285);
    m_combo1 = new PickerCombo(this);
    m_combo1->setObjectName("Combo1");
    placeTwips(m_combo1, 1440, 1220, 3495, 315);

    auto* label3 = new QLabel(this);
    label3->setObjectName("Label3");
    label3->setProperty("Tag", "719");
    placeTwips(label3, 60, 1620, 1320, 285);
    m_level = new QLineEdit(this);
    m_level->setObjectName("Text(1)");
    placeTwips(m_level, 1440, 1560, 3495, 285);
    // Each label names its box, also in the words that refuse a field another copy changed.
    label1->setBuddy(m_name);
    label2->setBuddy(m_combo1);
    label3->setBuddy(m_level);

    m_list1 = new QListWidget(this);
    m_list1->setObjectName("List1");
    placeTwips(m_list1, 1440, 1870, 3495, 1425);
    // The level list stays hidden until the level box takes the focus in edit mode.
    m_list1->hide();

    m_acceptButton = taggedButton(this, "AcceptButton", "108", 420, 1980, 795, 375);
    m_cancelButton = taggedButton(this, "CancelButton", "109", 420, 2460, 795, 375);

    m_hideCursor = new QLineEdit(this);
    m_hideCursor->setObjectName("HideCursor");
    // The box sits left of the dialog's edge, out of sight, so it can hold the focus while
    // browsing.
    placeTwips(m_hideCursor, -200, 420, 180, 285);

    for (QWidget* w :
         {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_level), static_cast<QWidget*>(m_combo1)})
        teal(w);

    m_masterFrame = new QWidget(this);
    m_masterFrame->setObjectName("MasterFrame");
    placeTwips(m_masterFrame, 0, 3360, 5115, 780);
    auto* masterLabel = new QLabel("Master Login", m_masterFrame);
    masterLabel->setObjectName("lblMaster");
    placeTwips(masterLabel, 60, 60, 1320, 285);
    m_master = new QLineEdit(m_masterFrame);
    m_master->setObjectName("txtMaster");
    m_master->setEchoMode(QLineEdit::Password);
    m_master->setMaxLength(30);
    placeTwips(m_master, 1440, 30, 1455, 285);
    auto* set = new QPushButton("&Set", m_masterFrame);
    set->setObjectName("MasterSetButton");
    placeTwips(set, 2955, 0, 720, 345);
    auto* off = new QPushButton("Switch O&ff", m_masterFrame);
    off->setObjectName("MasterOffButton");
    placeTwips(off, 3735, 0, 975, 345);
    // Neither button becomes the default on focus; Enter in the password box is handled by
    // handleKey instead.
    set->setAutoDefault(false);
    off->setAutoDefault(false);
    m_masterState = new QLabel(m_masterFrame);
    m_masterState->setObjectName("lblMasterState");
    placeTwips(m_masterState, 1440, 405, 3585, 285);
}

// The master login's buttons take the width their captions need in the desktop's font, one
// after the other beside the password box.
void UsersForm::placeMasterButtons()
{
    // Each button gets at least its twips width, widened to its caption if that is wider, and
    // starts 5 pixels after the control before it.
    int left = m_master->geometry().right() + 5;
    for (const char* name : {"MasterSetButton", "MasterOffButton"}) {
        auto* button = m_masterFrame->findChild<QPushButton*>(name);
        button->setGeometry(left, button->y(), qMax(button->width(), captionWidth(button)), button->height());
        left = button->geometry().right() + 5;
    }
}

void UsersForm::connectSignals()
{
    // Dispatch is by the action's object name as set in createControls; any other key does
    // nothing.
    connect(m_toolbar, &QToolBar::actionTriggered, this, [this](QAction* action) {
        const QString key = action->objectName();
        if (key == "A")
            AddUser();
        else if (key == "D")
            DeleteUser();
        else if (key == "E")
            EditUser();
        else if (key == "H")
            ShowHelp(1010);
        else if (key == "X")
            close();
    });
    // The target index is clamped to the rows: with 3 rows, Next at index 2 asks for 3 and stays
    // at 2. With no rows nothing happens.
    auto move = [this](int to) {
        if (m_rows.isEmpty())
            return;
        m_current = qBound(0, to, int(m_rows.size()) - 1);
        showCurrent();
    };
    connect(m_data1->findChild<QToolButton*>("Data1.First"), &QToolButton::clicked, this,
            [move] { move(0); });
    connect(m_data1->findChild<QToolButton*>("Data1.Previous"), &QToolButton::clicked, this,
            [this, move] { move(m_current - 1); });
    connect(m_data1->findChild<QToolButton*>("Data1.Next"), &QToolButton::clicked, this,
            [this, move] { move(m_current + 1); });
    connect(m_data1->findChild<QToolButton*>("Data1.Last"), &QToolButton::clicked, this,
            [this, move] { move(int(m_rows.size()) - 1); });
    connect(m_masterFrame->findChild<QPushButton*>("MasterSetButton"), &QPushButton::clicked, this,
            &UsersForm::setMasterPassword);
    connect(m_masterFrame->findChild<QPushButton*>("MasterOffButton"), &QPushButton::clicked, this,
            &UsersForm::switchOffMasterLogin);
    connect(m_acceptButton, &QPushButton::clicked, this, &UsersForm::acceptChanges);
    connect(m_cancelButton, &QPushButton::clicked, this, &UsersForm::cancelChanges);
    // An arrow key sets m_listArrow, so the row change it causes only moves the highlight; the
    // level is written by Enter, Page Down, a double click or a click.
    connect(m_list1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_listArrow) {
            m_listArrow = false;
            return;
        }
        chooseLevel(row);
    });
    connect(m_list1, &QListWidget::itemDoubleClicked, this, [this] {
        chooseLevel(m_list1->currentRow());
        m_acceptButton->setFocus();
    });
    // textEdited fires only for the user's edits, so setting the upper-case text does not fire it
    // again; the caret is put back where it was.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int position = m_name->cursorPosition();
        m_name->setText(text.toUpper());
        m_name->setCursorPosition(position);
    });
    for (QWidget* w :
         {static_cast<QWidget*>(m_list1), static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_level)})
        w->installEventFilter(this);
    // The handler's return value tells the preview whether the key is consumed.
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return handleKey(target, key); });
    placeInTabOrder();
}

// Browse mode is keyed as well as clicked: Tab from the hidden box reaches the toolbar's
// commands, the arrows of the user list and the master login, and Enter or Space presses the
// button reached. The user's boxes take the focus by Tab in edit mode only, name, permission,
// level, OK, Cancel (`UserEditMode`).
void UsersForm::placeInTabOrder()
{
    // The toolbar's buttons are made reachable by Tab before their widgets are put in the chain.
    KeyedToolbar::reachByTab(m_toolbar);
    QList<QWidget*> order = {m_hideCursor};
    for (QAction* action : m_toolbar->actions())
        order << m_toolbar->widgetForAction(action);
    for (const char* arrow : {"Data1.First", "Data1.Previous", "Data1.Next", "Data1.Last"})
        order << m_data1->findChild<QToolButton*>(arrow);
    order << m_master << m_masterFrame->findChild<QPushButton*>("MasterSetButton")
          << m_masterFrame->findChild<QPushButton*>("MasterOffButton") << m_name << m_combo1 << m_level
          << m_acceptButton << m_cancelButton;
    // Each widget is chained after the one before it, starting from the hidden box.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool UsersForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list1 && event->type() == QEvent::FocusOut)
        m_list1->hide();
    if ((watched == m_name || watched == m_level) && event->type() == QEvent::FocusIn) {
        // In browse mode the focus is sent back to the hidden box, so the user's boxes can't be
        // entered.
        if (m_recordMode == 0)
            m_hideCursor->setFocus();
        else if (watched == m_level && m_typingLevel)
            m_typingLevel = false;
        else if (watched == m_level && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            openLevelList();
    }
    return QDialog::eventFilter(watched, event);
}

const UserRow* UsersForm::current() const
{
    // With no rows m_current is -1, so this gives null; callers check it before using a row.
    return m_current >= 0 && m_current < m_rows.size() ? &m_rows[m_current] : nullptr;
}

void UsersForm::reload(qint64 selectId)
{
    auto rows = UsersTable::all();
    // On a read error the cached rows and index are left as they were.
    if (!rows) {
        MsgBox(rows.error().message(), vbOKOnly);
        return;
    }
    m_rows = rows.value();
    // The first row is the default; a row whose id matches selectId replaces it.
    m_current = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == selectId)
            m_current = i;
    }
    showCurrent();
}

void UsersForm::showCurrent()
{
    const UserRow* user = current();
    m_data1Caption->setText(user ? user->name : QString());
    m_name->setText(user ? user->name : QString());
    m_level->setText(user ? QString::number(user->level) : QString());
    // With no row the combo keeps the permission it showed.
    if (user)
        m_combo1->setCurrentIndex(user->write);
}

bool UsersForm::mayChange()
{
    // The rights are checked afresh on every change command, not once when the dialog opens.
    if (auto allowed = WriteAccess::requireAdministrator(LoadResString(ShellText::RegisteredUsers));
        !allowed) {
        MsgBox(allowed.error().message(), vbExclamation, title());
        return false;
    }
    return true;
}

void UsersForm::showMasterLogin()
{
    auto master = UsersTable::masterLogin();
    // A read error is shown in the state line itself instead of in a message box.
    if (!master)
        m_masterState->setText(master.error().message());
    else
        m_masterState->setText(master.value().name + (master.value().on ? " is on." : " is switched off."));
}

void UsersForm::setMasterPassword()
{
    if (!mayChange())
        return;
    if (auto stored = UsersTable::setMasterPassword(m_master->text()); !stored) {
        MsgBox(stored.error().message(), vbExclamation, title());
        m_master->setFocus();
        return;
    }
    // The password box is cleared only after a successful store; on a refusal its text is kept and
    // it gets the focus back.
    m_master->clear();
    showMasterLogin();
}

void UsersForm::switchOffMasterLogin()
{
    if (!mayChange())
        return;
    if (auto stored = UsersTable::switchOffMasterLogin(); !stored) {
        MsgBox(stored.error().message(), vbExclamation, title());
        return;
    }
    m_master->clear();
    showMasterLogin();
}

void UsersForm::AddUser()
{
    if (!mayChange())
        return;
    // Mode 2 makes acceptChanges add a row instead of updating the current one.
    m_recordMode = 2;
    m_name->clear();
    m_level->clear();
    m_data1Caption->clear();
    m_combo1->setCurrentIndex(0);
    UserEditMode();
}

// Edit starts from the user as the table holds it now: the row is read again and shown, and kept
// as read and as shown (EditedRow), so that OK writes only what was changed in the boxes.
void UsersForm::EditUser()
{
    if (m_rows.isEmpty()) {
        MsgBox(LoadResString(722), vbInformation, title());
        return;
    }
    if (!mayChange())
        return;
    auto fresh = UsersTable::read(current()->id);
    // A failed read and a row that no longer exists are both refused; an engine error is shown as
    // critical, any other refusal as a warning.
    if (!fresh || !fresh.value()) {
        const Error refused = fresh ? EditedRow::deletedMeanwhile(current()->name) : fresh.error();
        MsgBox(refused.message(), refused.kind == ErrorKind::Engine ? vbCritical : vbExclamation, title());
        // Reloading by the id keeps the same user selected if the row is still there, and falls
        // back to the first row if it was deleted.
        reload(current()->id);
        return;
    }
    m_rows[m_current] = *fresh.value();
    showCurrent();
    // The shown fields are taken right after showCurrent, so they record the row as the boxes show
    // it.
    m_opened = {UsersTable::userFields(*fresh.value()), shownFields(),
                BoxCaption::labels({{"Name", m_name}, {"Write", m_combo1}, {"Level", m_level}})};
    m_recordMode = 1;
    UserEditMode();
}

EditedRow::Fields UsersForm::shownFields() const
{
    // A level that is not a number reads as 0 here; acceptChanges does its own parsing for what is
    // written.
    return UsersTable::userFields(m_name->text(), m_level->text().trimmed().toInt(),
                                  m_combo1->currentIndex() == 1 ? 1 : 0);
}

// The user's boxes are passed over by Tab and Shift+Tab while browsing.
void UsersForm::tabToBoxes(bool editing)
{
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_combo1),
                       static_cast<QWidget*>(m_level)})
        w->setFocusPolicy(editing ? Qt::StrongFocus : Qt::NoFocus);
}

void UsersForm::UserEditMode()
{
    // While editing the toolbar and master login are hidden and the arrows disabled, so the
    // current row can't change under the edit.
    tabToBoxes(true);
    m_toolbar->hide();
    m_masterFrame->hide();
    m_data1->setEnabled(false);
    m_acceptButton->show();
    m_cancelButton->show();
    m_name->setFocus();
}

void UsersForm::UserBrowseMode()
{
    tabToBoxes(false);
    m_toolbar->show();
    m_masterFrame->show();
    m_acceptButton->hide();
    m_cancelButton->hide();
    m_list1->hide();
    // The list is hidden and the mode reset before the focus goes back to the hidden box.
    m_recordMode = 0;
    m_data1->setEnabled(true);
    m_hideCursor->setFocus();
}

void UsersForm::acceptChanges()
{
    // OK outside edit or add mode does nothing, for Page Down or Enter reaching it while browsing.
    if (m_recordMode == 0)
        return;
    // The name is tested as it stands, without trimming.
    if (m_name->text().isEmpty() || m_level->text().isEmpty()) {
        MsgBox(LoadResString(720), vbInformation, title());
        return;
    }
    // The level box can also be filled by pasting, so its text is checked here, not only by
    // the level list: a level outside the table is refused, never read as 0 (administrator).
    const Result<int> parsed = UsersTable::parseLevel(m_level->text());
    if (!parsed) {
        MsgBox(parsed.error().message(), vbInformation, title());
        // The refused level comes back selected in its box, without opening the level list: the
        // flag holds until the box's focus arrives, which waits for the dialog to be active.
        if (!m_level->hasFocus()) {
            m_typingLevel = true;
            m_level->setFocus();
        }
        m_level->selectAll();
        return;
    }
    const int level = parsed.value();
    // The permission is the position of the shown entry: 0 read and write, 1 read only.
    const int write = m_combo1->currentIndex() == 1 ? 1 : 0;
    qint64 id = 0;
    Result<void> saved;
    if (m_recordMode == 2) {
        // A new row's id is kept so that reload selects it.
        auto added = UsersTable::add(m_name->text(), level, write);
        if (added)
            id = added.value();
        else
            saved = added.error();
    } else {
        id = current()->id;
        // The update weighs the fields wanted against m_opened, so it can refuse a field another
        // copy changed meanwhile.
        saved = UsersTable::update(id, m_opened, UsersTable::userFields(m_name->text(), level, write));
    }
    if (!saved) {
        MsgBox(saved.error().message(), saved.error().kind == ErrorKind::Engine ? vbCritical : vbExclamation,
               title());
        UserBrowseMode();
        // m_current is not moved by adding, so after a refused add the row shown before it is
        // selected again.
        reload(current() ? current()->id : 0);
        return;
    }
    UserBrowseMode();
    reload(id);
}

void UsersForm::cancelChanges()
{
    // The mode is read before UserBrowseMode resets it to 0.
    const bool adding = m_recordMode == 2;
    UserBrowseMode();
    // A cancelled add returns to the first row; a cancelled edit keeps its row, and showCurrent
    // refills the boxes from the cache, dropping what was typed.
    if (adding && !m_rows.isEmpty())
        m_current = 0;
    showCurrent();
}

void UsersForm::DeleteUser()
{
    const UserRow* user = current();
    if (!user) {
        MsgBox(LoadResString(721), vbInformation, title());
        return;
    }
    if (!mayChange())
        return;
    // No is the default answer, so Enter alone does not delete.
    if (MsgBox(LoadResString(293) + " " + user->name + "?", vbQuestion + vbYesNo + vbDefaultButton2, title())
        != vbYes)
        return;
    // The position is kept because reload(0) moves to the first row.
    const int position = m_current;
    if (auto removed = UsersTable::remove(user->id); !removed) {
        MsgBox(removed.error().message(),
               removed.error().kind == ErrorKind::Engine ? vbCritical : vbExclamation, title());
        return;
    }
    reload(0);
    // The old position is clamped to the rows left: deleting the last of 3 users at index 2 leaves
    // 2 rows and selects index 1.
    m_current = m_rows.isEmpty() ? -1 : qMin(position, int(m_rows.size()) - 1);
    showCurrent();
}

void UsersForm::NavigateRecords(int key, Qt::KeyboardModifiers modifiers)
{
    // Only Ctrl alone with Left or Right moves; any other modifier set, or no rows, leaves the row
    // as it is.
    if (modifiers != Qt::ControlModifier || m_rows.isEmpty())
        return;
    if (key == Qt::Key_Left && m_current > 0)
        --m_current;
    else if (key == Qt::Key_Right && m_current < m_rows.size() - 1)
        ++m_current;
    else
        return;
    showCurrent();
}

void UsersForm::openLevelList()
{
    // The flag is cleared so that the setCurrentRow below writes its level like any other choice.
    m_listArrow = false;
    m_list1->clear();
    // Row i holds level i's name, so chooseLevel can write the row number as the level.
    for (int level = 0; level <= 10; ++level)
        m_list1->addItem(LoadResString(LevelNameNumber(level)));
    m_list1->show();
    m_list1->raise();
    bool ok = false;
    const int level = m_level->text().toInt(&ok);
    // A box holding no number or one outside 0 to 10, for example "abc" or "12", starts the list
    // at row 1.
    m_list1->setCurrentRow(ok && level >= 0 && level <= 10 ? level : 1);
    chooseLevel(m_list1->currentRow());
    m_list1->setFocus();
}

// A character typed while the list is open closes the list and starts the level box's text, so
// a level is also typed as its number ("0" to "10"); the box keeps the focus without opening the
// list again, and the OK command checks what was typed.
void UsersForm::typeLevel(const QString& typed)
{
    // The flag is set only while setFocus runs, so a focus arrival delivered during it does not
    // reopen the list.
    m_typingLevel = true;
    m_level->setFocus();
    m_typingLevel = false;
    m_list1->hide();
    // The typed character replaces the box's text rather than being added to it.
    m_level->setText(typed.toUpper());
}

void UsersForm::chooseLevel(int position)
{
    // A row of -1, as when the list is cleared, leaves the box unchanged.
    if (position >= 0)
        m_level->setText(QString::number(position));
}

bool UsersForm::handleKey(QWidget* target, QKeyEvent* key)
{
    const int code = key->key();
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    // Escape reaching this handler closes the dialog, in edit mode too, writing nothing.
    if (code == Qt::Key_Escape) {
        close();
        return true;
    }
    if (target == m_hideCursor) {
        if (code == Qt::Key_Tab || code == Qt::Key_Backtab)
            return false;
        // Every other key on the hidden box is consumed, so only Ctrl with Left or Right does
        // anything there.
        NavigateRecords(code, key->modifiers());
        return true;
    }
    if (target == m_list1) {
        const int row = m_list1->currentRow();
        // Tab leaves the list with the level it has chosen, on to OK; Shift+Tab goes back past
        // the level box, which would open the list again.
        if (code == Qt::Key_Tab || code == Qt::Key_Backtab) {
            QWidget* next = code == Qt::Key_Tab ? static_cast<QWidget*>(m_acceptButton) : m_combo1;
            next->setFocus(code == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        if (code == Qt::Key_Up || code == Qt::Key_Down) {
            // Only an arrow that moves the highlight sets the flag: one at the end of the list
            // changes nothing, and a flag left set would swallow the next choice.
            const int to = code == Qt::Key_Up ? row - 1 : row + 1;
            m_listArrow = to >= 0 && to < m_list1->count();
            return false;
        }
        if (enter || code == Qt::Key_PageDown) {
            chooseLevel(row);
            m_list1->hide();
            m_acceptButton->setFocus();
            if (code == Qt::Key_PageDown)
                acceptChanges();
            return true;
        }
        if (!key->text().isEmpty()) {
            typeLevel(key->text());
            return true;
        }
        // Keys that would move the highlight by pages or to an end would also choose the level
        // they land on; the arrows are the list's only movement.
        return code == Qt::Key_PageUp || code == Qt::Key_Home || code == Qt::Key_End;
    }
    if (target == m_master && enter) {
        setMasterPassword();
        return true;
    }
    if (target == m_acceptButton && enter) {
        acceptChanges();
        return true;
    }
    if (target == m_cancelButton && enter) {
        cancelChanges();
        return true;
    }
    if (target == m_name || target == m_level) {
        // While browsing, keys that type text are swallowed so the boxes can't be changed.
        if (m_recordMode == 0)
            return !key->text().isEmpty();
        // Page Down accepts from either box.
        if (code == Qt::Key_PageDown) {
            m_acceptButton->setFocus();
            acceptChanges();
            return true;
        }
        if (code == Qt::Key_Down || enter) {
            // Down or Enter in the name moves to the level box, whose focus opens the level list;
            // in the level box it accepts.
            if (target == m_name)
                m_level->setFocus();
            else
                acceptChanges();
            return true;
        }
    }
    return false;
}

void UsersForm::closeEvent(QCloseEvent* event)
{
    // The dialog leaves the picture area as it found it: shown unless a module window is open.
    m_statusText.restore();
    QDialog::closeEvent(event);
}
