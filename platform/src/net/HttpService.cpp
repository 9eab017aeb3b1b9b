/*
 * Fetches web addresses through libcurl without blocking the runtime. get() adds a transfer to one
 * shared multi handle, and a tick hook calls poll(), which moves the data along and ends finished
 * transfers with done or failed. Requests refused up front have their failure posted to the
 * runtime instead. httpGet() is the entry for callers and needs an installed service to reach the
 * network.
 */
#include "rt/net/HttpService.hpp"

#include <curl/curl.h>
#include <dlfcn.h>

#include <utility>

#include "rt/app/Runtime.hpp"
#include "rt/core/Log.hpp"
#include "rt/net/FileReference.hpp"
#include "rt/net/LinkService.hpp"

namespace rt {

// libcurl keeps raw pointers to this object and its error buffer, so it must stay at one address
// until its easy handle is cleaned up.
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
  // Returning fewer bytes than offered makes libcurl abort the transfer; the flag tells poll()
  // why. With a limit of 1000 and 900 bytes held, a piece of 100 fits, while one of 200 is dropped
  // whole.
  if (t->body.size() + bytes > t->maxBytes) {
    t->tooLong = true;
    return 0;
  }
  t->body.append(data, bytes);
  return bytes;
}

// libcurl's calls, found in the library once it is loaded. libcurl brings two
// dozen libraries of its own (TLS, protocols, name lookup): loading them all
// with the program cost every start-up time, though most runs never reach the web.
struct Curl {
  // These signatures must match libcurl's own: the addresses are cast to them when looked up, and
  // the compiler cannot check that.
  CURLcode (*global_init)(long);
  void (*global_cleanup)();
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
};

template <class F>
bool find(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

// Null when libcurl cannot be loaded; the library stays loaded once it is.
const Curl* curl() {
  // Runs once, and a failure is remembered too: after a null result the program does not try to
  // load the library again.
  static const Curl* loaded = []() -> const Curl* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      log::error("web: libcurl cannot be loaded ({})", dlerror());
      return nullptr;
    }
    static Curl c;
    // The lookups stop at the first missing name, so dlerror() below speaks of that one.
    const bool all = find(library, "curl_global_init", c.global_init) &&
                     find(library, "curl_global_cleanup", c.global_cleanup) &&
                     find(library, "curl_easy_init", c.easy_init) &&
                     find(library, "curl_easy_setopt", c.easy_setopt) &&
                     find(library, "curl_easy_getinfo", c.easy_getinfo) &&
                     find(library, "curl_easy_cleanup", c.easy_cleanup) &&
                     find(library, "curl_easy_strerror", c.easy_strerror) &&
                     find(library, "curl_multi_init", c.multi_init) &&
                     find(library, "curl_multi_add_handle", c.multi_add_handle) &&
                     find(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
                     find(library, "curl_multi_cleanup", c.multi_cleanup) &&
                     find(library, "curl_multi_perform", c.multi_perform) &&
                     find(library, "curl_multi_info_read", c.multi_info_read);
    if (!all) {
      log::error("web: libcurl lacks a call the game makes ({})", dlerror());
      return nullptr;
    }
    return &c;
  }();
  return loaded;
}

}  // namespace

// libcurl is loaded and started with the first transfer, not with the window.
CurlHttpService::CurlHttpService(Runtime& runtime) : runtime_(runtime) {
  // The hook captures this, so the destructor has to remove it.
  hook_ = runtime_.addTickHook([this] { poll(); });
}

// Does the costly work for the first transfer; once multi_ is set, later calls return at once.
bool CurlHttpService::start() {
  if (multi_) return true;
  const Curl* api = curl();
  if (!api) return false;
  api->global_init(CURL_GLOBAL_DEFAULT);
  multi_ = api->multi_init();
  return multi_ != nullptr;
}

// The hook goes first so that no poll() follows. Easy handles must then leave the multi handle
// before either is cleaned up, and the global cleanup comes last. Transfers still running end
// without a call to done or failed.
CurlHttpService::~CurlHttpService() {
  runtime_.removeTickHook(hook_);
  if (!multi_) return;
  const Curl* api = curl();
  for (auto& t : transfers_) {
    api->multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    api->easy_cleanup(t->easy);
  }
  api->multi_cleanup(static_cast<CURLM*>(multi_));
  api->global_cleanup();
}

