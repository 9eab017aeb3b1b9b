#pragma once
#include <memory>

namespace rt {

// Filters are values: setFilters copies them, so changing a filter afterwards has
// no effect until it is set again.
class BitmapFilter {
 public:
  virtual ~BitmapFilter() = default;
  virtual std::shared_ptr<BitmapFilter> clone() const = 0;
};

}  // namespace rt
