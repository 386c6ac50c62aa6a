/*
 * Sends or receives a whole buffer, however many partial transfers that takes, and blocks the
 * caller until it is done or fails.
 */
#include "nimbo/net/SocketIo.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace nimbo {
namespace {

template <typename Byte, typename Transfer>
bool transferAll(int socket, std::span<Byte> rest, short readiness, Transfer transfer) {
  while (!rest.empty()) {
    const ssize_t count = transfer(rest);
    if (count > 0) {
      // If 4 of 10 bytes went through, the next round handles the other 6.
      rest = rest.subspan(count);
    } else if (count < 0 && errno == EAGAIN) {
      pollfd watched{socket, readiness, 0};
      // Waits without a time limit, which avoids a busy loop on a non-blocking socket.
      poll(&watched, 1, -1);
    } else if (count == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool sendAll(int socket, std::span<const char> bytes, int flags) {
  return transferAll(socket, bytes, POLLOUT,
                     [&](auto rest) { return send(socket, rest.data(), rest.size(), flags | MSG_NOSIGNAL); });
}

bool receiveAll(int socket, std::span<char> buffer) {
  return transferAll(socket, buffer, POLLIN, [&](auto rest) { return recv(socket, rest.data(), rest.size(), 0); });
}

}  // namespace nimbo
