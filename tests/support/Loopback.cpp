/*
 * Plays one end of a TCP connection with blocking socket calls, and knows just enough HTTP to read
 * a request and answer it. The server binds a loopback port, and its accept hands out peers that
 * own their sockets and close them on destruction.
 */
#include "support/Loopback.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace support {

bool LoopbackPeer::send(std::string_view bytes) {
  // Without MSG_NOSIGNAL, writing to a closed connection could end the test process with SIGPIPE.
  // A partial send counts as failed.
  return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

std::string LoopbackPeer::receive(std::size_t count) {
  std::string bytes(count, '\0');
  // An error or timeout gives -1, which becomes an empty string.
  if (count > 0) bytes.resize(std::max<ssize_t>(0, recv(socket_, bytes.data(), count, MSG_WAITALL)));
  return bytes;
}

bool LoopbackPeer::seesClose() {
  char byte = 0;
  const ssize_t count = recv(socket_, &byte, 1, 0);
  // A reset counts as a close, a timeout does not.
  return count == 0 || (count < 0 && errno == ECONNRESET);
}

void LoopbackPeer::close() {
  if (socket_ >= 0) ::close(std::exchange(socket_, -1));
}

LoopbackPeer::HttpRequest LoopbackPeer::receiveHttp() {
  HttpRequest request;
  // Reading single bytes stops right after the blank line, which leaves the body in the socket.
  while (!request.head.ends_with("\r\n\r\n")) {
    const std::string byte = receive(1);
    if (byte.empty()) return request;
    request.head += byte;
  }
  constexpr std::string_view kLength = "Content-Length: ";
  if (const std::size_t at = request.head.find(kLength); at != std::string::npos) {
    request.body = receive(std::stoul(request.head.substr(at + kLength.size())));
  }
  return request;
}

void LoopbackPeer::sendHttp(std::string_view body, int status) {
  send("HTTP/1.1 " + std::to_string(status) +
       " \r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body));
}

LoopbackServer::LoopbackServer(bool listening) : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
  const timeval patience{kPatience.count(), 0};  // Accepted sockets inherit it.
  setsockopt(listener_.handle(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port is still 0 here, so the system picks a free one, which getsockname then reports.
  EXPECT_EQ(bind(listener_.handle(), reinterpret_cast<sockaddr*>(&address), size), 0);
  getsockname(listener_.handle(), reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  if (listening) listen(listener_.handle(), SOMAXCONN);
}

LoopbackPeer LoopbackServer::accept() { return LoopbackPeer(::accept(listener_.handle(), nullptr, nullptr)); }

}  // namespace support
