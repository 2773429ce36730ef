/*
 * The login panel takes a user name and password, checks them against UsersTable, and on success
 * stores the user's level and write permission in globals before emitting loggedIn. Keys reach
 * eventFilter first: Enter moves on or accepts, Up goes back a box, PageDown accepts and Esc ends
 * the program. A user with no stored password, or one who has passed the check and pressed the
 * change button, enters new-password mode. In that mode the confirmation box appears and accept
 * stores the new password for the owner recorded when the mode began. Entering the name box resets
 * that mode and its owner.
 */
#include "shell/LoginPanel.h"
#include "shell/DialogControls.h"

#include "platform/BoxBehaviour.h"
#include "platform/MessageBox.h"
#include "platform/ProgramExit.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "shell/UsersTable.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// A safe, closed or open: the panel's sign of a name and password not yet or already accepted.
QPixmap safePicture(bool open)
{
    // Two 32-pixel transparent pictures: the closed one shows a dial with its handle, the open one
    // a dark interior with the door swung out to the left.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(3, 3, 25, 25);
    if (open) {
        p.setBrush(QColor(64, 64, 64));
        p.drawRect(7, 7, 17, 17);
        p.setBrush(QColor(192, 192, 192));
        p.drawPolygon(QPolygon({QPoint(3, 3), QPoint(0, 6), QPoint(0, 31), QPoint(3, 28)}));
    } else {
        p.setBrush(QColor(192, 192, 192));
        p.drawEllipse(QPoint(16, 16), 6, 6);
        p.drawLine(16, 16, 20, 12);
    }
    return pixmap;
}

void colour(QLineEdit* box, const QColor& text, const QColor& base)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, base);
    box->setPalette(p);
}

// Letters typed into the boxes appear in capitals.
void upperCaseAsTyped(QLineEdit* box)
{
    // textEdited fires only for the user's own edits, so the setText here does not call back into
    // itself; the cursor is put back because setText moves it to the end.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int position = box->cursorPosition();
            box->setText(upper);
            box->setCursorPosition(position);
        }
    });
}

// These two texts are fixed English strings, not loaded through LoadResString like the other
// captions.
const QString ConfirmCaption = "Confirm";
const QString MismatchText = "The two passwords are not the same. Type the new password again.";

const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Navy(0x00, 0x00, 0x80);

} // namespace

LoginPanel::LoginPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName("PasswordPictBox");
    // An opaque panel in the button-face colour over the picture area.
    setAutoFillBackground(true);
    QPalette face = palette();
    // The face colour comes from the application palette's button colour, not from the panel's own
    // palette.
    face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(face);
    createControls();
    // A name refused comes back selected in its box, so that the name typed next replaces it.
    BoxBehaviour::applyTo(this);
}

