#pragma once

#include "platform/Result.h"

// Rights are checked where a write runs, whatever key, button or menu reached it: a read-only
// user (UserPermission 1) changes nothing in the books.
namespace WriteAccess {

// Nothing for a user who may write; for a read-only user an error the window answers by doing
// nothing (isReadOnlyRefusal): a read-only user's New, Edit and Delete simply do not happen.
Result<void> require();
bool isReadOnlyRefusal(const Error& error);

} // namespace WriteAccess
