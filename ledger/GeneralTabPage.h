#pragma once

#include "shell/ModuleTab.h"

class frmGeneral;

// What the general ledger's six tabs share: the window whose record commands they run, the
// buttons, Accept caption and Cancel of their place in the tab order, and the preparation of a
// tab being shown.
class GeneralTabPage : public ModuleTab {
    Q_OBJECT

public:
    GeneralTabPage(frmGeneral& window, int tab);

    QString toolbarButtons() const override;
    bool prepare() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void accept() override;
    void cancel() override;
    int acceptCaption() const override;
    bool offersCancel() const override;

protected:
    frmGeneral& m_window;
    const int m_tab;
};
