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

// Runs work(0) … work(n - 1), each once, on any thread; returns when all are done.
using ParallelFor = std::function<void(std::size_t n, const std::function<void(std::size_t)>& work)>;

class DataLoader {
 public:
  // The parts that need no other text (parsing the JSON, making each symbol's
  // definition) run through `parallel`; the default runs them one by one. The
  // result, messages and their order included, is the same either way.
  explicit DataLoader(ParallelFor parallel = {});
  // `origin` names the text in messages (the file name).
  void addText(std::string_view text, const std::string& origin);
  void addFile(const std::filesystem::path& file);
  // Texts added together: read and made on several threads where `parallel`
  // allows, merged in the order given.
  void addFiles(const std::vector<std::filesystem::path>& files);
  // Expands the families (lists may come from any file) and merges everything.
  LibraryData finish();

  // One text on its way in: parsed, then its symbols made, then merged.
  struct Parsed;

 private:
  struct Family {
    nlohmann::json rule;
    std::string origin;
  };
  void addStyle(const nlohmann::json& style, const std::string& origin, std::vector<std::string>& errors);
  void resolveStyle(nlohmann::json& j, const std::string& origin, std::vector<std::string>& errors);
  // Style first: a text may use the colours and sizes of itself and of the texts before it.
  void applyStyle(Parsed& text);
  void makeSymbols(std::vector<Parsed>& texts);
  void merge(Parsed& text);
  void run(std::size_t n, const std::function<void(std::size_t)>& work);

  ParallelFor parallel_;

  LibraryData data_;
  std::map<std::string, std::string, std::less<>> listOrigin_;
  std::map<std::string, std::string, std::less<>> styleColours_;
  std::map<std::string, double, std::less<>> styleSizes_;
  std::vector<Family> families_;
};

// All *.json directly inside `dir`, in file-name order, read on a few threads.
// rt::IOError when `dir` is not a readable directory.
LibraryData loadDataDirectory(const std::filesystem::path& dir);

}  // namespace assets
