/*
 * Base for the six tab pages: each record command is forwarded to the frmGeneral window. The
 * toolbar keys, Accept caption and Cancel offer come from the GeneralModes rules for the page's
 * tab number.
 */
#include "ledger/GeneralTabPage.h"

#include "ledger/GeneralModes.h"
#include "ledger/frmGeneral.h"

GeneralTabPage::GeneralTabPage(frmGeneral& window, int tab) : m_window(window), m_tab(tab)
{
    // The object name carries the tab index; tab 2, for example, is named SSTab1.Tab(2).
    setObjectName(QString("SSTab1.Tab(%1)").arg(tab));
}

QString GeneralTabPage::toolbarButtons() const
{
    const TabButtons shown = buttonsForTab(m_tab);
    QString keys;
    // Only buttons 1 to 5 depend on the tab; the Ledger tab, for example, yields the keys "ADE".
    for (int button = GeneralButton::New; button <= GeneralButton::Sort; ++button) {
        if (shown.shows(button))
            keys += generalButtonKey(button);
    }
    return keys;
}

bool GeneralTabPage::prepare()
{
    return m_window.prepareTab(m_tab);
}

void GeneralTabPage::newRecord()
{
    m_window.NewGeneralRecord();
}

void GeneralTabPage::editRecord()
{
    m_window.EditGeneralRecord();
}

void GeneralTabPage::deleteRecord()
{
    m_window.DeleteGeneralRecord();
}

void GeneralTabPage::accept()
{
    m_window.cmdAccept_Click();
}

void GeneralTabPage::cancel()
{
    m_window.cmdCancel_Click();
}

int GeneralTabPage::acceptCaption() const
{
    return acceptCaptionForTab(m_tab);
}

bool GeneralTabPage::offersCancel() const
{
    return cancelOfferedOnTab(m_tab);
}
