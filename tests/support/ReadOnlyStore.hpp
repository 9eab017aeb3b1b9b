#pragma once
// A save store whose folder refuses every write while `readOnly`, as a full or
// read-only disk does, and works again once it is cleared.
#include <span>
#include <string>
#include <string_view>

#include "rt/core/Errors.hpp"
#include "rt/net/SharedObjectStore.hpp"

namespace testing_support {

template <class Store>
struct ReadOnlyAtTimes : Store {
  using Store::Store;
  using Key = rt::SharedObjectKey;
  bool readOnly = false;
  void write(const Key& key, std::span<const std::uint8_t> bytes) override {
    if (readOnly) throw rt::IOError(2038, "Could not write " + key.text() + ": Read-only file system");
    Store::write(key, bytes);
  }
  std::string keepCopy(const Key& key, std::string_view label) override {
    if (readOnly) throw rt::IOError(2038, "Could not copy " + key.text() + ": Read-only file system");
    return Store::keepCopy(key, label);
  }
};

}  // namespace testing_support
