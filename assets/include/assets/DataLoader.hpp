#pragma once
// Reads the library data: every assets/data/*.json, merged. A file holds
// "lists" (named lists of names), "symbols" (name -> definition) and
// "families" (bulk rules such as "customer_{clip}_{part}", expanded here).
// A "style" section names colours and text sizes ({"colours": {"ink":
// "#2b1a0a"}, "sizes": {"body": 22}}); any colour or text size written
// "@name" takes the named value, so the screens share one palette. A style
// name is known to the texts added after it (loadDataDirectory reads
// style.json first).
//
// Problems never throw: each is recorded with the file it comes from, and only
// the faulty symbol, list or family is left out, so a damaged file costs the
// game just that art. assetcheck fails on any recorded problem.
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "assets/SymbolDef.hpp"

namespace assets {

using NameLists = std::map<std::string, std::vector<std::string>, std::less<>>;

struct LibraryData {
  std::map<std::string, SymbolDef, std::less<>> symbols;
  NameLists lists;
  std::vector<std::string> errors;  // "<file>: <what>"
};

// Turns one symbol's JSON into a definition. Problems go to `errors`, prefixed
// with `origin`; the answer is empty when the symbol is unusable.
std::optional<SymbolDef> parseSymbol(const std::string& name, const nlohmann::json& j, const std::string& origin,
                                     std::vector<std::string>& errors);

class DataLoader {
 public:
  // `origin` names the text in messages (the file name).
  void addText(std::string_view text, const std::string& origin);
  void addFile(const std::filesystem::path& file);
  // Expands the families (lists may come from any file) and merges everything.
  LibraryData finish();

 private:
  struct Family {
    nlohmann::json rule;
    std::string origin;
  };
  void addStyle(const nlohmann::json& style, const std::string& origin);
  void resolveStyle(nlohmann::json& j, const std::string& origin);

  LibraryData data_;
  std::map<std::string, std::string, std::less<>> listOrigin_;
  std::map<std::string, std::string, std::less<>> styleColours_;
  std::map<std::string, double, std::less<>> styleSizes_;
  std::vector<Family> families_;
};

// All *.json directly inside `dir`, in file-name order. rt::IOError when `dir`
// is not a readable directory.
LibraryData loadDataDirectory(const std::filesystem::path& dir);

}  // namespace assets
