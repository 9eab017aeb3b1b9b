#pragma once
// The characters an input field accepts from the player, written as the runtime
// writes them: single characters and ranges ("0-9A-Za-z"); "^" switches between
// accepting and refusing the characters that follow; "\" takes the next
// character literally ("\-", "\^", "\\"). A pattern that starts with "^" accepts
// everything not refused; an empty pattern accepts nothing. The last item that
// names a character decides.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Restrict {
 public:
  explicit Restrict(std::string_view pattern);
  bool allows(char32_t c) const;
  // The UTF-8 text without the refused characters.
  std::string filter(std::string_view text) const;

 private:
  struct Item {
    char32_t lo, hi;
    bool accept;
  };
  std::vector<Item> items_;
  bool acceptOthers_ = false;
};

}  // namespace rt
