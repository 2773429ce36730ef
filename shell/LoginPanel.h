#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The login panel of the main window: a name and a password checked against the registered
// users or the master login; Enter on the last box typed (the password, or the confirmation of
// a new one) logs in. A user without a password sets one at the first login; a registered user
// may change it with the New Password button, which takes the password typed as the check. A
// new password is typed twice, masked both times, and stored only when both agree. A successful
// login sets `UserLevel` and `UserPermission` and emits loggedIn(). Esc or Cancel ends the
// program.
class LoginPanel : public QWidget {
    Q_OBJECT

public:
    explicit LoginPanel(QWidget* parent);

    QLineEdit* Text1() const { return m_text1; }
    QLineEdit* Text2() const { return m_text2; }
    // The second box a new password is typed into; shown only while a new password is asked.
    QLineEdit* txtConfirm() const { return m_confirm; }
    bool newPasswordMode() const { return m_newPasswordMode; }

    // The OK command.
    void accept();
    // Widens the captions that the desktop's font does not fit; call once they are localised.
    void fitCaptions();

signals:
    void loggedIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void nameBoxEntered();
    void nameEntered();
    void passwordBoxEntered();
    void passwordEntered();
    void confirmationEntered();
    void showConfirmation(bool shown);
    bool ValidateLogin();
    void startNewPassword();
    void enterNewPasswordMode(const QString& owner);
    void leaveNewPasswordMode();
    void showAccepted();
    void finishLogin(int level, int write);
    void message(int number, int icon = 0x30, const QString& prefix = QString());
    void notRegistered();

    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QLabel* m_lblPassword = nullptr;
    QLabel* m_lblConfirm = nullptr;
    QLineEdit* m_confirm = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_newPasswordButton = nullptr;
    QLabel* m_image1 = nullptr;
    QLabel* m_image2 = nullptr;
    bool m_newPasswordMode = false;
    // The name whose password a new password replaces: the user who has just passed the check,
    // or who has none yet. Empty outside new-password mode.
    QString m_passwordOwner;
};
