#pragma once
// The platform services behind free functions (SharedObject::getLocal,
// navigateToURL, FileReference's dialogs): the host installs one of each for the
// life of a scope, tests install doubles. ServiceScope<T>::installed() is null
// when none is installed and each service then picks its own fallback.
namespace rt {

template <class T>
class ServiceScope {
 public:
  explicit ServiceScope(T& service) : prev_(slot()) { slot() = &service; }
  ~ServiceScope() { slot() = prev_; }
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;

  static T* installed() { return slot(); }

 private:
  static T*& slot() {
    static T* current = nullptr;
    return current;
  }
  T* prev_;
};

}  // namespace rt
