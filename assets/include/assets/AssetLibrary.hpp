#pragma once
// The asset library: creates art and sounds by symbol name from the data in
// assets/data/*.json, with the registered symbol classes for timelines that
// carry code. Lookups are strict: an unknown name raises rt::ReferenceError,
// because the game relies on missing art failing (hair guards, furniture).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/DataLoader.hpp"
#include "assets/SymbolClassRegistry.hpp"
#include "assets/SymbolDef.hpp"
#include "rt/display/Ref.hpp"

namespace rt {
class BitmapData;
class DisplayObject;
class MovieClip;
class SimpleButton;
}  // namespace rt

namespace assets {

class AssetLibrary {
 public:
  AssetLibrary();  // holds nothing
  AssetLibrary(LibraryData data, SymbolClassRegistry classes);
  // Every *.json in `dir`, merged. Data problems are logged and kept in loadErrors();
  // rt::IOError when `dir` is not a folder.
  static AssetLibrary loadDirectory(const std::filesystem::path& dir, const SymbolClassRegistry& classes = {});

  bool has(std::string_view name) const;
  // rt::ReferenceError when the library holds no such symbol.
  const SymbolDef& def(std::string_view name) const;
  std::vector<std::string> names() const;  // sorted
  const std::vector<std::string>& loadErrors() const;
  const SymbolClassRegistry& classes() const;

  // A new instance of a clip symbol: its registered symbol class if there is
  // one, else a plain MovieClip, with the symbol's timeline and placeholder look.
  // rt::ReferenceError when unknown, rt::TypeError when the symbol is no clip.
  rt::Ref<rt::MovieClip> newMovieClip(std::string_view name) const;
  // A button symbol: its look in up, over (lighter) and down (darker) states.
  rt::Ref<rt::SimpleButton> newSimpleButton(std::string_view name) const;
  // A fresh copy of a bitmap symbol's pixels, generated once at first use.
  std::shared_ptr<rt::BitmapData> newBitmapData(std::string_view name) const;
  // Any symbol that can be placed: a clip, a button or a bitmap (as rt::Bitmap).
  rt::Ref<rt::DisplayObject> newDisplayObject(std::string_view name) const;

  // The recipe of a sound symbol (length and synth) for the sound player.
  // rt::ReferenceError when unknown, rt::TypeError when the symbol is no sound.
  const SymbolDef& newSound(std::string_view name) const;

  // Development only (--asset-autocreate): an unknown name gets a grey
  // placeholder of the kind asked for instead of an error. Each such name is
  // logged once and listed in `report`. Refused while CRISPORA_TESTING is set:
  // tests must see missing art fail.
  void setAutocreate(bool on, std::filesystem::path report = "asset-report.json");
  bool autocreate() const;

 private:
  struct Impl;
  const SymbolDef& lookup(std::string_view name, Kind kind, const char* asWhat) const;
  std::shared_ptr<Impl> impl_;
};

}  // namespace assets
