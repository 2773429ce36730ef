#pragma once

#include "utilities/Yearend.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The year-end dialog: the steps of the close with their options, the past-year folder, and
// Proceed. Modeless; it deletes itself when it closes.
class YearendForm : public QDialog {
    Q_OBJECT

public:
    explicit YearendForm(QWidget* parent = nullptr);
    ~YearendForm() override;

private:
    void createControls();
    void connectSignals();
    bool keyPressed(QWidget* target, QKeyEvent* key);
    void fileTransferClicked(bool checked);
    void directoryLeft();
    void proceed();
    bool folderAccepted();
    void showDone(Yearend::Step step);

    QPushButton* m_proceed = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_cancel = nullptr;
    QCheckBox* m_fileTransfer = nullptr;
    QCheckBox* m_eraseRecords = nullptr;
    QCheckBox* m_yearAdvance = nullptr;
    QGroupBox* m_filePanel = nullptr;
    QCheckBox* m_general = nullptr;
    QCheckBox* m_others = nullptr;
    QLineEdit* m_directory = nullptr;
    QPushButton* m_browse = nullptr;
    QHash<Yearend::Step, QLabel*> m_marks;
    // The watch of the folder box's focus; it ends before the dialog goes, whose destruction
    // still moves the focus.
    QMetaObject::Connection m_focusWatch;
};
