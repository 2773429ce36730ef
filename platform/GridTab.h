#pragma once

class QAbstractItemView;

// Tab and Shift+Tab on a grid, the same in every window of the program (install), so that no
// grid keeps the keys going round inside it:
//
// - A grid whose cells are never typed into is left by Tab and Shift+Tab at once, as a box is;
//   the arrows walk its cells.
// - A grid that is typed into walks its cells by Tab, row by row, and is left by Tab from its
//   last cell; Shift+Tab walks back and leaves it from its first cell. A cell being typed into
//   keeps what was typed as the grid is left.
// - A grid that keeps Tab away from its cells by itself (`setTabKeyNavigation(false)`) is left
//   at once, as it asked.
//
// Leaving, the focus goes where Tab or Shift+Tab takes it from the grid: the next or previous
// control in the Tab order, by the rules of the window and tab around it.
namespace GridTab {

// Starts the rule for every grid of the program; once is enough, more do no harm.
void install();

// Whether Tab (`next`) or Shift+Tab leaves `grid` from where it stands instead of moving to
// another of its cells.
bool leaves(const QAbstractItemView* grid, bool next);

} // namespace GridTab
