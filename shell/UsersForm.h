#pragma once

#include "shell/KeptStatusText.h"
#include "shell/UsersTable.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolBar;

// The registered-users dialog: browse the users, add, edit and delete them. It keeps names,
// access levels and permissions; passwords are the users' own business at their login. Below,
// in browse mode, the master login's password is changed or the master login switched off.
class UsersForm : public QDialog {
    Q_OBJECT

public:
    explicit UsersForm(QWidget* parent = nullptr);

    int RecordMode() const { return m_recordMode; }
    // The user shown, or null.
    const UserRow* current() const;

    void AddUser();
    void EditUser();
    void DeleteUser();
    void acceptChanges();
    void cancelChanges();
    // The master login: the password typed in `txtMaster` becomes its password (and switches it
    // on), or it is switched off.
    void setMasterPassword();
    void switchOffMasterLogin();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();
    void reload(qint64 selectId);
    void showCurrent();
    void UserEditMode();
    void UserBrowseMode();
    void NavigateRecords(int key, Qt::KeyboardModifiers modifiers);
    bool handleKey(QWidget* target, QKeyEvent* key);
    void openLevelList();
    void chooseLevel(int position);
    void typeLevel(const QString& typed);
    bool mayChange();
    void showMasterLogin();
    void placeMasterButtons();
    void placeInTabOrder();
    void tabToBoxes(bool editing);
    // The user as the boxes show it, in the values the table stores.
    EditedRow::Fields shownFields() const;

    QToolBar* m_toolbar = nullptr;
    QWidget* m_data1 = nullptr;
    QLabel* m_data1Caption = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_level = nullptr;
    QComboBox* m_combo1 = nullptr;
    QListWidget* m_list1 = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLineEdit* m_hideCursor = nullptr;
    QWidget* m_masterFrame = nullptr;
    QLineEdit* m_master = nullptr;
    QLabel* m_masterState = nullptr;

    QVector<UserRow> m_rows;
    int m_current = -1;
    int m_recordMode = 0;
    // The user Edit opened, as read and as the boxes showed it (EditedRow).
    EditedRow::Opened m_opened;
    bool m_listArrow = false;
    bool m_typingLevel = false;
    KeptStatusText m_statusText;
};
