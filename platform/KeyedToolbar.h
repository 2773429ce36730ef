#pragma once

class QToolBar;

// A toolbar whose commands are keyed as well as clicked: Tab reaches each of its buttons and
// Enter or Space presses the focused one, as on any button. A click on a button leaves the
// focus where it was, so a window that holds the focus in a box of its own keeps it there.
namespace KeyedToolbar {

// Applies to the buttons `toolbar` holds now.
void reachByTab(QToolBar* toolbar);

} // namespace KeyedToolbar
