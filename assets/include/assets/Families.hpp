#pragma once
// Families give bulk names by rule. A family is a name pattern with variables
// in braces, one list of values per variable (inline, "@listName", or a mix),
// and a symbol template that every combination shares:
//
//   { "pattern": "customer_{clip}_{part}", "clip": "@customerClips",
//     "part": ["body", "eyes"], "frames": { "eyes": 10, "*": 2 } }
//
// In the template, "{var}" inside any string is replaced by the value, and an
// object holding a "*" key is a table by value: the first variable value (in
// pattern order) that is a key picks the entry, else "*" does.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/DataLoader.hpp"

namespace assets {

struct FamilyMember {
  std::string name;
  nlohmann::json symbol;
};

// Problems go to `errors` prefixed with `origin`; a faulty family yields nothing.
std::vector<FamilyMember> expandFamily(const nlohmann::json& rule, const NameLists& lists, const std::string& origin,
                                       std::vector<std::string>& errors);

}  // namespace assets
