#pragma once
// What a player sees of one screen, checked on the frame a walk reaches it:
// every visible text fits its box and lies over no other text, every enabled
// control can be pressed somewhere without something drawn over it taking
// the press, no caption shows a symbol name, a frame counter or a food's tag
// in place of its name, and no caption is cut short. Each check writes the
// screen as a PNG next to the build so a person can look.
#include <optional>
#include <string>
#include <vector>

#include "rt/geom/Rectangle.hpp"

namespace rt {
class HeadlessHost;
class DisplayObject;
}  // namespace rt

namespace layout_test {

// A known fault that the check lets pass. `screen` is a screen name or "*";
// `finding` a part of the finding's text (its kind and object path).
struct LayoutException {
  const char* screen;
  const char* finding;
  const char* reason;
};

struct Finding {
  std::string text;  // "<kind> <path> …": what a person reads in the failure
};

// The name of the food whose tag the text is, when that tag runs the words of
// the name together ("curlyfry" for "Curly Fries"): words no player should read.
std::optional<std::string> foodTagTitle(const std::string& text);

// The object's names from the stage down, "a.b.c" (unnamed parts as their symbol or "?").
std::string pathOf(const rt::DisplayObject& object);

// Everything wrong on the stage as it stands now.
std::vector<Finding> findLayoutFaults(rt::HeadlessHost& host);

// Checks the screen now showing: writes <build>/layout/<screen>-<W>x<H>.png and
// adds a test failure for each finding no exception covers.
void checkScreen(rt::HeadlessHost& host, const std::string& screen);

// The exceptions, each with its reason (kept in one table in LayoutCheck.cpp).
const std::vector<LayoutException>& layoutExceptions();

}  // namespace layout_test
