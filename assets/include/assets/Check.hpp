#pragma once
// Checks of the library data that loading one symbol at a time cannot make.
// assetcheck runs them; each message names the symbol and its file.
#include <string>
#include <vector>

#include "assets/DataLoader.hpp"

namespace assets {

// Every child symbol exists and can sit on a timeline; labels and child spans
// lie within the frames; no symbol contains itself, however deep.
std::vector<std::string> checkData(const LibraryData& data);

}  // namespace assets
