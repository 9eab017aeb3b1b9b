#pragma once
// HTTP GET for the little the game fetches from the web (the between-days house
// ad). The host installs a CurlHttpService with an HttpServiceScope; with none
// installed every request fails on a later tick, as on a machine without a
// network. Answers always arrive on the script thread, between frames.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/net/ServiceScope.hpp"

namespace rt {

class Runtime;

struct HttpReply {
  long status = 0;
  std::string body;
};

class HttpService {
 public:
  using Done = std::function<void(const HttpReply& reply)>;
  using Failed = std::function<void(const std::string& message)>;
  virtual ~HttpService() = default;
  // Fetches an http or https address, following at most a few redirects to such
  // addresses. A reply longer than maxBytes, a status other than 2xx or any
  // transfer error fails with a message.
  virtual void get(const std::string& url, std::size_t maxBytes, Done done, Failed failed) = 0;
};

// libcurl's multi interface, driven from the runtime's tick: no thread of its
// own. It stops its transfers when destroyed, before its runtime.
class CurlHttpService : public HttpService {
 public:
  static constexpr long kTimeoutMs = 15000;
  explicit CurlHttpService(Runtime& runtime);
  ~CurlHttpService() override;
  CurlHttpService(const CurlHttpService&) = delete;
  CurlHttpService& operator=(const CurlHttpService&) = delete;
  void get(const std::string& url, std::size_t maxBytes, Done done, Failed failed) override;
  // Moves the transfers on and answers the finished ones.
  void poll();
  std::size_t running() const { return transfers_.size(); }

 struct Transfer;

 private:
  bool start();  // false when libcurl cannot be loaded
  Runtime& runtime_;
  void* multi_ = nullptr;  // made by the first transfer
  std::vector<std::unique_ptr<Transfer>> transfers_;
  int hook_ = -1;
};

using HttpServiceScope = ServiceScope<HttpService>;

// Through the installed service; with none, fails on a later tick.
void httpGet(const std::string& url, std::size_t maxBytes, HttpService::Done done, HttpService::Failed failed);

}  // namespace rt
