#pragma once

#include <QString>

#include <chrono>

namespace forms::detail {

// While the program waits (for another program's lock, or for long work of
// its own) the pointer is busy and, past a moment, a small window shows what
// it waits for and the seconds gone; the windows keep painting each time the
// wait is told it goes on, and no handler runs meanwhile. A wait begun
// during another one is part of it.
void WaitStarted(const QString& text, std::chrono::milliseconds windowAfter);
void WaitGoesOn();
void WaitEnded();
bool Waiting();

}  // namespace forms::detail