void LoginPanel::createControls()
{
    auto* frame = new QFrame(this);
    frame->setObjectName("Frame3D1");
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The name label, name box, buttons and pictures belong to the frame; the password and
    // confirmation controls belong to the panel itself and lie over the frame's area.
    placeTwips(frame, 30, 30, 4605, 1815);

    auto* nameLabel = new QLabel(frame);
    nameLabel->setObjectName("Label(1)");
    nameLabel->setProperty("Tag", "126");
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(nameLabel, 690, 570, 735, 255);

    m_text1 = new QLineEdit(frame);
    m_text1->setObjectName("Text1");
    placeTwips(m_text1, 1560, 510, 1695, 285);

    m_lblPassword = new QLabel(this);
    m_lblPassword->setObjectName("lblPassword");
    m_lblPassword->setProperty("Tag", "620");
    m_lblPassword->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(m_lblPassword, 240, 930, 1215, 255);

    m_text2 = new QLineEdit(this);
    m_text2->setObjectName("Text2");
    m_text2->setEchoMode(QLineEdit::Password);
    placeTwips(m_text2, 1620, 930, 1695, 285);

    // Below the password box, in the room the change button leaves while a new password is
    // typed: the same password once more.
    m_lblConfirm = new QLabel(ConfirmCaption, this);
    m_lblConfirm->setObjectName("lblConfirm");
    m_lblConfirm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(m_lblConfirm, 240, 1290, 1215, 255);
    m_confirm = new QLineEdit(this);
    m_confirm->setObjectName("txtConfirm");
    m_confirm->setEchoMode(QLineEdit::Password);
    placeTwips(m_confirm, 1620, 1290, 1695, 285);
    // The confirmation row stays hidden until new-password mode shows it.
    m_lblConfirm->hide();
    m_confirm->hide();

    m_acceptButton = taggedButton(frame, "AcceptButton", "108", 3390, 390, 795, 375);

    m_cancelButton = taggedButton(frame, "CancelButton", "109", 3390, 810, 795, 375);

    m_newPasswordButton = taggedButton(frame, "NewPasswordButton", "671", 2550, 1230, 1635, 375);
    m_newPasswordButton->hide();

    m_image1 = new QLabel(frame);
    m_image1->setObjectName("Image1");
    m_image1->setPixmap(safePicture(false));
    placeTwips(m_image1, 150, 390, 480, 480);
    m_image2 = new QLabel(frame);
    m_image2->setObjectName("Image2");
    m_image2->setPixmap(safePicture(true));
    // Both pictures share one place; showAccepted swaps the closed safe for the open one.
    placeTwips(m_image2, 150, 390, 480, 480);
    m_image2->hide();
    // Keeps the password and confirmation controls stacked above the frame they overlap.
    m_text2->raise();
    m_lblPassword->raise();
    m_confirm->raise();
    m_lblConfirm->raise();

    upperCaseAsTyped(m_text1);
    upperCaseAsTyped(m_text2);
    upperCaseAsTyped(m_confirm);
    // Only these four widgets are filtered; keys for the other buttons get no preview.
    for (QWidget* w : {static_cast<QWidget*>(m_text1), static_cast<QWidget*>(m_text2),
                       static_cast<QWidget*>(m_confirm), static_cast<QWidget*>(m_acceptButton)})
        w->installEventFilter(this);
    connect(m_acceptButton, &QPushButton::clicked, this, &LoginPanel::accept);
    // Cancel ends the whole program rather than closing the panel.
    connect(m_cancelButton, &QPushButton::clicked, this, [] { EndProgram(); });
    connect(m_newPasswordButton, &QPushButton::clicked, this, &LoginPanel::startNewPassword);
}

