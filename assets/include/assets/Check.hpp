#pragma once
// Checks of the library data that loading one symbol at a time cannot make.
// assetcheck runs them; each message names the symbol and its file.
#include <string>
#include <vector>

#include "assets/DataLoader.hpp"
#include "assets/SymbolClassRegistry.hpp"

namespace assets {

// Every child symbol exists and can sit on a timeline; labels and child spans
// lie within the frames; no symbol contains itself, however deep.
std::vector<std::string> checkData(const LibraryData& data);

// Each registered symbol class against its symbol: the symbol is a movie clip in
// the data, no frame script of a new instance lies past the symbol's frames, and
// every label the class says it jumps or loops to is among the symbol's labels.
std::vector<std::string> checkClasses(const LibraryData& data, const SymbolClassRegistry& classes);

}  // namespace assets
