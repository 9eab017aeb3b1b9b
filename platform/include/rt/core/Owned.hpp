#pragma once
// Sole ownership of an object whose class may be incomplete where the owner is
// declared (the game object owns dozens of classes it only forward-declares).
// The deleter is captured when the object is made, as shared_ptr does.
#include <memory>
#include <utility>

namespace rt {

template <class T>
struct ErasedDelete {
  void (*fn)(T*) = nullptr;
  void operator()(T* p) const {
    if (fn) fn(p);
  }
};

template <class T>
using Owned = std::unique_ptr<T, ErasedDelete<T>>;

template <class T, class... A>
Owned<T> makeOwned(A&&... args) {
  return Owned<T>(new T(std::forward<A>(args)...), ErasedDelete<T>{[](T* p) { delete p; }});
}

// Takes over a unique_ptr of a complete type (a derived class, for instance).
template <class T, class U>
Owned<T> adoptOwned(std::unique_ptr<U> p) {
  return Owned<T>(p.release(), ErasedDelete<T>{[](T* q) { delete static_cast<U*>(q); }});
}

}  // namespace rt
