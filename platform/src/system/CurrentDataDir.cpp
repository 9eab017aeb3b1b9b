#include "rt/app/Runtime.hpp"
#include "rt/system/DataDir.hpp"

namespace rt {

// Apart from DataDir.cpp, so that code without a frame loop (the fuzz targets)
// can resolve folders without linking the runtime.
std::filesystem::path currentDataDir() {
  Runtime* runtime = Runtime::current();
  return resolveDataDir(runtime ? runtime->options().dataDir : std::filesystem::path{});
}

}  // namespace rt
