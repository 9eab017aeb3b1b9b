#pragma once
// The runtime's error classes. Platform faults (a null child, a missing label, a
// missing symbol, a bad index) raise one of these; the game's exception guards
// catch them as std::exception, log them and go on.
#include <stdexcept>
#include <string>

namespace rt {

class Error : public std::runtime_error {
 public:
  explicit Error(std::string message, int id = 0) : std::runtime_error(std::move(message)), id_(id) {}
  Error(int id, std::string message) : std::runtime_error(std::move(message)), id_(id) {}
  int errorID() const { return id_; }
  std::string message() const { return what(); }
  virtual const char* name() const { return "Error"; }

 private:
  int id_;
};

#define RT_DECLARE_ERROR(Cls)                                \
  class Cls : public Error {                                 \
   public:                                                   \
    using Error::Error;                                      \
    const char* name() const override { return #Cls; }       \
  };

RT_DECLARE_ERROR(TypeError)
RT_DECLARE_ERROR(ArgumentError)
RT_DECLARE_ERROR(RangeError)
RT_DECLARE_ERROR(ReferenceError)
RT_DECLARE_ERROR(SecurityError)
RT_DECLARE_ERROR(IOError)
RT_DECLARE_ERROR(EOFError)
RT_DECLARE_ERROR(IllegalOperationError)

#undef RT_DECLARE_ERROR

// "Cannot access a property or method of a null object reference."
[[noreturn]] void throwNullReference(const std::string& what = {});

}  // namespace rt
