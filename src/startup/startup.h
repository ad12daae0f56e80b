#pragma once
// The program's entry point: fixes the start values, refuses a second copy, prunes the logs
// and shows the login window.
namespace StartUp {
// Returns false when the program must end at once (second copy, or nothing was shown).
bool Main();
}
