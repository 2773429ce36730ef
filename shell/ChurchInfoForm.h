#pragma once

#include "shell/KeptStatusText.h"
#include "shell/SystemInfo.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The system-information dialog: the organisation's letterhead, the data folder, the fiscal
// year, the text editor and the module options. OK saves them and applies them to the running
// program and the main window; Cancel, Esc and the close box discard every change.
class ChurchInfoForm : public QDialog {
    Q_OBJECT

public:
    explicit ChurchInfoForm(QWidget* parent = nullptr);

    QLineEdit* box(int index) const { return m_text.value(index); }
    void focusFirstBox();

    void acceptChanges();
    void cancelChanges();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();
    void fill(const SystemInfoValues& values);
    // The settings as stored, shown and kept as opened.
    void showStored(const SystemInfoValues& stored);
    SystemInfoValues values() const;
    // The labels of the boxes that show the settings' columns.
    EditedRow::Labels fieldLabels() const;
    // Asks to create a missing folder; false when the folder is not there to use, the folder box
    // then holding the keys with its text selected.
    bool checkFolder();
    // A fiscal year that is no year (fiscalYearRefusal) is told; false, the box to mend then
    // holding the keys with its text selected.
    bool checkFiscalYear();
    // A refused box keeps the keys, its text selected, so that it is mended before anything else
    // is typed: `why` is told (with `icon` and `title`). Always false.
    bool refuseIn(QLineEdit* box, const QString& why, int icon, const QString& title = {});
    void browse();
    bool handleKey(QWidget* target, QKeyEvent* key);
    void boxEntered(int index);
    // False when a refused folder keeps the keys in its box.
    bool boxLeft(int index);

    QVector<QLineEdit*> m_text;
    QCheckBox* m_chkCostCenter = nullptr;
    QCheckBox* m_chkReceivable = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_browseButton = nullptr;
    KeptStatusText m_statusText;
    // The settings as read when the dialog opened, and as its boxes showed them (EditedRow).
    SystemInfoValues m_held;
    SystemInfoValues m_shown;
    bool m_done = false;
    bool m_checkingFolder = false;
};
