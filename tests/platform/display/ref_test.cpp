/*
 * Checks that member access through an empty Ref throws TypeError 1009, and that a mismatched cast
 * throws with as but comes back empty with tryAs.
 */
#include <gtest/gtest.h>

#include "rt/core/Errors.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace {

struct Base : rt::EventDispatcher {
  int n = 1;
};
struct Derived : Base {};
struct Other : rt::EventDispatcher {};

TEST(Ref, NullAccessAndConversions) {
  rt::Ref<Base> empty;
  try {
    (void)empty->n;
    // Reached when the access does not throw, which would otherwise pass unnoticed.
    FAIL();
  } catch (const rt::TypeError& e) {
    EXPECT_EQ(e.errorID(), 1009);
    EXPECT_STREQ(e.what(), "Cannot access a property or method of a null object reference.");
  }
  EXPECT_FALSE(empty.as<Derived>());  // empty stays empty

  rt::Ref<rt::EventDispatcher> d = rt::make<Derived>();
  EXPECT_TRUE(d.as<Base>());
  EXPECT_EQ(d.as<Derived>()->n, 1);
  EXPECT_FALSE(d.tryAs<Other>());
  EXPECT_THROW(d.as<Other>(), rt::TypeError);
}

}  // namespace
