#pragma once

#include <span>

namespace nimbo {

/// Sends every byte, waiting for room when the socket is non-blocking. A closed peer is a failure, never a SIGPIPE.
bool sendAll(int socket, std::span<const char> bytes, int flags = 0);

/// Waits until the buffer is full. False when the connection ends first; shutting the socket down ends the wait.
bool receiveAll(int socket, std::span<char> buffer);

}  // namespace nimbo
