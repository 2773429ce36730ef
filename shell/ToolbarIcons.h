#pragma once

#include <QIcon>
#include <QString>

// The pictures of the windows' toolbar buttons, one set bundled with the program, with a pale
// form for disabled buttons. `key` is the button's one-letter key: "A" new, "D" delete, "E" edit,
// "P" print, "S" sort, "H" help, "N" notepad, "X" exit. An unknown key gives a null icon.
QIcon toolbarIcon(const QString& key);
