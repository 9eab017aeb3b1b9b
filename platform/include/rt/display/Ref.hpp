#pragma once
// Ref<T>: how game code holds display objects. A shared_ptr whose -> on an empty
// reference raises the runtime's null-reference TypeError instead of crashing, so
// the game's exception guards can catch a missing child like any other fault.
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <type_traits>
#include <utility>

#include "rt/core/Errors.hpp"

namespace rt {

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
  Ref(std::shared_ptr<U> p) : p_(std::move(p)) {}
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
  Ref(const Ref<U>& other) : p_(other.ptr()) {}

  T* operator->() const {
    if (!p_) throwNullReference();
    return p_.get();
  }
  T& operator*() const {
    if (!p_) throwNullReference();
    return *p_;
  }
  T* get() const { return p_.get(); }
  explicit operator bool() const { return static_cast<bool>(p_); }
  const std::shared_ptr<T>& ptr() const { return p_; }
  template <class U, std::enable_if_t<std::is_convertible_v<T*, U*>, int> = 0>
  operator std::shared_ptr<U>() const {
    return p_;
  }
  void reset() { p_.reset(); }

  // Conversions as the runtime's "as" and cast: tryAs gives an empty reference for
  // another class; as raises TypeError for another class. Empty stays empty.
  template <class U>
  Ref<U> tryAs() const {
    return Ref<U>(std::dynamic_pointer_cast<U>(p_));
  }
  template <class U>
  Ref<U> as() const;

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return p_.get() == o.get();
  }
  bool operator==(std::nullptr_t) const { return !p_; }
  template <class U>
  bool operator==(const U* o) const {
    return p_.get() == o;
  }

 private:
  std::shared_ptr<T> p_;
};

namespace detail {
[[noreturn]] void throwCoercion(const std::type_info& from, const std::type_info& to);
}

template <class T>
template <class U>
Ref<U> Ref<T>::as() const {
  if (!p_) return {};
  auto q = std::dynamic_pointer_cast<U>(p_);
  if (!q) detail::throwCoercion(typeid(*p_), typeid(U));
  return Ref<U>(std::move(q));
}

template <class T, class... A>
Ref<T> make(A&&... args);

// Display objects are made only through make: their constructors take this key,
// which nothing else can create. So every one is held by a shared_ptr from the
// start, and weak_from_this() (the holds taken during gotos, the advance and
// dispatches) always works.
class MakeKey {
 public:
  MakeKey(const MakeKey&) = delete;
  MakeKey& operator=(const MakeKey&) = delete;

 private:
  MakeKey() = default;
  template <class T, class... A>
  friend Ref<T> make(A&&... args);
};

template <class T, class... A>
Ref<T> make(A&&... args) {
  if constexpr (std::is_constructible_v<T, const MakeKey&, A&&...>)
    return Ref<T>(std::make_shared<T>(MakeKey{}, std::forward<A>(args)...));
  else
    return Ref<T>(std::make_shared<T>(std::forward<A>(args)...));
}

}  // namespace rt
