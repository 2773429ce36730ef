#pragma once

class MDIForm1;

// Start-up: opens the system database and settings, settles the data folder, fills and shows
// the main window and prepares the login. Returns the shown main window, or null when start-up
// failed (the error was shown) and the program must end.
MDIForm1* Main();
