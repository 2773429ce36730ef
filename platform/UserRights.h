#pragma once

#include <QtGlobal>

// The rights of the user logged in, read wherever an action checks them.

// -1 nobody logged in, 0 administrator, 1 to 10 the access levels.
extern qint16 UserLevel;
// 0 read and write, 1 read only.
extern qint16 UserPermission;