void CurlHttpService::get(const std::string& url, std::size_t maxBytes, Done done, Failed failed) {
  // The address is checked before start(), so a refused one does not cause libcurl to be loaded.
  if (!isOpenableURL(url)) {
    postToRuntime([failed, url] { failed("Not a web address: " + url); });
    return;
  }
  if (!start()) {
    postToRuntime([failed] { failed("The web cannot be reached: libcurl is missing"); });
    return;
  }
  const Curl* api = curl();
  auto t = std::make_unique<Transfer>();
  t->easy = api->easy_init();
  t->maxBytes = maxBytes;
  t->done = std::move(done);
  t->failed = std::move(failed);
  CURL* e = t->easy;
  api->easy_setopt(e, CURLOPT_URL, url.c_str());
  // isOpenableURL() sees only the first address. These two options hold libcurl to http and https
  // for that one and for every redirect it follows.
  api->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  api->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  api->easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
  api->easy_setopt(e, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  api->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  api->easy_setopt(e, CURLOPT_USERAGENT, "crispora");
  // Stops a reply whose announced length is over the limit; collect() catches those that announce
  // none or send more.
  api->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  api->easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
  // The raw pointer stays valid when t moves into transfers_ below, because only the unique_ptr
  // moves and not the object it owns.
  api->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  api->easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  api->easy_setopt(e, CURLOPT_PRIVATE, t.get());
  api->multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_.push_back(std::move(t));
}

void CurlHttpService::poll() {
  if (transfers_.empty()) return;
  const Curl* api = curl();
  auto* multi = static_cast<CURLM*>(multi_);
  int active = 0;
  api->multi_perform(multi, &active);
  // Results are copied out first: a message does not outlive the removal of its handle, and the
  // callbacks below may call get(), which adds to transfers_.
  std::vector<std::pair<Transfer*, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* msg = api->multi_info_read(multi, &left))
    if (msg->msg == CURLMSG_DONE) {
      void* owner = nullptr;
      api->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
      finished.emplace_back(static_cast<Transfer*>(owner), msg->data.result);
    }
  for (auto& [transfer, result] : finished) {
    // The transfer leaves the list before its callback runs, so no iterator into transfers_ is
    // held if that callback changes the list.
    std::unique_ptr<Transfer> owned;
    for (auto it = transfers_.begin(); it != transfers_.end(); ++it)
      if (it->get() == transfer) {
        owned = std::move(*it);
        transfers_.erase(it);
        break;
      }
    if (!owned) continue;
    // The status has to be read while the easy handle still exists.
    long status = 0;
    api->easy_getinfo(owned->easy, CURLINFO_RESPONSE_CODE, &status);
    api->multi_remove_handle(multi, owned->easy);
    api->easy_cleanup(owned->easy);
    // Tested before the general error, since a stop by collect() would otherwise be reported as a
    // failed write.
    if (owned->tooLong || result == CURLE_FILESIZE_EXCEEDED) {
      owned->failed("The reply is longer than " + std::to_string(owned->maxBytes) + " bytes");
    } else if (result != CURLE_OK) {
      // libcurl may leave the buffer empty; the general text for the code then stands in.
      owned->failed(owned->error[0] ? owned->error : api->easy_strerror(result));
    } else if (status < 200 || status > 299) {
      // Only 2xx counts as success, so a 404 with a complete body still ends in failed.
      owned->failed("HTTP status " + std::to_string(status));
    } else {
      owned->done(HttpReply{status, std::move(owned->body)});
    }
  }
}

// Without an installed service nothing is fetched, and the caller gets its failure through the
// runtime.
void httpGet(const std::string& url, std::size_t maxBytes, HttpService::Done done, HttpService::Failed failed) {
  if (HttpService* service = HttpServiceScope::installed()) {
    service->get(url, maxBytes, std::move(done), std::move(failed));
    return;
  }
  log::info("Not fetched (no network service): {}", url);
  postToRuntime([failed, url] { failed("Error #2032: Stream Error. URL: " + url); });
}

}  // namespace rt
