#pragma once

#include "ledger/JournalSort.h"

#include <QDialog>
#include <QVector>

class QGroupBox;
class QPushButton;
class QRadioButton;

// The dialog in which the user chooses how the general ledger lists journal entries: by entry
// number or by transaction date, descending or ascending. It only records the choice in its
// option buttons; OK hides it, Cancel (or Esc) clears both sort options and hides it.
//
// Use: `frmJournalSort form(owner); form.exec();` then read `form.choice()` (or the options
// `OptionSort(1)` and `OptionOrder(1)` themselves); a fresh dialog each time, with no option set.
class frmJournalSort : public QDialog {
    Q_OBJECT

public:
    explicit frmJournalSort(QWidget* owner = nullptr);

    // The caller's reading: by date when "Transaction Date" is set, ascending when "Ascending" is.
    JournalSort::Choice choice() const;

public slots:
    // Cancel and Esc: both sort options are cleared.
    void reject() override;

protected:
    // The title bar's close button: the caller then reads a dialog with no option set at all.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();

    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QGroupBox* m_frame3D1 = nullptr;
    QGroupBox* m_ssFrame1 = nullptr;
    QVector<QRadioButton*> m_optionSort;
    QVector<QRadioButton*> m_optionOrder;
};
