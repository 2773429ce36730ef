#pragma once

#include "shell/ModuleTab.h"

class frmGeneral;

// What the general ledger's six tabs share: the window whose sources and state they use, the
// buttons, Accept caption and Cancel of their place in the tab order, and the preparation of a
// tab being shown.
class GeneralTabPage : public ModuleTab {
    Q_OBJECT

public:
    GeneralTabPage(frmGeneral& window, int tab);

    QString toolbarButtons() const override;
    bool prepare() override;
    int acceptCaption() const override;
    bool offersCancel() const override;

    // Called once the window's data sources exist: the tab points its grids and pickers at them.
    virtual void bindSources() {}

protected:
    // Whether the user may write; a refusal is shown as the record commands show it.
    bool mayWrite() const;
    // Add or edit mode on this tab, once the user may write: `RecordMode` set and the window's
    // add-and-edit look shown. False, with nothing changed, when the user may not write.
    bool openRecord(qint16 mode);

    frmGeneral& m_window;
    const int m_tab;
};
