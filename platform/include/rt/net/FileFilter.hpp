#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// One entry of an open dialog's filter list: "Tullo Backup Files", "*.tullo".
// extension may hold several patterns separated by ';' ("*.jpg;*.png").
class FileFilter {
 public:
  FileFilter(std::string description, std::string extension, std::string macType = {})
      : description(std::move(description)), extension(std::move(extension)), macType(std::move(macType)) {}
  std::string description;
  std::string extension;
  std::string macType;
};

// True when the file name matches a pattern of one of the filters (letter case
// ignored); no filters match every name.
bool matchesFilters(std::string_view fileName, const std::vector<FileFilter>& filters);

}  // namespace rt
