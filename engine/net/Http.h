#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/net/Transport.h"

namespace engine {

class HttpRequest;

struct HttpResponse {
  HttpRequest* request = nullptr;
  int status = 0;
  bool succeeded = false;  ///< The status is 200.
  std::string error;
  std::string body;
};

/// Sending copies what it holds, so it may be changed and sent again.
class HttpRequest : public Ref {
 public:
  static HttpRequest* create() { return make<HttpRequest>(); }

  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::string> headers;
  std::string body;
  std::string tag;
  /// Called on the main thread in a later frame. The request and this callback's target are held until then.
  Callback<const HttpResponse&> onResponse;
};

class Http {
 public:
  void setConnectTimeout(int seconds) { connectTimeout_ = seconds; }
  void setReadTimeout(int seconds) { readTimeout_ = seconds; }

  void send(HttpRequest* request);
  /// The requests whose callback is still to come.
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    RefPtr<HttpRequest> request;
    RefPtr<Ref> target;
    Callback<const HttpResponse&> onResponse;
  };

  void deliver(int id, HttpOutcome outcome);

  std::map<int, Pending> pending_;
  int nextId_ = 0;
  int connectTimeout_ = 30;
  int readTimeout_ = 60;
};

Http& http();

}  // namespace engine