bool LoginPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_text1)
            nameBoxEntered();
        else if (watched == m_text2)
            passwordBoxEntered();
    } else if (event->type() == QEvent::FocusOut
               && (watched == m_text1 || watched == m_text2 || watched == m_confirm)) {
        // The confirmation box has no FocusIn handling, so it is never coloured on entry, only
        // passed on when it loses focus.
        FocusHighlighter.onLostFocus(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Esc ends the program from every filtered widget except the accept button, where the key
        // falls through to the default handling.
        if (key == Qt::Key_Escape && watched != m_acceptButton) {
            EndProgram();
            return true;
        }
        if (watched == m_text1 && enter) {
            nameEntered();
            return true;
        }
        if (watched == m_confirm) {
            if (enter) {
                confirmationEntered();
                return true;
            }
            if (key == Qt::Key_Up) {
                m_text2->setFocus();
                return true;
            }
            if (key == Qt::Key_PageDown) {
                accept();
                return true;
            }
        }
        if (watched == m_text2) {
            if (enter) {
                passwordEntered();
                return true;
            }
            if (key == Qt::Key_Up) {
                m_text1->setFocus();
                return true;
            }
            if (key == Qt::Key_PageDown) {
                // PageDown with an empty password shows message 619 instead of accepting.
                if (m_text2->text().isEmpty())
                    message(619);
                else
                    accept();
                return true;
            }
        }
        if (watched == m_acceptButton && enter) {
            m_acceptButton->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LoginPanel::message(int number, int icon, const QString& prefix)
{
    // Every message carries string 620 as its title, the same string as the password caption.
    MsgBox(prefix + LoadResString(number), icon, LoadResString(620));
}

void LoginPanel::notRegistered()
{
    message(621, vbExclamation, m_text1->text());
    m_text1->setFocus();
}

void LoginPanel::nameBoxEntered()
{
    colour(m_text1, Yellow, Navy);
    // Leaving the owner empty makes any later new-password accept fail the owner check until a
    // user passes again.
    m_newPasswordMode = false;
    // A new password is only ever stored for the name that has just passed the check.
    m_passwordOwner.clear();
    m_newPasswordButton->hide();
    showConfirmation(false);
}

void LoginPanel::nameEntered()
{
    if (!m_text1->text().isEmpty())
        m_text2->setFocus();
    else
        message(281);
}

void LoginPanel::passwordBoxEntered()
{
    // The password box cannot be used before a name is given; focus goes back to the name.
    if (m_text1->text().isEmpty()) {
        MsgBox(LoadResString(281), vbInformation, "Login");
        m_text1->setFocus();
        return;
    }
    // The master name skips the lookup, so it is never offered the change button and never enters
    // new-password mode here.
    if (!UsersTable::isMasterName(m_text1->text())) {
        auto user = UsersTable::find(m_text1->text());
        // A failed lookup and a user not found are both reported as not registered.
        if (!user || !user.value()) {
            notRegistered();
            return;
        }
        // A user with no stored password must set one, so the panel switches to new-password mode
        // at once.
        if (user.value()->passwordHash.isEmpty()) {
            enterNewPasswordMode(user.value()->name);
            return;
        }
        // The change of password is offered beside the box: it takes the password typed.
        if (!m_newPasswordMode)
            m_newPasswordButton->show();
    }
    colour(m_text2, Yellow, Navy);
}

void LoginPanel::enterNewPasswordMode(const QString& owner)
{
    m_newPasswordMode = true;
    // The owner is stored in capitals, and accept compares it with the found user's name in
    // capitals.
    m_passwordOwner = owner.toUpper();
    m_lblPassword->setText(LoadResString(657));
    showConfirmation(true);
}

void LoginPanel::showConfirmation(bool shown)
{
    // The confirmation text is cleared whether the row is being shown or hidden.
    m_confirm->clear();
    m_lblConfirm->setVisible(shown);
    m_confirm->setVisible(shown);
}

void LoginPanel::fitCaptions()
{
    // The labels end where their boxes begin; a caption wider than its design width grows to
    // the left. The change button keeps its right edge too.
    const int labelRight = m_text2->x() - 4;
    int labelWidth = m_lblPassword->width();
    for (const QString& caption : {LoadResString(620), LoadResString(657), ConfirmCaption})
        labelWidth = qMax(labelWidth, m_lblPassword->fontMetrics().horizontalAdvance(caption) + 6);
    labelWidth = qMin(labelWidth, labelRight);
    for (QLabel* l : {m_lblPassword, m_lblConfirm})
        l->setGeometry(labelRight - labelWidth, l->y(), labelWidth, l->height());
    // The change button grows to its size hint leftward, keeping its right edge.
    const int buttonWidth = qMax(m_newPasswordButton->width(), m_newPasswordButton->sizeHint().width());
    const QRect b = m_newPasswordButton->geometry();
    m_newPasswordButton->setGeometry(b.right() + 1 - buttonWidth, b.y(), buttonWidth, b.height());
}

void LoginPanel::leaveNewPasswordMode()
{
    m_lblPassword->setText(LoadResString(620));
    m_newPasswordMode = false;
    m_passwordOwner.clear();
    showConfirmation(false);
}

void LoginPanel::passwordEntered()
{
    if (m_text2->text().isEmpty()) {
        message(619);
        return;
    }
    if (m_newPasswordMode) {
        m_confirm->setFocus();
        return;
    }
    // One Enter logs in: the password is the last thing typed.
    if (UsersTable::isMasterLogin(m_text1->text(), m_text2->text()) || ValidateLogin())
        accept();
}

void LoginPanel::confirmationEntered()
{
    // Only an empty confirmation is refused here; the match with the password is checked in
    // accept.
    if (m_confirm->text().isEmpty()) {
        message(619);
        return;
    }
    accept();
}

bool LoginPanel::ValidateLogin()
{
    if (UsersTable::isMasterLogin(m_text1->text(), m_text2->text())) {
        m_newPasswordMode = false;
        showAccepted();
        m_acceptButton->setFocus();
        return false; // the master login has no password to change
    }
    auto user = UsersTable::find(m_text1->text());
    if (!user || !user.value()) {
        notRegistered();
        return false;
    }
    if (!UsersTable::passwordMatches(*user.value(), m_text2->text())) {
        message(622);
        // A wrong password is cleared so that the next one is typed afresh.
        m_text2->clear();
        m_text2->setFocus();
        return false;
    }
    return true;
}

void LoginPanel::showAccepted()
{
    m_image1->hide();
    m_image2->show();
}

void LoginPanel::startNewPassword()
{
    // The password typed must pass before another one replaces it.
    if (m_text2->text().isEmpty()) {
        message(619);
        m_text2->setFocus();
        return;
    }
    // ValidateLogin is false for the master login as well as for failures, so the master name
    // never reaches new-password mode.
    if (!ValidateLogin())
        return;
    showAccepted();
    enterNewPasswordMode(m_text1->text());
    m_newPasswordButton->hide();
    // The old password is cleared so that the box takes the new one; enterNewPasswordMode has
    // already cleared the confirmation.
    m_text2->clear();
    m_text2->setFocus();
}

void LoginPanel::accept()
{
    // A new password must be non-empty and match its confirmation. The user is then looked up
    // again and must still be the recorded owner before the password is stored.
    if (m_newPasswordMode) {
        if (m_text2->text().isEmpty()) {
            message(619);
            m_text2->setFocus();
            return;
        }
        if (m_confirm->text() != m_text2->text()) {
            MsgBox(MismatchText, vbExclamation, LoadResString(620));
            m_text2->clear();
            m_confirm->clear();
            m_text2->setFocus();
            return;
        }
        auto user = UsersTable::find(m_text1->text());
        // A lookup error is shown as critical and the panel stays open; a missing or different
        // user counts as not registered.
        if (!user) {
            MsgBox(user.error().message(), vbCritical, LoadResString(620));
            return;
        }
        if (!user.value() || user.value()->name.toUpper() != m_passwordOwner) {
            notRegistered();
            return;
        }
        if (auto stored = UsersTable::setPassword(user.value()->id, m_text2->text()); !stored) {
            MsgBox(stored.error().message(), vbCritical, LoadResString(620));
            return;
        }
        // The mode is left before finishLogin, so the label caption and confirmation row are back
        // to normal when loggedIn is emitted.
        leaveNewPasswordMode();
        finishLogin(user.value()->level, user.value()->write);
        return;
    }

    // Both name and password are required; focus returns to the name box.
    if (m_text1->text().isEmpty() || m_text2->text().isEmpty()) {
        message(623);
        m_text1->setFocus();
        return;
    }
    if (UsersTable::isMasterLogin(m_text1->text(), m_text2->text())) {
        showAccepted();
        // The master login gets level 0 and write permission 0.
        finishLogin(0, 0);
        return;
    }
    auto user = UsersTable::find(m_text1->text());
    if (!user) {
        MsgBox(user.error().message(), vbCritical, LoadResString(620));
        return;
    }
    if (!user.value()) {
        notRegistered();
        return;
    }
    if (!UsersTable::passwordMatches(*user.value(), m_text2->text())) {
        message(622);
        m_text2->clear();
        m_text2->setFocus();
        return;
    }
    showAccepted();
    finishLogin(user.value()->level, user.value()->write);
}

void LoginPanel::finishLogin(int level, int write)
{
    // The globals are set, narrowed to qint16, before loggedIn is emitted, so listeners already
    // see the new user's rights.
    UserLevel = qint16(level);
    UserPermission = qint16(write);
    emit loggedIn();
}
