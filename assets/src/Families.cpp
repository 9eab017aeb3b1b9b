/*
 * Expands one JSON rule into a family of members, one for each combination of values its pattern
 * variables can take. The variable names are read out of the pattern first, then each name's
 * values are resolved from the rule, through shared lists where asked, and finally a Binding of
 * one value per variable is substituted into the pattern and the rest of the rule. A faulty rule
 * yields no members and adds one message to the caller's errors.
 */
#include "assets/Families.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace assets {

namespace {

using json = nlohmann::json;
using Binding = std::vector<std::pair<std::string, std::string>>;  // variable -> value, pattern order

// Each variable is listed once, by first appearance, so "{a}_{b}_{a}" gives a, b. An unclosed
// brace, an empty {} or a stray } clears ok, and the list must then not be used.
std::vector<std::string> patternVariables(const std::string& pattern, bool& ok) {
  std::vector<std::string> vars;
  ok = true;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '}') ok = false;
    if (pattern[i] != '{') continue;
    auto end = pattern.find('}', i + 1);
    if (end == std::string::npos || end == i + 1) {
      ok = false;
      break;
    }
    std::string v = pattern.substr(i + 1, end - i - 1);
    if (std::find(vars.begin(), vars.end(), v) == vars.end()) vars.push_back(v);
    i = end;
  }
  return vars;
}

// A {name} the binding lacks stays as written. Inserted values are not scanned again, because i
// moves on through the input only.
std::string substitute(const std::string& s, const Binding& b) {
  if (s.find('{') == std::string::npos) return s;
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '{') {
      auto end = s.find('}', i + 1);
      if (end != std::string::npos) {
        std::string_view key(s.data() + i + 1, end - i - 1);
        auto it = std::find_if(b.begin(), b.end(), [&](const auto& p) { return p.first == key; });
        if (it != b.end()) {
          out += it->second;
          i = end;
          continue;
        }
      }
    }
    out += s[i];
  }
  return out;
}

json instantiate(const json& t, const Binding& b) {
  if (t.is_string()) return substitute(t.get<std::string>(), b);
  if (t.is_array()) {
    json out = json::array();
    for (const auto& e : t) out.push_back(instantiate(e, b));
    return out;
  }
  if (t.is_object()) {
    // An object with a "*" key is a choice: with a variable bound to red, {"red": 1, "*": 2}
    // becomes 1, and bound to blue it becomes 2. Variables are tried in pattern order and the
    // first match wins.
    if (t.contains("*")) {
      for (const auto& [var, value] : b)
        if (auto it = t.find(value); it != t.end()) return instantiate(*it, b);
      return instantiate(t["*"], b);
    }
    json out = json::object();
    for (const auto& [k, v] : t.items()) out[k] = instantiate(v, b);
    return out;
  }
  return t;
}

// A variable's values: an inline list whose entries may name lists ("@x"), or one list name.
bool resolveValues(const json& values, const NameLists& lists, std::vector<std::string>& out, std::string& problem) {
  auto addEntry = [&](const std::string& s) {
    if (!s.empty() && s[0] == '@') {
      auto it = lists.find(std::string_view(s).substr(1));
      if (it == lists.end()) {
        problem = fmt::format("unknown list '{}'", s.substr(1));
        return false;
      }
      // Names from a list are added as they stand, so an "@x" inside one is not followed.
      out.insert(out.end(), it->second.begin(), it->second.end());
    } else {
      out.push_back(s);
    }
    return true;
  };
  if (values.is_string()) return addEntry(values.get<std::string>());
  if (!values.is_array()) {
    problem = "values must be a list of names or \"@listName\"";
    return false;
  }
  for (const auto& e : values) {
    if (!e.is_string()) {
      problem = "values must be names";
      return false;
    }
    if (!addEntry(e.get<std::string>())) return false;
  }
  return true;
}

}  // namespace

std::vector<FamilyMember> expandFamily(const json& rule, const NameLists& lists, const std::string& origin,
                                       std::vector<std::string>& errors) {
  std::vector<FamilyMember> members;
  auto fail = [&](const std::string& what) {
    errors.push_back(fmt::format("{}: family '{}': {}", origin,
                                 rule.is_object() && rule.contains("pattern") ? rule["pattern"].dump() : "?", what));
    return std::vector<FamilyMember>{};
  };
  if (!rule.is_object() || !rule.contains("pattern") || !rule["pattern"].is_string())
    return fail("needs a \"pattern\" string");
  const std::string pattern = rule["pattern"].get<std::string>();
  bool ok = true;
  auto vars = patternVariables(pattern, ok);
  if (!ok) return fail("unbalanced braces in the pattern");
  // The combination loop below relies on this: it returns only from its carry step, which never
  // runs without variables.
  if (vars.empty()) return fail("the pattern has no {variable}");

  std::vector<std::vector<std::string>> values(vars.size());
  for (std::size_t i = 0; i < vars.size(); ++i) {
    if (!rule.contains(vars[i])) return fail(fmt::format("no values for {{{}}}", vars[i]));
    std::string problem;
    if (!resolveValues(rule[vars[i]], lists, values[i], problem))
      return fail(fmt::format("{{{}}}: {}", vars[i], problem));
    // An empty list means an empty family, not an error. Past this point values[i][0] exists for
    // each variable.
    if (values[i].empty()) return members;
  }
  json tmpl = json::object();
  for (const auto& [k, v] : rule.items())
    if (k != "pattern" && std::find(vars.begin(), vars.end(), k) == vars.end()) tmpl[k] = v;

  // Every combination, the last variable changing fastest.
  std::vector<std::size_t> at(vars.size(), 0);
  Binding b(vars.size());
  for (;;) {
    for (std::size_t i = 0; i < vars.size(); ++i) b[i] = {vars[i], values[i][at[i]]};
    members.push_back({substitute(pattern, b), instantiate(tmpl, b)});
    // Counts like an odometer: with a in x, y and b in 1, 2 the order is x1, x2, y1, y2. An index
    // that overflows returns to 0 and carries left; a carry out of the first variable ends the
    // family.
    std::size_t i = vars.size();
    while (i > 0) {
      --i;
      if (++at[i] < values[i].size()) break;
      at[i] = 0;
      if (i == 0) return members;
    }
  }
}

}  // namespace assets
