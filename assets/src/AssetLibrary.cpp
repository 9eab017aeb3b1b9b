/*
 * Answers lookups of symbol definitions by name and, when switched on, stands in grey placeholders
 * for names the data lacks. lookup() tries the loaded symbols, then the placeholders made earlier,
 * and only then makes a new one, so a name keeps one definition and one kind. The state sits in
 * the Impl behind impl_, which is how const lookups can still add placeholders. A new placeholder
 * also rewrites the report file, if one is set.
 */
#include "assets/AssetLibrary.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

#include "LibraryImpl.hpp"
#include "assets/Look.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"

namespace assets {

AssetLibrary::AssetLibrary() : impl_(std::make_shared<Impl>()) {}

// Delegates to the default constructor so that impl_ exists before data and classes are moved into
// it.
AssetLibrary::AssetLibrary(LibraryData data, SymbolClassRegistry classes) : AssetLibrary() {
  impl_->data = std::move(data);
  impl_->classes = std::move(classes);
}

// Faulty data is logged, not thrown, and the library keeps whatever did parse. A folder that
// cannot be read still throws from loadDataDirectory().
AssetLibrary AssetLibrary::loadDirectory(const std::filesystem::path& dir, const SymbolClassRegistry& classes) {
  AssetLibrary lib(loadDataDirectory(dir), classes);
  for (const auto& e : lib.loadErrors()) rt::log::error("asset data: {}", e);
  return lib;
}

bool AssetLibrary::has(std::string_view name) const { return impl_->data.symbols.count(name) > 0; }

// Looks at loaded data alone: a placeholder made by lookup() is not found here, nor by has() or
// names().
const SymbolDef& AssetLibrary::def(std::string_view name) const {
  auto it = impl_->data.symbols.find(name);
  if (it == impl_->data.symbols.end()) throw rt::ReferenceError(1065, fmt::format("Variable {} is not defined.", name));
  return it->second;
}

std::vector<std::string> AssetLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(impl_->data.symbols.size());
  for (const auto& [name, d] : impl_->data.symbols) out.push_back(name);
  return out;
}

const std::vector<std::string>& AssetLibrary::loadErrors() const { return impl_->data.errors; }
const SymbolClassRegistry& AssetLibrary::classes() const { return impl_->classes; }

const SymbolDef& AssetLibrary::newSound(std::string_view name) const { return lookup(name, Kind::Sound, "sound"); }

void AssetLibrary::setAutocreate(bool on, std::filesystem::path report) {
  const char* testing = std::getenv("CRISPORA_TESTING");
  // Unset, empty and "0" count as not testing; other values, even "false", turn the request down.
  if (on && testing && *testing && std::string_view(testing) != "0") {
    rt::log::error("--asset-autocreate is refused under tests: missing art must fail there");
    on = false;
  }
  impl_->autocreate = on;
  impl_->reportPath = std::move(report);
}

bool AssetLibrary::autocreate() const { return impl_->autocreate; }

const SymbolDef& AssetLibrary::lookup(std::string_view name, Kind kind, const char* asWhat) const {
  auto& s = *impl_;
  if (auto it = s.data.symbols.find(name); it != s.data.symbols.end()) {
    if (it->second.kind != kind)
      throw rt::TypeError(1034, fmt::format("Type Coercion failed: symbol {} is a {}, not a {}.", name,
                                            kindName(it->second.kind), asWhat));
    return it->second;
  }
  if (!s.autocreate) throw rt::ReferenceError(1065, fmt::format("Variable {} is not defined.", name));
  // A placeholder keeps the kind it was first asked for: once "x" was made as a sound, asking for
  // "x" as a bitmap throws.
  if (auto it = s.made.find(name); it != s.made.end()) {
    if (it->second.kind != kind)
      throw rt::TypeError(1034, fmt::format("Type Coercion failed: placeholder {} is a {}, not a {}.", name,
                                            kindName(it->second.kind), asWhat));
    return it->second;
  }
  return s.makePlaceholder(name, kind);
}

const SymbolDef& AssetLibrary::Impl::makePlaceholder(std::string_view name, Kind kind) {
  SymbolDef d;
  d.name = std::string(name);
  d.kind = kind;
  d.origin = "--asset-autocreate";
  switch (kind) {
    case Kind::MovieClip:
    case Kind::Button:
      d.bounds = kDefaultBounds;
      d.look = Look{Look::Shape::Rect, kMissingGrey, std::nullopt, true};
      break;
    case Kind::Bitmap:
      d.bmpW = d.bmpH = 32;
      d.gen = {{"type", "solid"}, {"color", kMissingGrey}};
      break;
    case Kind::Sound:
      d.soundMs = 200;
      d.synth = "blip";
      break;
  }
  rt::log::warn("asset '{}' is missing; using a grey placeholder {}", name, kindName(kind));
  // emplace() takes both arguments by reference and builds the key first, so d.name is copied
  // before d is moved from.
  auto& stored = made.emplace(d.name, std::move(d)).first->second;
  // Points at the entry in made, in order of first request, so entries there must stay where they
  // are.
  madeOrder.push_back(&stored);
  writeReport();
  return stored;
}

void AssetLibrary::Impl::writeReport() {
  // After one failure no further write is tried, so the error is logged once and not for each
  // placeholder.
  if (reportFailed || reportPath.empty()) return;
  nlohmann::json missing = nlohmann::json::array();
  for (const auto* d : madeOrder) missing.push_back({{"name", d->name}, {"kind", kindName(d->kind)}});
  // Written beside the target and renamed over it, so that a reader does not meet a half-written
  // report. The inner block closes the stream before the rename.
  const auto tmp = reportPath.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"missing", missing}}.dump(2) << '\n';
    if (!out) {
      reportFailed = true;
      rt::log::error("cannot write the asset report {}", reportPath.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, reportPath, ec);
  if (ec) {
    reportFailed = true;
    rt::log::error("cannot write the asset report {}: {}", reportPath.string(), ec.message());
  }
}

}  // namespace assets
