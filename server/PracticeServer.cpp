/*
 * Joins the service and its sockets into one object and passes questions about stored state on to
 * the service. Starting builds both, and a standard exception on the way becomes a null result
 * with its text in `error`.
 */
#include "server/PracticeServer.h"

#include <exception>
#include <utility>

#include "server/Service.h"
#include "server/wire/Transport.h"

namespace server {

struct PracticeServer::Parts {
  // Members are built in the order of their declaration and destroyed in reverse, so the service
  // exists before the transport that is given it and outlives it.
  explicit Parts(const Options& options)
      : service(options), transport(service, options.bindAddress, options.httpPort, options.chatPort) {}

  Service service;
  Transport transport;
};

std::unique_ptr<PracticeServer> PracticeServer::start(const Options& options, std::string& error) {
  try {
    return std::unique_ptr<PracticeServer>(new PracticeServer(std::make_unique<Parts>(options)));
  } catch (const std::exception& failure) {
    error = failure.what();
    return nullptr;
  }
}

PracticeServer::PracticeServer(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defaulted here because unique_ptr needs the complete Parts to delete it.
PracticeServer::~PracticeServer() = default;

uint16_t PracticeServer::httpPort() const { return parts_->transport.httpPort(); }
uint16_t PracticeServer::chatPort() const { return parts_->transport.chatPort(); }

std::optional<int64_t> PracticeServer::fact(int32_t uid, std::string_view name) const {
  return parts_->service.fact(uid, name);
}

std::optional<std::string> PracticeServer::note(int32_t uid, std::string_view name) const {
  return parts_->service.note(uid, name);
}

}  // namespace server
