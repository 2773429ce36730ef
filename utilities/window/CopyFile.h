#pragma once

#include "platform/Result.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The backup window, in one of two modes. "Backup" compresses a data file (or both) into a
// ".tlv" in the data folder and copies it to a destination folder; "Restore" puts a data file
// back from a ".tlv". It deletes itself when it closes.
class CopyFile : public QDialog {
    Q_OBJECT

public:
    explicit CopyFile(QWidget* parent = nullptr);

    // Stores the mode, "Backup" or "Restore", and lays the window out for it.
    void OpenWindow(const QString& cMode);

    // The main window's backup command: the window in backup mode, shown modally.
    static void openBackup(QWidget* parent);
    // The main window's restore command: the backup file chosen in the file locator, the data
    // file it restores worked out, and the window shown in restore mode, modeless. Nothing opens
    // when the locator is cancelled or the file restores into no data file (said).
    static void openRestore(QWidget* parent);
    // The restore window for a chosen backup and its target.
    static CopyFile* restoreWindow(QWidget* parent, const QString& backup, const QString& target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();
    bool keyPressed(QWidget* target, QKeyEvent* key);
    QString defaultDestination() const;
    void save();
    bool inputAccepted();
    void runBackup();
    void runRestore();
    void matchFiscalYear(const QString& general);
    // Compresses one data file into the data folder; false when the run ends.
    bool compress(const QString& source, const QString& backup);
    // Copies one backup file to the destination, asking to retry where the user can; false when
    // the run ends.
    bool copyOut(const QString& backup, const QString& destination);
    void showFailure(const Error& error);
    QString compactionFailure(const QString& source, const Error& error);
    void setRunning(bool running);
    void endRun();

    QString m_mode;
    // Set by Up and Down in the file list, cleared by the selection they make: the arrows browse
    // the list without going on to Save.
    bool m_arrowKey = false;
    bool m_listEntered = false;
    QLabel* m_fileLabel = nullptr;
    QComboBox* m_combo = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_target = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_progressText = nullptr;
    QProgressBar* m_copying = nullptr;
    QProgressBar* m_compressing = nullptr;
};
