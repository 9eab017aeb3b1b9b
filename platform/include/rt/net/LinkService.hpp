#pragma once
// Opening web addresses in the player's browser. navigateToURL checks the
// address and hands it to the current LinkService: XdgOpenLinkService in the
// window, RecordingLinkService for tests, headless runs and --no-browser.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "rt/net/ServiceScope.hpp"
#include "rt/net/URLRequest.hpp"

namespace rt {

class LinkService {
 public:
  virtual ~LinkService() = default;
  virtual void open(const std::string& url) = 0;
  // Called once per tick: collects finished helper processes.
  virtual void poll() {}
};

// Only http and https addresses with a host, in printable ASCII, pass; anything
// else raises SecurityError. The window name is accepted; every address opens
// in the browser.
void navigateToURL(const URLRequest& request, const std::string& window = "_blank");
// True when navigateToURL would hand the address on.
bool isOpenableURL(std::string_view url);

// Logs the address and keeps it.
class RecordingLinkService : public LinkService {
 public:
  void open(const std::string& url) override;
  std::vector<std::string> opened;
};

// Starts xdg-open with the address as its one argument (posix_spawnp and an
// argument vector: no shell). When xdg-open cannot be started the address is
// only logged.
class XdgOpenLinkService : public LinkService {
 public:
  // The program is xdg-open; tests start a harmless one instead.
  explicit XdgOpenLinkService(std::string program = "xdg-open");
  ~XdgOpenLinkService() override;
  void open(const std::string& url) override;
  void poll() override;
  std::size_t running() const { return children_.size(); }

 private:
  std::string program_;
  std::vector<pid_t> children_;
};

// The service behind navigateToURL. The host installs its own with a
// LinkServiceScope; with none installed, addresses are only logged.
LinkService& currentLinkService();
using LinkServiceScope = ServiceScope<LinkService>;

}  // namespace rt
