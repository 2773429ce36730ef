#pragma once

// Keeps the keyboard with the program where no window manager hands it on. A window that is
// shown while none of the program's windows has the keyboard asks for it, and a dialog or window
// that closes while it has the keyboard gives it back to the window it belongs to. On a bare X
// server nothing else does either: the keyboard would stay with the screen's root, so that the
// keys of the main window (its menu shortcuts included) reached no window at all while the mouse
// still worked. Under a window manager this asks for what it does anyway.
namespace WindowActivation {

// Installs the watch on every window of the application, once; it ends with the application.
void install();

} // namespace WindowActivation
