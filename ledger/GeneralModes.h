#pragma once

#include "platform/Currency.h"
#include "shell/ModuleKeys.h"

#include <QString>

// The rules of the general-ledger window's tabs, modes, toolbar and keys, apart from any widget.

namespace GeneralTab {
enum : int { Journal = 0, Ledger = 1, Monthly = 2, Reports = 3, Budget = 4, Configure = 5 };
inline constexpr int Count = 6;
} // namespace GeneralTab

// `RecordMode`: 0 browse, 1 edit, 2 add.
namespace GeneralMode {
enum : qint16 { Browse = 0, Edit = 1, Add = 2 };
}

// The toolbar buttons by their position, 1 to 8.
namespace GeneralButton {
enum : int { New = 1, Delete = 2, Edit = 3, Print = 4, Sort = 5, Help = 6, Notepad = 7, Exit = 8 };
inline constexpr int Count = 8;
} // namespace GeneralButton

// The one-letter key of toolbar button 1 to 8 ("A", "D", "E", "P", "S", "H", "N", "X") and the
// string number of its tooltip.
QString generalButtonKey(int button);
int generalButtonTooltip(int button);

// Which of buttons 1 to 5 a tab shows after the user switched to it; 6 to 8 are always shown.
struct TabButtons {
    bool newButton = false;
    bool deleteButton = false;
    bool editButton = false;
    bool printButton = false;
    bool sortButton = false;
    bool shows(int button) const;
};
TabButtons buttonsForTab(int tab);

// The string number of the Accept button's caption in add and edit mode on a tab, and whether
// the Cancel button is offered there (not on the Budget tab: only Done ends a budget edit).
int acceptCaptionForTab(int tab);
bool cancelOfferedOnTab(int tab);

// The help context of a tab: 1021 Journal to 1026 Configure.
int helpContextForTab(int tab);
// F3: the next tab, from the last back to the first.
int nextTab(int tab);
