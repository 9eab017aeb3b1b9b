#pragma once
// What the profile asks of the menu-screen library and the Game Center glue:
// the message bar for storage warnings, the analytics hook and the badge
// report. The game object supplies an implementation; with none attached the
// profile simply skips these calls.
#include <string>

namespace dinerGame::data {

class ProfileServices {
 public:
  virtual ~ProfileServices() = default;
  virtual void showMessageBar(const std::string& text, bool isHtml) = 0;
  virtual void removeMessageBar() = 0;
  virtual void trackCustomMetric(const std::string& name, const std::string& category) = 0;
  // Reports every badge to Game Center.
  virtual void submitStats() = 0;
};

}  // namespace dinerGame::data
