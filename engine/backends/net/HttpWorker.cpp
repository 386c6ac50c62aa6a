#include "engine/backends/net/HttpWorker.h"

#include <curl/curl.h>

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kMaxBodySize = 32 << 20;
constexpr int kIdleWaitMs = 60'000;

/// One request, with everything that libcurl points to while it runs.
class Transfer {
 public:
  Transfer(HttpCall call, std::function<void(HttpOutcome)> done) : call_(std::move(call)), done_(std::move(done)) {
    addHeader("Expect:");  // Or a large upload would first wait for the server's permission.
    for (const std::string& header : call_.headers) addHeader(header.c_str());

    set(CURLOPT_URL, call_.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_HTTPHEADER, headers_.get());
    set(CURLOPT_CONNECTTIMEOUT, long{call_.connectTimeoutSeconds});
    set(CURLOPT_TIMEOUT, long{call_.connectTimeoutSeconds + call_.readTimeoutSeconds});
    set(CURLOPT_FRESH_CONNECT, call_.freshConnection ? 1L : 0L);
    set(CURLOPT_ERRORBUFFER, error_.data());
    set(CURLOPT_WRITEFUNCTION, &Transfer::appendBody);
    set(CURLOPT_WRITEDATA, &body_);
    if (call_.method == HttpMethod::Post) {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call_.body.size()));
      set(CURLOPT_POSTFIELDS, call_.body.data());
    }
  }

  CURL* handle() const { return handle_.get(); }

  void finish(CURLcode result) {
    if (result != CURLE_OK) return fail(error_.front() ? error_.data() : curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
    done_({.status = static_cast<int>(status), .body = std::move(body_), .error = {}});
  }

  void fail(std::string reason) { done_({.status = 0, .body = {}, .error = std::move(reason)}); }

 private:
  static std::size_t appendBody(char* bytes, std::size_t, std::size_t count, void* destination) {
    std::string& body = *static_cast<std::string*>(destination);
    if (count > kMaxBodySize - body.size()) return 0;  // Fails the transfer.
    body.append(bytes, count);
    return count;
  }

  template <typename Value>
  void set(CURLoption option, Value value) {
    curl_easy_setopt(handle(), option, value);
  }

  void addHeader(const char* header) { headers_.reset(curl_slist_append(headers_.release(), header)); }

  const HttpCall call_;
  const std::function<void(HttpOutcome)> done_;
  std::string body_;
  std::array<char, CURL_ERROR_SIZE> error_{};
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle_{curl_easy_init(), curl_easy_cleanup};
};

CURLM* newMultiHandle() {
  [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  return curl_multi_init();
}

}  // namespace

class HttpWorker::Loop {
 public:
  ~Loop() {
    stopping_ = true;
    curl_multi_wakeup(multi_.get());
    thread_.join();
    startArrivals();
    while (!running_.empty()) takeOut(running_.begin()->first)->fail("The network was shut down");
  }

  void add(std::unique_ptr<Transfer> transfer) {
    const std::lock_guard lock(mutex_);
    arrivals_.push_back(std::move(transfer));
    curl_multi_wakeup(multi_.get());
  }

 private:
  void run() {
    while (!stopping_) {
      startArrivals();
      int count = 0;
      curl_multi_perform(multi_.get(), &count);
      while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
        const CURLcode result = message->data.result;  // The message goes with its transfer.
        takeOut(message->easy_handle)->finish(result);
      }
      curl_multi_poll(multi_.get(), nullptr, 0, kIdleWaitMs, nullptr);
    }
  }

  std::vector<std::unique_ptr<Transfer>> takeArrivals() {
    const std::lock_guard lock(mutex_);
    return std::exchange(arrivals_, {});
  }

  void startArrivals() {
    for (std::unique_ptr<Transfer>& transfer : takeArrivals()) {
      CURL* handle = transfer->handle();
      if (const CURLMcode result = curl_multi_add_handle(multi_.get(), handle); result != CURLM_OK) {
        transfer->fail(curl_multi_strerror(result));
      } else {
        running_[handle] = std::move(transfer);
      }
    }
  }

  std::unique_ptr<Transfer> takeOut(CURL* handle) {
    curl_multi_remove_handle(multi_.get(), handle);
    return std::move(running_.extract(handle).mapped());
  }

  const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{newMultiHandle(), curl_multi_cleanup};
  std::map<CURL*, std::unique_ptr<Transfer>> running_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> arrivals_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_{&Loop::run, this};
};

HttpWorker::HttpWorker() : loop_(std::make_unique<Loop>()) {}

HttpWorker::~HttpWorker() = default;

void HttpWorker::fetch(HttpCall call, std::function<void(HttpOutcome)> done) {
  loop_->add(std::make_unique<Transfer>(std::move(call), std::move(done)));
}

}  // namespace engine
