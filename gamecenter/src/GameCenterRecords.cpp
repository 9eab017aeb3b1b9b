// What the records file's reader and writer share: how a log line shows a
// value, which names the file can hold, and yajl's memory.
#include "GameCenterRecords.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "rt/utils/ByteArray.hpp"

namespace gamecenter::detail {

std::string cut(std::string text, std::size_t most) {
  if (text.size() > most) text = text.substr(0, most - 3) + "...";
  return text;
}

std::string shortText(const nlohmann::json& v) {
  if (v.is_array()) return "an array";
  if (v.is_object()) return "an object";
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    return cut(nlohmann::json(text.substr(0, 40)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  return cut(v.dump());
}

std::string quoted(const std::string& key) { return shortText(nlohmann::json(key)); }

bool isUtf8(std::string_view text) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii || rt::sanitizeUtf8(text) == text;
}

namespace {
// yajl's memory. It grows its stack of open lists and objects 128 bytes at a
// time, each time by realloc, which under the sanitizers always copies: there a
// file nested deep cost time in the square of its depth. A block here grows to
// at least twice its size, and a realloc within it keeps it where it is (yajl
// never asks for less). It comes from operator new, as the rest of the store's does.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t capacity;
};

void* yajlMalloc(void*, std::size_t n) {
  auto* header = static_cast<BlockHeader*>(::operator new(sizeof(BlockHeader) + n, std::nothrow));
  if (!header) return nullptr;
  header->capacity = n;
  return header + 1;
}

void yajlFree(void*, void* block) {
  if (block) ::operator delete(static_cast<BlockHeader*>(block) - 1);
}

void* yajlRealloc(void* ctx, void* block, std::size_t n) {
  if (!block) return yajlMalloc(ctx, n);
  const std::size_t capacity = (static_cast<BlockHeader*>(block) - 1)->capacity;
  if (n <= capacity) return block;
  void* grown = yajlMalloc(ctx, std::max(n, 2 * capacity));
  if (!grown) return nullptr;
  std::memcpy(grown, block, capacity);
  yajlFree(ctx, block);
  return grown;
}
}  // namespace

yajl_alloc_funcs yajlMemory() { return {&yajlMalloc, &yajlRealloc, &yajlFree, nullptr}; }

}  // namespace gamecenter::detail
