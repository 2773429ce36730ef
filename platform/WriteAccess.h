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

// An administrative command (the registered users, the organisation's settings, the master
// login) runs only for an administrator (level 0) who may write. `command` names it in the
// refusal, as the System menu names it ("Registered Users"). Before anybody has logged in
// (level -1) only the first run may save the settings: see the settings' own rule.
Result<void> requireAdministrator(const QString& command);

// The check `require` asks after the user's rights: whether the books may be written. Set by the
// integrity check once it has found a damaged file; none before.
using SoundnessCheck = Result<void> (*)();
void setSoundnessCheck(SoundnessCheck check);

} // namespace WriteAccess
