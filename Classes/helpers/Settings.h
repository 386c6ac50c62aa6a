#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// Hosts, ports, keys and service identifiers. The defaults are the CMake cache variables of cmake/Settings.cmake.
struct Settings {
  /// The game server, as HOST or HOST:PORT.
  std::string serverHost;
  /// The clan and chat server.
  std::string chatHost;
  uint16_t chatPort = 0;

  /// Signs the report of a gem change; the server holds the same text.
  std::string gemSigningKey;
  /// Shared with the peer of the TCP message layer.
  uint8_t messageKey = 0;
  uint8_t messageFirstSequence = 0;

  /// Identifiers of the advertising and analytics services, under the names and in the order that the platform layer
  /// takes them.
  std::vector<std::pair<std::string, std::string>> serviceKeys;
};

/// The host program may change these before launch.
Settings& settings();

/// The game server's base address, to which the name of an endpoint is appended.
inline std::string gameServerUrl() { return "http://" + settings().serverHost + "/q5serv/v4/"; }
