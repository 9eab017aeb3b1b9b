#pragma once
// The links of a promotion panel: two social-network buttons and the game tiles.
#include <string>
#include <vector>

namespace marrowby::api {
class MarrowbyAPI;
}

namespace marrowby::api::data {

class MenuPromoData {
 public:
  explicit MenuPromoData(MarrowbyAPI* api) : api(api) {}

  bool useTwitter = false;
  bool useFacebook = false;
  MarrowbyAPI* api;
  std::string twitterURL;
  std::string facebookURL;
  // One address per game tile; the panel shows at most five.
  std::vector<std::string> panelLinks;

  void setupFacebookAndTwitter(bool useFacebook_ = true, std::string facebookURL_ = "", bool useTwitter_ = true,
                               std::string twitterURL_ = "") {
    useFacebook = useFacebook_;
    facebookURL = std::move(facebookURL_);
    useTwitter = useTwitter_;
    twitterURL = std::move(twitterURL_);
  }
  void setupGameLink(std::string url) { panelLinks.push_back(std::move(url)); }
};

}  // namespace marrowby::api::data
