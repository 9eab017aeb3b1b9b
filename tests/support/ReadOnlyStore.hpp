#pragma once
// A save store whose folder refuses every write while `readOnly`, as a full or
// read-only disk does (nor will it let a damaged file be moved aside), and works
// again once it is cleared; the files named in `unreadable` refuse to be read,
// as a file without read permission does. Tests run as root, which file modes
// do not stop.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/net/SharedObjectStore.hpp"

namespace testing_support {

template <class Store>
struct ReadOnlyAtTimes : Store {
  using Store::Store;
  using Key = rt::SharedObjectKey;
  bool readOnly = false;
  std::set<Key> unreadable;
  std::optional<std::vector<std::uint8_t>> read(const Key& key) override {
    if (unreadable.count(key)) throw rt::IOError(2038, "Could not open " + key.text() + ": Permission denied");
    return Store::read(key);
  }
  void write(const Key& key, std::span<const std::uint8_t> bytes) override {
    if (readOnly) throw rt::IOError(2038, "Could not write " + key.text() + ": Read-only file system");
    Store::write(key, bytes);
  }
  void setAside(const Key& key, std::string_view reason) override {
    if (readOnly)
      throw rt::DamagedCopyError(2038, "Could not set aside " + key.text() + " (" + std::string(reason) +
                                           "): Read-only file system");
    Store::setAside(key, reason);
  }
  std::string keepCopy(const Key& key, std::string_view label) override {
    if (unreadable.count(key)) throw rt::IOError(2038, "Could not open " + key.text() + ": Permission denied");
    if (readOnly) throw rt::IOError(2038, "Could not copy " + key.text() + ": Read-only file system");
    return Store::keepCopy(key, label);
  }
};

}  // namespace testing_support
