/*
 * Holds the general-ledger window's per-tab rules as plain lookups. One table gives the toolbar
 * buttons' keys and tooltip string numbers. Switches give the buttons a tab shows, the Accept
 * caption and whether Cancel is offered on each tab, and simple arithmetic gives help contexts and
 * F3 tab cycling.
 */
#include "ledger/GeneralModes.h"

namespace {

struct ButtonInfo {
    const char* key;
    int tooltip;
};

// Indexed by button number minus one, in GeneralButton order; the two lookups below give an empty
// key or tooltip 0 for any number outside 1 to 8.
const ButtonInfo Buttons[GeneralButton::Count] = {{"A", 231}, {"D", 293}, {"E", 232}, {"P", 379},
                                                  {"S", 380}, {"H", 234}, {"N", 235}, {"X", 233}};

} // namespace

QString generalButtonKey(int button)
{
    return button >= 1 && button <= GeneralButton::Count ? QString(Buttons[button - 1].key) : QString();
}

int generalButtonTooltip(int button)
{
    return button >= 1 && button <= GeneralButton::Count ? Buttons[button - 1].tooltip : 0;
}

bool TabButtons::shows(int button) const
{
    switch (button) {
    case GeneralButton::New:
        return newButton;
    case GeneralButton::Delete:
        return deleteButton;
    case GeneralButton::Edit:
        return editButton;
    case GeneralButton::Print:
        return printButton;
    case GeneralButton::Sort:
        return sortButton;
    default:
        // Buttons 6 to 8, and any other number, count as shown.
        return true;
    }
}

TabButtons buttonsForTab(int tab)
{
    TabButtons b;
    switch (tab) {
    case GeneralTab::Journal:
        b.newButton = b.sortButton = true;
        break;
    case GeneralTab::Ledger:
        b.newButton = b.deleteButton = b.editButton = true;
        break;
    case GeneralTab::Monthly:
        b.newButton = b.deleteButton = true;
        break;
    case GeneralTab::Reports:
        b.printButton = true;
        break;
    case GeneralTab::Budget:
    case GeneralTab::Configure:
        b.editButton = true;
        break;
    default:
        break;
    }
    return b;
}

int acceptCaptionForTab(int tab)
{
    switch (tab) {
    case GeneralTab::Ledger:
    case GeneralTab::Configure:
        return 108;
    case GeneralTab::Budget:
        return 285;
    default:
        return 300;
    }
}

bool cancelOfferedOnTab(int tab)
{
    return tab != GeneralTab::Budget;
}

int helpContextForTab(int tab)
{
    // Tabs 0 to 5 give help contexts 1021 to 1026.
    return 1021 + tab;
}

int nextTab(int tab)
{
    // The modulo wraps around: tab 5 gives (5 + 1) % 6 = 0, the Journal tab.
    return (tab + 1) % GeneralTab::Count;
}
