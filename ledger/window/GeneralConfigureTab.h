#pragma once

#include "ledger/BudgetsAndSettings.h"
#include "ledger/window/GeneralTabPage.h"
#include "platform/Result.h"

#include <array>

class DataCombo;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

// The general ledger's Configure tab: the integration accounts (`DBComboSys(0..6)`), the sales
// taxes and invoice number (`txtSystem(0..2)`) and the check printing of the settings row of
// General.mdb. The tab shows the row as stored each time it is shown and when Edit starts; Edit
// unlocks the controls, OK stores what the user changed, Cancel shows the stored row again.
class GeneralConfigureTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralConfigureTab(frmGeneral& window);

    void bindSources() override;
    bool prepare() override;
    QString unsavedWorkQuestion() const override { return recordNotSavedQuestion(); }
    void editRecord() override;
    void accept() override;
    void cancel() override;
    void addEditMode() override;
    void acceptCancelMode() override;
    void showStoredRow() override;

    // The settings row as read from General.mdb, shown in the controls.
    void showStoredSettings(const IntegrationSettings& settings);
    // The next check number stored meanwhile (a check was printed or posted).
    void showCheckNumber(const QString& next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // GeneralConfigureTab.cpp: the controls, their lists and their lock.
    void createControls();
    void lockSettings(bool locked);

    // GeneralConfigureSettings.cpp: the settings shown, read back and stored.
    void showSettings(const IntegrationSettings& settings);
    Result<IntegrationSettings> settingsFromControls() const;
    void readStoredSettings();
    void saveSettings();
    void abandonSettings();
    // The labels of the controls that show the settings row's columns.
    EditedRow::Labels fieldLabels() const;

    // GeneralConfigureKeys.cpp: the keys and focus rules of the boxes and pickers.
    bool comboEvent(int index, QEvent* event);
    bool checkNumberEvent(QEvent* event);
    bool rateBoxEvent(int index, QEvent* event);
    void enterMovesOn(QWidget* from);

    // The settings row as the tab showed it (Data6), as read and read back from the controls: OK
    // stores only what differs from the second, unless it was changed meanwhile (EditedRow).
    IntegrationSettings m_heldSettings;
    IntegrationSettings m_shownSettings;

    QGroupBox* m_fraSystem = nullptr;
    QGroupBox* m_fraReceive = nullptr;
    std::array<DataCombo*, 7> m_dbComboSys{};
    QLabel* m_lblReceivable = nullptr;
    QLabel* m_lblLocalTax = nullptr;
    QLabel* m_lblFederalTax = nullptr;
    std::array<QLineEdit*, 3> m_txtSystem{};
    QCheckBox* m_chkPrePrintInv = nullptr;
    QFrame* m_pnlBank = nullptr;
    QLabel* m_lblBank = nullptr;
    QCheckBox* m_chkPrintCheck = nullptr;
    QCheckBox* m_chkCheckNumber = nullptr;
    QLineEdit* m_txtCheckNo = nullptr;
};
