#pragma once

#include "receivables/WriteOff.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The bad-debt write-off of one outstanding invoice: the revenue account to debit is chosen, OK
// writes the invoice off (WriteOff), Cancel writes nothing. The Payment tab hands it the
// invoice it offers; the dialog reads nothing else of the window.
class frmWriteOff : public QDialog {
    Q_OBJECT

public:
    frmWriteOff(const WriteOff::Request& invoice, const QSqlDatabase& generalDb, QWidget* parent = nullptr);

    QComboBox* DBCombo1() const { return m_dbCombo1; }
    QPushButton* cmdAccept() const { return m_cmdAccept; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }
    // True once OK wrote the invoice off.
    bool writtenOff() const { return m_writtenOff; }
    // True once OK was refused because the books no longer hold the invoice as offered (another
    // copy received it, wrote it off or changed it meanwhile).
    bool refusedAsChanged() const { return m_refusedAsChanged; }

private:
    void createControls(const QSqlDatabase& generalDb);
    // The revenue accounts the write-off may debit, as the chart holds them.
    void fillAccounts(const QSqlDatabase& generalDb);
    void acceptClicked();

    WriteOff::Request m_request;
    QComboBox* m_dbCombo1 = nullptr;
    QPushButton* m_cmdAccept = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    bool m_writtenOff = false;
    bool m_refusedAsChanged = false;
};
