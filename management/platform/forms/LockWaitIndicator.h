#pragma once

namespace forms::detail {

// While a statement waits for another program to release a database file
// the program waits (WaitWindow.h), and the window says which file is waited
// for. Installed once the application exists.
void WatchLockWaits();

}  // namespace forms::detail
