#pragma once
// Listener registration and dispatch.
//
// - Listeners run by priority (higher first), then in order of registration.
// - The listener list is snapshotted when an object's turn in the dispatch starts;
//   listeners removed during the dispatch are skipped, listeners added are not run.
//   A listener added during the dispatch to an object whose turn is still to come runs.
// - Each dispatch starts with the event's stops and prevented default cleared.
// - A member handler's identity is (owner, member function): adding it twice is a
//   no-op, and it is removed by the same pair.
// - A typed handler given an event of another class raises TypeError.
// - The dispatch keeps the target, the bubbling path and the listener tables alive,
//   so a handler may remove or drop the object it is called on.
// - There is no capture phase; useCapture and useWeakReference are accepted and
//   ignored (listener lifetime is ListenerScope's job).
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "rt/events/Event.hpp"

namespace rt {

using ListenerId = std::uint64_t;

namespace detail {

// (owner, member function) as comparable bytes.
struct HandlerKey {
  const void* owner = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> member{};
  bool operator==(const HandlerKey&) const = default;
};

template <class C, class E>
HandlerKey makeHandlerKey(const void* owner, void (C::*h)(E&)) {
  static_assert(sizeof(h) <= sizeof(HandlerKey::member));
  HandlerKey k;
  k.owner = owner;
  std::memcpy(k.member.data(), &h, sizeof(h));
  return k;
}

[[noreturn]] void throwWrongEventClass(const Event& e, const std::type_info& wanted);

struct Listener {
  ListenerId id = 0;
  int priority = 0;
  const void* owner = nullptr;  // for removeListenersOwnedBy; null for anonymous functions
  bool hasKey = false;
  HandlerKey key;
  std::function<void(Event&)> fn;
  bool removed = false;
};

struct ListenersOfType {
  std::string type;
  std::vector<std::shared_ptr<Listener>> list;  // priority descending, then id ascending
};

// A dispatcher's listeners, in their own block so that scopes and the frame
// broadcast can hold weak references to it.
struct ListenerTable {
  EventDispatcher* dispatcher = nullptr;  // cleared when the dispatcher dies
  std::vector<ListenersOfType> types;
  bool inEnterFrameList = false;

  ListenersOfType* find(std::string_view type);
  const ListenersOfType* find(std::string_view type) const;
  bool remove(ListenerId id);
};

}  // namespace detail

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  // A member function as handler; T is the owner's class, C the class declaring the handler.
  template <class T, class C, class E>
  ListenerId addEventListener(std::string type, T* owner, void (C::*h)(E&), bool useCapture = false,
                              int priority = 0, bool useWeakReference = false) {
    static_assert(std::is_base_of_v<Event, E>, "a handler takes an Event or one of its subclasses");
    static_assert(std::is_base_of_v<C, T>, "the owner must have the handler");
    (void)useCapture;
    (void)useWeakReference;
    C* self = owner;
    auto key = detail::makeHandlerKey(static_cast<const void*>(owner), h);
    return addListener(std::move(type), priority, owner, &key, [self, h](Event& e) {
      if constexpr (std::is_same_v<E, Event>) {
        (self->*h)(e);
      } else {
        E* typed = dynamic_cast<E*>(&e);
        if (!typed) detail::throwWrongEventClass(e, typeid(E));
        (self->*h)(*typed);
      }
    });
  }
  template <class T, class C, class E>
  void removeEventListener(std::string_view type, T* owner, void (C::*h)(E&), bool useCapture = false) {
    (void)useCapture;
    removeByKey(type, detail::makeHandlerKey(static_cast<const void*>(owner), h));
  }

  // A function as handler. Its identity is the returned id; owner (optional) ties it
  // to removeListenersOwnedBy.
  ListenerId addEventListener(std::string type, std::function<void(Event&)> fn, int priority = 0,
                              const void* owner = nullptr) {
    return addListener(std::move(type), priority, owner, nullptr, std::move(fn));
  }
  // A function taking a subclass of Event; TypeError when given another class.
  template <class E, class F, std::enable_if_t<!std::is_same_v<E, Event>, int> = 0>
  ListenerId addTypedListener(std::string type, F fn, int priority = 0, const void* owner = nullptr) {
    return addListener(std::move(type), priority, owner, nullptr, [fn = std::move(fn)](Event& e) mutable {
      E* typed = dynamic_cast<E*>(&e);
      if (!typed) detail::throwWrongEventClass(e, typeid(E));
      fn(*typed);
    });
  }

  void removeEventListener(ListenerId id);
  void removeListenersOwnedBy(const void* owner);
  void removeAllListeners();
  bool hasEventListener(std::string_view type) const;
  // Whether this object or, for bubbling events, one of its parents listens.
  bool willTrigger(std::string_view type);

  // Dispatches to this object (and its parents when the event bubbles). Errors
  // raised by a handler propagate to the caller. Returns false when a cancelable
  // event had its default prevented.
  bool dispatchEvent(Event& event);

  // ENTER_FRAME to every live dispatcher that listens for it, in order of first
  // registration. A handler's error is logged and the broadcast goes on. An object
  // hears the frames of the runtime that was current when it first listened.
  static void broadcastEnterFrame();

  // The listener table, created on first use (ListenerScope keeps a weak reference).
  const std::shared_ptr<detail::ListenerTable>& listenerTable();

 protected:
  // Appends the objects an event bubbles through after this one (display parents).
  virtual void propagationPath(std::vector<EventDispatcher*>& out);
  // Keeps this object alive for the length of a dispatch; null when it is not held
  // by a shared_ptr.
  virtual std::shared_ptr<const void> retainForDispatch() { return nullptr; }

 private:
  ListenerId addListener(std::string type, int priority, const void* owner, const detail::HandlerKey* key,
                         std::function<void(Event&)> fn);
  void removeByKey(std::string_view type, const detail::HandlerKey& key);
  static void invokeListeners(detail::ListenerTable& table, Event& event);

  std::shared_ptr<detail::ListenerTable> table_;
};

}  // namespace rt
