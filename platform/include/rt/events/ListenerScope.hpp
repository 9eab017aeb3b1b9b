#pragma once
// The listeners one screen or model has registered, removed together. Every object
// that listens holds one as a member; clear() runs from destroy() and from the
// destructor, so a dangling owner is never called. The scope holds the sources'
// listener tables weakly: a source that died first needs no removal.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/events/EventDispatcher.hpp"

namespace rt {

class ListenerScope {
 public:
  ListenerScope() = default;
  ListenerScope(const ListenerScope&) = delete;
  ListenerScope& operator=(const ListenerScope&) = delete;
  ~ListenerScope() { clear(); }

  template <class D, class T, class C, class E>
  ListenerId listen(D& source, std::string type, T* owner, void (C::*h)(E&), int priority = 0) {
    EventDispatcher& d = source;
    ListenerId id = d.addEventListener(std::move(type), owner, h, false, priority);
    entries_.push_back({d.listenerTable(), id});
    return id;
  }
  // An anonymous handler, removed with the scope.
  ListenerId listen(EventDispatcher& source, std::string type, std::function<void(Event&)> fn, int priority = 0) {
    ListenerId id = source.addEventListener(std::move(type), std::move(fn), priority);
    entries_.push_back({source.listenerTable(), id});
    return id;
  }
  template <class D, class T, class C, class E>
  void unlisten(D& source, std::string_view type, T* owner, void (C::*h)(E&)) {
    EventDispatcher& d = source;
    d.removeEventListener(type, owner, h);
    prune();
  }
  void unlisten(ListenerId id) {
    for (auto& e : entries_)
      if (e.id == id)
        if (auto t = e.table.lock()) t->remove(id);
    prune();
  }
  void clear() {
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries)
      if (auto t = e.table.lock()) t->remove(e.id);
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<detail::ListenerTable> table;
    ListenerId id;
  };
  // Drops entries whose listener is gone (removed elsewhere, or the source died).
  void prune() {
    std::erase_if(entries_, [](const Entry& e) {
      auto t = e.table.lock();
      if (!t) return true;
      for (const auto& lt : t->types)
        for (const auto& l : lt.list)
          if (l->id == e.id) return false;
      return true;
    });
  }
  std::vector<Entry> entries_;
};

}  // namespace rt
