#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see every key before its controls do: `handler` gets each key press aimed at
// the window or any of its controls, and a true result keeps the key from the control.
// Controls made later are covered too; a window opened over the form (a message box, a dialog
// parented to it) keeps its keys.
void installKeyPreview(QWidget* form, std::function<bool(QWidget* target, QKeyEvent* key)> handler);
