#include "rt/net/HttpService.hpp"

#include <curl/curl.h>

#include <utility>

#include "rt/app/Runtime.hpp"
#include "rt/core/Log.hpp"
#include "rt/net/FileReference.hpp"
#include "rt/net/LinkService.hpp"

namespace rt {

struct CurlHttpService::Transfer {
  CURL* easy = nullptr;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLong = false;
  Done done;
  Failed failed;
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

// Keeps the reply; a reply longer than allowed stops the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<CurlHttpService::Transfer*>(user);
  const std::size_t bytes = size * count;
  if (t->body.size() + bytes > t->maxBytes) {
    t->tooLong = true;
    return 0;
  }
  t->body.append(data, bytes);
  return bytes;
}

}  // namespace

// libcurl (and the TLS library under it) starts with the first transfer, not
// with the window: most runs never reach the web, and the start costs time.
CurlHttpService::CurlHttpService(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.addTickHook([this] { poll(); });
}

void CurlHttpService::start() {
  if (multi_) return;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

CurlHttpService::~CurlHttpService() {
  runtime_.removeTickHook(hook_);
  for (auto& t : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
  }
  if (!multi_) return;
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

void CurlHttpService::get(const std::string& url, std::size_t maxBytes, Done done, Failed failed) {
  if (!isOpenableURL(url)) {
    postToRuntime([failed, url] { failed("Not a web address: " + url); });
    return;
  }
  start();
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  t->maxBytes = maxBytes;
  t->done = std::move(done);
  t->failed = std::move(failed);
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "crispora");
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_.push_back(std::move(t));
}

void CurlHttpService::poll() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int active = 0;
  curl_multi_perform(multi, &active);
  std::vector<std::pair<Transfer*, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left))
    if (msg->msg == CURLMSG_DONE) {
      void* owner = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
      finished.emplace_back(static_cast<Transfer*>(owner), msg->data.result);
    }
  for (auto& [transfer, result] : finished) {
    std::unique_ptr<Transfer> owned;
    for (auto it = transfers_.begin(); it != transfers_.end(); ++it)
      if (it->get() == transfer) {
        owned = std::move(*it);
        transfers_.erase(it);
        break;
      }
    if (!owned) continue;
    long status = 0;
    curl_easy_getinfo(owned->easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, owned->easy);
    curl_easy_cleanup(owned->easy);
    if (owned->tooLong || result == CURLE_FILESIZE_EXCEEDED) {
      owned->failed("The reply is longer than " + std::to_string(owned->maxBytes) + " bytes");
    } else if (result != CURLE_OK) {
      owned->failed(owned->error[0] ? owned->error : curl_easy_strerror(result));
    } else if (status < 200 || status > 299) {
      owned->failed("HTTP status " + std::to_string(status));
    } else {
      owned->done(HttpReply{status, std::move(owned->body)});
    }
  }
}

void httpGet(const std::string& url, std::size_t maxBytes, HttpService::Done done, HttpService::Failed failed) {
  if (HttpService* service = HttpServiceScope::installed()) {
    service->get(url, maxBytes, std::move(done), std::move(failed));
    return;
  }
  log::info("Not fetched (no network service): {}", url);
  postToRuntime([failed, url] { failed("Error #2032: Stream Error. URL: " + url); });
}

}  // namespace rt
