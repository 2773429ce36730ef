#pragma once

#include <QStringList>

class QWidget;

// The captions of `window` that the font in use does not fit: every shown label, button, check
// box, option, group title, combo text, tab and grid header (and the cells of the grid rows in
// view) that is wider than its control, one line each naming the control, its text and the
// widths needed and given.
QStringList cutCaptions(QWidget* window);
