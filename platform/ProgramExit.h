#pragma once

#include <functional>

// Ends the program at once: every window is closed without questions and the event loop
// ends. Tests replace the ending to observe it.
void EndProgram();
void setEndProgramHook(std::function<void()> hook);
