/*
 * Carries an address exactly as given, even empty; navigateToURL checks it.
 */
#pragma once
#include <string>

namespace rt {

class URLRequest {
 public:
  explicit URLRequest(std::string url = {}) : url(std::move(url)) {}
  std::string url;
};

}  // namespace rt
