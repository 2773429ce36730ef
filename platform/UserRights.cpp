/*
 * Holds the shared rights, both starting at 0: an administrator who may read and write.
 */
#include "platform/UserRights.h"

qint16 UserLevel = 0;
qint16 UserPermission = 0;
