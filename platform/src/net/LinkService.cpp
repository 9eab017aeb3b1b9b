/*
 * Checks web addresses and hands accepted ones to the current link service. navigateToURL() throws
 * for anything isOpenableURL() refuses, so checking happens before a service is involved.
 * XdgOpenLinkService starts an external program per link and keeps the process ids until poll()
 * has collected them; RecordingLinkService only logs and lists the links.
 */
#include "rt/net/LinkService.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/system/SessionBus.hpp"

namespace rt {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The wanted scheme must be given in lower case. Setting bit 0x20 folds capitals, so 'H' (0x48)
// becomes 'h' (0x68).
bool schemeIs(std::string_view scheme, std::string_view want) {
  if (scheme.size() != want.size()) return false;
  for (std::size_t i = 0; i < want.size(); ++i)
    if ((scheme[i] | 0x20) != want[i]) return false;
  return true;
}

// host[:port] after any user info: a name of letters, digits, '-' and '.', or
// an IPv6 literal in brackets; the port, when given, is digits.
bool validAuthority(std::string_view auth) {
  // Everything up to the last '@' is dropped: "me@host:80" is judged as "host:80".
  if (auto at = auth.rfind('@'); at != std::string_view::npos) auth.remove_prefix(at + 1);
  std::string_view host = auth, port;
  if (!auth.empty() && auth.front() == '[') {
    auto close = auth.find(']');
    // A closing bracket at index 1 means "[]", an empty literal.
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : auth.substr(1, close - 1))
      if (!(isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.')) return false;
    std::string_view rest = auth.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    port = rest.empty() ? rest : rest.substr(1);
  } else {
    // The split is at the first colon, so an IPv6 address without brackets fails: "::1" leaves an
    // empty host. A bare "host:" passes with an empty port.
    if (auto colon = auth.find(':'); colon != std::string_view::npos) {
      host = auth.substr(0, colon);
      port = auth.substr(colon + 1);
    }
    if (host.empty()) return false;
    for (char c : host)
      if (!(isAlpha(c) || isDigit(c) || c == '-' || c == '.')) return false;
    if (host.front() == '-' || host.front() == '.') return false;
  }
  for (char c : port)
    if (!isDigit(c)) return false;
  return true;
}

}  // namespace

// Where char is signed, non-ASCII bytes are negative and fall under the lower bound; where it is
// unsigned, the upper bound catches them.
bool isOpenableURL(std::string_view url) {
  // Spaces, controls, raw non-ASCII and the characters an address may only carry
  // percent-encoded (RFC 3986) are refused outright.
  for (char c : url)
    if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c)) return false;
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  if (!schemeIs(scheme, "http") && !schemeIs(scheme, "https")) return false;
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  return validAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

void navigateToURL(const URLRequest& request, const std::string&) {
  if (!isOpenableURL(request.url))
    throw SecurityError(2148, "Only http and https addresses can be opened: \"" + request.url + "\"");
  currentLinkService().open(request.url);
}

void RecordingLinkService::open(const std::string& url) {
  log::info("Link (not opened): {}", url);
  opened.push_back(url);
}

XdgOpenLinkService::XdgOpenLinkService(std::string program) : program_(std::move(program)) {}

// Collects children that have already ended, without waiting for those still running.
XdgOpenLinkService::~XdgOpenLinkService() { poll(); }

void XdgOpenLinkService::open(const std::string& url) {
  poll();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads from /dev/null, so it cannot take input from this program's terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // argv needs writable strings, hence the copies. The address is passed as one argument with no
  // shell in between, so its characters have no special meaning there.
  std::string program = program_;
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  std::vector<std::string> environment = environmentForChildren();
  // These pointers refer into the strings of environment, which must stay unchanged until the
  // spawn returns.
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  // The error comes back as the return value, not in errno.
  int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log::warn("Could not start {} ({}); the link is {}", program_, std::strerror(rc), url);
    return;
  }
  log::info("Opening {}", url);
  children_.push_back(pid);
}

// Ended children remain as zombies until waited for. WNOHANG returns 0 for one still running,
// which stays listed; after an erase the index stands, as the next child has moved into its place.
void XdgOpenLinkService::poll() {
  for (std::size_t i = 0; i < children_.size();) {
    int status = 0;
    pid_t r = ::waitpid(children_[i], &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    // Finished, or no longer ours to wait for.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// With no service installed, links are recorded and not opened.
LinkService& currentLinkService() {
  if (auto* installed = LinkServiceScope::installed()) return *installed;
  static RecordingLinkService fallback;
  return fallback;
}

}  // namespace rt
