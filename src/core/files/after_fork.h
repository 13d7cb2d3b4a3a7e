// What the fork of a program with threads may do before it executes another program or ends:
// only async-signal-safe calls, no allocation, no locks, no C++ library. Each helper here keeps
// to that.
#pragma once

#include <cstddef>

namespace trovane::after_fork {

// Writes the whole buffer, or as much as the descriptor takes before it fails.
void WriteAll(int fd, const void* data, std::size_t size);

// The default action for every signal, and none blocked: a fork inherits the program's handlers
// and mask, which are meant for the program.
void ResetSignals();

// Closes every descriptor from 3 up but the given ones (at most 4): the fork must hold nothing of
// the program's, such as the end of a socket that tells it that the program has gone.
void KeepOnly(const int* keep, std::size_t count);

}  // namespace trovane::after_fork
