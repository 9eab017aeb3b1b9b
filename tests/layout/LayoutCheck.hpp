#pragma once
// What a player sees of one screen, checked on the frame a walk reaches it:
// every visible text fits its box and lies over no other text, every enabled
// control can be pressed somewhere without something drawn over it taking
// the press, no caption shows a symbol name, a frame counter or a food's tag
// in place of its name, names a food only in part or breaks a word over two
// lines, no caption is cut short, and nothing a player presses or reads lies
// under what is laid across the screen (tickets parked on the rail, a hint).
// No box of words covers part of a button, no solid box drawn over a text hides
// part of it (but a pop-up's with controls of its own, or a piece put down on
// the spot the text labels), no panel of words runs out under a screen's bar,
// and no art shows only as a thin strip at the window's edge.
// Each check writes the screen as a PNG next to the build so a person can look.
#include <optional>
#include <string>
#include <vector>

#include "rt/geom/Rectangle.hpp"

namespace rt {
class HeadlessHost;
class DisplayObject;
}  // namespace rt

namespace layout_test {

struct Finding {
  std::string text;  // "<kind> <path> …": what a person reads in the failure
};

// The name of the food whose tag the text is, when that tag runs the words of
// the name together ("curlyfry" for "Curly Fries"): words no player should read.
std::optional<std::string> foodTagTitle(const std::string& text);

// The name of the food that the text names only the first words of ("KUNG" for
// "Kung Pao Dip", "AWE-\nSOME" for "Awesome Sauce Dip").
std::optional<std::string> cutFoodName(const std::string& text);

// Whether the text breaks a word over two lines with a hyphen ("parme-\nsan").
bool hasSplitWord(const std::string& text);

// The object's names from the stage down, "a.b.c" (unnamed parts as their symbol or "?").
std::string pathOf(const rt::DisplayObject& object);

// The words drawn in `part` and what it holds, as a player reads them: each
// visible text and each placeholder caption the renderer has room for, line
// breaks as blanks, in drawing order.
std::vector<std::string> wordsShown(const rt::DisplayObject& part);

// Something laid over a screen that a player reads or presses around: a ticket
// parked on the rail, a hint. A control or a text that it overlaps is a fault
// even where the pointer still reaches the control beside it.
struct Cover {
  std::string what;  // a word or two: "rail ticket", "hint"
  const rt::DisplayObject* object;
  // The stage area it takes, when more than the object's own bounds (the rail's
  // band, from the first ticket on it to the last); none: the object's bounds.
  std::optional<rt::Rectangle> area = std::nullopt;
};

// Everything wrong on the stage as it stands now. `typed`: what the player
// typed that the screen may show (names). Typed letters are not the art's words:
// a name with no blank that is wider than its box may go on over two lines,
// as what is typed into a field may; every other finding holds for them.
std::vector<Finding> findLayoutFaults(rt::HeadlessHost& host, const std::vector<Cover>& covers = {},
                                      const std::vector<std::string>& typed = {});

// Checks the screen now showing: writes <build>/layout/<screen>-<W>x<H>.png and
// adds a test failure for each finding.
void checkScreen(rt::HeadlessHost& host, const std::string& screen, const std::vector<Cover>& covers = {},
                 const std::vector<std::string>& typed = {});

}  // namespace layout_test
