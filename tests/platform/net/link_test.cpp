/*
 * Checks that a navigation request reaches the link service only for a web address with a host,
 * and that helper processes are accounted for. The first test installs a recording service through
 * a scope and compares what it received. The second drives the process-starting service directly,
 * watching its running count and the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/net/LinkService.hpp"

namespace {

TEST(Links, OnlyWebAddressesWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"http://www.example.com", true},
      {"https://example.org/games/more?id=7&from=menu#top", true},
      {"HTTPS://Example.COM/", true},
      {"https://host:8080/x", true},
      {"http://[::1]/", true},
      {"https://user@example.com/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"-x", false},
      {"--help", false},
      {"", false},
      {"ftp://example.com", false},
      {"http:example.com", false},
      {"http://", false},
      {"http:///path", false},
      {"https://host:80x/", false},
      {"http://-oProxyCommand=x/", false},
      {"http://exa mple.com", false},
      {"http://example.com/\"quoted\"", false},
      {"http://example.com/`id`", false},
      {"http://example.com/\n", false},
      {"https://ex\xC3\xA4mple.com", false},
  };
  rt::RecordingLinkService links;
  rt::LinkServiceScope scope(links);
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    if (c.opens) {
      EXPECT_NO_THROW(rt::navigateToURL(rt::URLRequest(c.url), "_blank")) << c.url;
      expected.push_back(c.url);
    } else {
      EXPECT_THROW(rt::navigateToURL(rt::URLRequest(c.url)), rt::SecurityError) << c.url;
    }
  }
  // Refused addresses never join the expected list, so this also proves that a throwing call
  // handed nothing to the service and that accepted addresses arrive in order, spelled as given.
  EXPECT_EQ(links.opened, expected);
}

TEST(Links, HelperProcessesAreReapedAndAMissingOneIsOnlyLogged) {
  std::vector<std::string> lines;
  int sink = rt::log::addSink([&](rt::log::Level, std::string_view m) { lines.emplace_back(m); });
  {
    rt::XdgOpenLinkService missing("crispora-no-such-program");
    missing.open("https://example.com/");
    EXPECT_EQ(missing.running(), 0u);
  }
  EXPECT_NE(lines.at(0).find("https://example.com/"), std::string::npos);

  rt::XdgOpenLinkService quick("true");
  quick.open("https://example.com/");
  // Even a helper that has already exited counts until poll() collects it, which is why the wait
  // below has to keep polling.
  EXPECT_EQ(quick.running(), 1u);
  for (int i = 0; i < 5000 && quick.running() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    quick.poll();
  }
  EXPECT_EQ(quick.running(), 0u);
  // The sink writes into the local `lines`, so it must go first.
  rt::log::removeSink(sink);
}

}  // namespace
