// htmlText conversion and restrict patterns take whatever text the game or the
// player hands them: they must never crash, and the markup must always parse.
#include <pango/pango.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rt/text/HtmlToMarkup.hpp"
#include "rt/text/Restrict.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const rt::HtmlText out = rt::htmlToMarkup(input);
  GError* error = nullptr;
  if (!pango_parse_markup(out.markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error)) std::abort();
  const rt::Restrict restrict(input.substr(0, 32));
  (void)restrict.filter(input);
  return 0;
}
