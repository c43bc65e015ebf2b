#pragma once
// Files that the program keeps open between commands (the design sheet
// parts) register how to close them; the exit, and any command that must
// see them complete, closes them all at once.

#include <functional>

namespace merivant {

// Returns an id for RemoveOpenFileCloser.
int AddOpenFileCloser(std::function<void()> closer);
void RemoveOpenFileCloser(int id);
// Runs every registered closer once, in the order they were added.
void CloseAllProgramFiles();

}  // namespace merivant
