#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/app/HeadlessHost.hpp"
#include "rt/net/HttpService.hpp"

namespace {

// Without a network service, and for anything but a web address, the request
// fails on a later tick, never inside the call; no transfer is started.
TEST(Http, RefusedRequestsFailOnALaterTick) {
  rt::HeadlessHost host;
  std::vector<std::string> failures;
  int replies = 0;
  const auto done = [&](const rt::HttpReply&) { ++replies; };
  const auto failed = [&](const std::string& message) { failures.push_back(message); };

  rt::httpGet("https://ads.example.org/serve", 1024, done, failed);
  rt::CurlHttpService curl(host.runtime());
  {
    rt::HttpServiceScope scope(curl);
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x", ""})
      rt::httpGet(url, 1024, done, failed);
  }
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(curl.running(), 0U);
  host.runFrames(2);
  ASSERT_EQ(failures.size(), 5U);
  EXPECT_NE(failures[0].find("https://ads.example.org/serve"), std::string::npos);
  EXPECT_NE(failures[1].find("Not a web address"), std::string::npos);
  EXPECT_EQ(replies, 0);
}

// A real transfer goes through libcurl, loaded when first needed: a port
// where nothing listens answers with curl's own message, on a later tick.
TEST(Http, ATransferRunsThroughTheLoadedLibrary) {
  rt::HeadlessHost host;
  rt::CurlHttpService curl(host.runtime());
  std::vector<std::string> failures;
  int replies = 0;
  curl.get("http://127.0.0.1:1/", 1024, [&](const rt::HttpReply&) { ++replies; },
           [&](const std::string& message) { failures.push_back(message); });
  ASSERT_EQ(curl.running(), 1U);
  for (int i = 0; i < 300 && failures.empty(); ++i) host.runFrames(1);
  ASSERT_EQ(failures.size(), 1U);
  EXPECT_NE(failures[0].find("connect"), std::string::npos) << failures[0];
  EXPECT_EQ(replies, 0);
  EXPECT_EQ(curl.running(), 0U);
}

}  // namespace
