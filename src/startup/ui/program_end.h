#pragma once
// The end of the program that the screens ask for (the third failed sign-in, the exit).
#include <functional>

// Ends the program: every window closed, the event loop left. Tests replace it.
void EndProgram();
void SetEndProgramHook(std::function<void()> hook);
