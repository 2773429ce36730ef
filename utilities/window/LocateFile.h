#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The file locator: a small modal picker with a drive list (the mounted volumes), a folder list,
// the list of the folder's files that match a pattern and a box with the path chosen so far, in
// which a path can also be typed (a name without a folder is in the folder shown). OK and Enter
// in the box hand that path to the caller, Cancel, Esc and the frame's close an empty text. It
// checks neither that a file was chosen nor that it exists.
class LocateFile : public QDialog {
    Q_OBJECT

public:
    explicit LocateFile(QWidget* parent = nullptr, const QString& folder = {});

    // The window whose box named "Text1" receives the result when the locator closes; none when
    // the caller reads `chosenPath` itself.
    void OpenForm(QWidget* ReturnForm);
    // The pattern of the file list ("*.mdb" at the start).
    void setPattern(const QString& pattern);
    // What OK gave (empty after Cancel, Esc or the frame's close, and before the locator closed).
    QString chosenPath() const { return m_result; }
    // The folder the lists show.
    QString folder() const { return m_folder; }

    void done(int result) override;

private:
    void createControls();
    void connectSignals();
    bool keyPressed(QWidget* target, class QKeyEvent* key);
    void changeDrive();
    void changeFolder(const QString& folder);
    void openFolderItem(QListWidgetItem* item);
    void showFolderFiles(QListWidgetItem* item);
    void fillFolders();
    void fillFiles();
    void fileClicked(QListWidgetItem* item);
    // The path of the box, a typed name completed by the folder shown.
    QString chosenText() const;

    QLineEdit* m_path = nullptr;
    QListWidget* m_files = nullptr;
    int m_fileListFloor = 0; // the file list's narrowest width
    QComboBox* m_drives = nullptr;
    QListWidget* m_folders = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPointer<QWidget> m_returnForm;
    QString m_folder;
    // The folder whose files the file list shows: the open folder, or a folder of the list that
    // was clicked once.
    QString m_fileFolder;
    QString m_pattern = QStringLiteral("*.mdb");
    QString m_result;
};

// The plain use of the locator: shows it modally over `owner` at `folder` (the process's current
// folder when empty) with the file list's `pattern` and the window's `caption`, and returns what
// OK gave: a file's path, a folder's path when the folder was changed after the last file was
// clicked, or empty (nothing chosen, Cancel, Esc, the frame's close). F1 in it opens the help at
// `helpContext`, the page of the command it serves; without one, the page of its owner.
QString locateFile(QWidget* owner, const QString& pattern = QStringLiteral("*.mdb"),
                   const QString& caption = QStringLiteral("File"), const QString& folder = {},
                   int helpContext = 0);
