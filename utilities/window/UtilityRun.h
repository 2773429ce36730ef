#pragma once

#include "platform/Result.h"

#include <QString>

class QLabel;
class QWidget;

// What the utility dialogs share around a run.
namespace UtilityRun {

// The module windows are closed before a file is copied, compacted or replaced, each with its own
// close handling; false when one of them stays open (the user kept keying that was not saved).
// Connections the closed windows held are gone afterwards.
bool closeModuleWindows();

// An administrative utility (restore, repair, year-end) runs only for an administrator who may
// write; otherwise the refusal is shown and false returned. `command` names it as its menu does.
bool administratorMay(const QString& command);
// A backup needs somebody logged in.
bool loggedIn();

// A done mark: a small picture beside a step, hidden until the step has finished. It keeps its
// place while hidden.
QLabel* doneMark(QWidget* parent, const char* name);

} // namespace UtilityRun
