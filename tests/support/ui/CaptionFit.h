#pragma once

#include <QStringList>

class QWidget;

// The captions of `window` that the font in use does not fit: every shown label, button, check
// box, option, group title, combo text, tab and grid header (and the cells of the grid rows in
// view) that is wider than its control, one line each naming the control, its text and the
// widths needed and given.
QStringList cutCaptions(QWidget* window);

// The controls of `window` that its layout does not fit to their data: a box or drop-down far
// wider than its longest text can need (stretched across the window), a box for a short text
// (a number, a code) too narrow for all of it, a box without a caption, a total or
// marker drawn as a sliver or as a bar, a calendar or calculator button standing apart from its
// box, and a grid column that the grid's width leaves out of view, wholly or in part, with no
// scroll bar to reach it; at the window's `designSize` a column is out of view behind a scroll
// bar as well, and so is a row of a grid of a year's months.
QStringList misfitControls(QWidget* window, bool designSize = false);
