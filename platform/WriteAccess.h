#pragma once

#include "platform/Result.h"

// Rights are checked where a write runs, whatever key, button or menu reached it: a read-only
// user (UserPermission 1) changes nothing in the books, and nobody changes books that the
// start-up check found damaged.
namespace WriteAccess {

// Nothing for a user who may write; for a read-only user an error of kind ReadOnly, which the
// window answers by doing nothing: a read-only user's New, Edit and Delete simply do not happen.
// For damaged books the soundness check's error, whose text the window shows.
Result<void> require();

// The check `require` asks after the user's rights: whether the books may be written. Set by the
// integrity check once it has found a damaged file; none before.
using SoundnessCheck = Result<void> (*)();
void setSoundnessCheck(SoundnessCheck check);

} // namespace WriteAccess
