/*
 * Turns small JSON descriptions into symbols and compares both what is kept and what is reported.
 * Text or a folder of files goes through DataLoader, whose finish() returns symbols, lists and
 * collected error messages; checkData then looks at the finished result for problems that span
 * symbols. Faults in the data come back as text and are not thrown, so the cases search the
 * messages for a telling part. Family expansion is also called directly on parsed JSON, and the
 * later cases cover the choice of asset folder and the data kept with the sources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "TempFolder.hpp"
#include "assets/AssetSearch.hpp"
#include "assets/Check.hpp"
#include "assets/DataLoader.hpp"
#include "assets/Families.hpp"
#include "assets/Look.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"

namespace {

using assets::DataLoader;
using assets::Kind;
using assets::LibraryData;
using nlohmann::json;
using testing_assets::TempFolder;

// Uses a fresh loader for each call, so nothing carries over between cases. The origin is the name
// messages start with, which is why checks on a loaded text look for "test.json: ...".
LibraryData load(const std::string& text, const std::string& origin = "test.json") {
  DataLoader loader;
  loader.addText(text, origin);
  return loader.finish();
}

// Matches a part of a line, so a case can pin the telling words and leave the rest of the message
// free. An empty list gives false.
bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// Serves as failure output: a check that fails on one message then shows the whole list.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(AssetData, ReadsEverySymbolField) {
  auto data = load(R"({
    "symbols": {
      "grillScreenMC": { "frames": 3, "screen": true, "labels": { "b": 3, "a": 1 },
        "children": [
          { "name": "top", "symbol": "bin", "depth": 5, "x": 10, "y": 20, "scaleX": 2, "rotation": 90, "frames": [2] },
          { "name": "holder", "symbol": "@empty", "frames": 2, "alpha": 0.5, "visible": false },
          { "name": "num_txt", "text": { "w": 40, "h": 20, "size": 14, "align": "center", "color": "#ff0000" },
            "mouseEnabled": false },
          { "name": "tag_txt", "text": { "text": "TAG", "background": "#fffdf3", "upright": true } },
          { "name": "hit", "symbol": "@shape", "bounds": [0, 0, 5, 6], "matrix": [1, 0, 0, 1, 3, 4], "masks": "tag_txt" } ] },
      "bin": { "bounds": [-40, -30, 80, 60], "look": { "shape": "ellipse", "fill": "#7a5230", "caption": "B" } },
      "bare": { "look": false },
      "click.wav": { "kind": "sound", "ms": 120, "synth": "click" },
      "sheet": { "kind": "bitmap", "w": 30, "h": 5, "gen": { "type": "digits",
                 "widths": [3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0] } } } })");
  // Stops the case here on a fault. A faulty symbol is left out of the result, so the at() calls
  // below would otherwise throw and hide the message that explains why.
  ASSERT_TRUE(data.errors.empty()) << joined(data.errors);

  const auto& s = data.symbols.at("grillScreenMC");
  EXPECT_EQ(s.kind, Kind::MovieClip);
  EXPECT_EQ(s.totalFrames, 3);
  // The text gives no "bounds"; "screen": true supplies them.
  EXPECT_EQ(s.bounds, assets::kScreenBounds);
  ASSERT_TRUE(s.look.has_value());
  // A movie clip without a "look" still gets one, with a fill worked out from its name. The symbol
  // "bare" below shows how to have none.
  EXPECT_EQ(s.look->fill, assets::colourForName("grillScreenMC"));
  EXPECT_EQ(s.labels, (std::vector<rt::FrameLabel>{{"a", 1}, {"b", 3}}));
  // Ordered by depth; the explicit depth 5 puts "top" in front of the others (depths 1 to 4).
  ASSERT_EQ(s.children.size(), 5u);
  EXPECT_EQ(s.children[0].name, "holder");
  EXPECT_EQ(s.children[4].name, "top");
  const auto& top = s.children[4];
  // A list with one number, [2], means from frame 2 with no end, so the last frame is INT_MAX. The
  // plain number 2 on "holder" means frame 2 alone, so there first and last are both 2.
  EXPECT_EQ(top.firstFrame, 2);
  EXPECT_EQ(top.lastFrame, INT_MAX);
  // scaleX 2 with a turn of 90 degrees and scaleY left at 1 gives a = 2 cos 90 = 0, b = 2 sin 90 =
  // 2, c = -sin 90 = -1 and d = cos 90 = 0; x and y become the last two terms.
  EXPECT_EQ(top.matrix, (rt::Matrix{0, 2, -1, 0, 10, 20}));
  const auto& holder = s.children[0];
  EXPECT_EQ(holder.symbol, assets::kEmptyChild);
  EXPECT_EQ(holder.firstFrame, 2);
  EXPECT_EQ(holder.lastFrame, 2);
  EXPECT_EQ(holder.alpha, 0.5);
  EXPECT_FALSE(holder.visible);
  const auto& txt = s.children[1];
  EXPECT_EQ(txt.symbol, assets::kTextChild);
  ASSERT_TRUE(txt.text.has_value());
  EXPECT_EQ(txt.text->w, 40);
  EXPECT_EQ(txt.text->align, "center");
  EXPECT_EQ(txt.text->color, 0xff0000u);
  // The text names neither a font nor a background: the font has a default, while the background
  // stays unset so that it can be told from a chosen colour.
  EXPECT_EQ(txt.text->font, "Arial");
  EXPECT_EQ(txt.text->background, std::nullopt);
  EXPECT_FALSE(txt.text->upright);
  // Held as an optional, so an explicit false differs from a child that does not mention the mouse
  // at all.
  EXPECT_EQ(txt.mouseEnabled, std::optional<bool>(false));
  const auto& tag = s.children[2];
  ASSERT_TRUE(tag.text.has_value());
  EXPECT_EQ(tag.text->background, std::optional<uint32_t>(0xfffdf3));
  EXPECT_TRUE(tag.text->upright);
  const auto& hit = s.children[3];
  // A "@shape" child has no symbol to take an area from, so it carries its own bounds. Its
  // placement comes from a whole "matrix" here, which may not be mixed with x or y.
  EXPECT_EQ(hit.shapeBounds, (rt::Rectangle{0, 0, 5, 6}));
  EXPECT_EQ(hit.matrix, (rt::Matrix{1, 0, 0, 1, 3, 4}));
  EXPECT_EQ(hit.masks, "tag_txt");
  EXPECT_EQ(txt.masks, "");

  const auto& bin = data.symbols.at("bin");
  EXPECT_EQ(bin.bounds, (rt::Rectangle{-40, -30, 80, 60}));
  EXPECT_EQ(bin.look->shape, assets::Look::Shape::Ellipse);
  EXPECT_EQ(bin.look->fill, 0x7a5230u);
  EXPECT_EQ(bin.look->caption, std::optional<std::string>("B"));
  // "look": false asks for no look at all, unlike leaving the field out. The bounds do not depend
  // on the look and fall back to the default.
  EXPECT_EQ(data.symbols.at("bare").look, std::nullopt);
  EXPECT_EQ(data.symbols.at("bare").bounds, assets::kDefaultBounds);

  const auto& snd = data.symbols.at("click.wav");
  EXPECT_EQ(snd.kind, Kind::Sound);
  EXPECT_EQ(snd.soundMs, 120);
  EXPECT_EQ(snd.synth, "click");
  const auto& bmp = data.symbols.at("sheet");
  EXPECT_EQ(bmp.kind, Kind::Bitmap);
  EXPECT_EQ(bmp.bmpW, 30);
  // The recipe is kept as JSON. Its eleven widths, ten of 3 and one of 0, add up to 30, the width
  // of the sheet; the loader refuses a sheet where the two differ.
  EXPECT_EQ(bmp.gen["type"], "digits");
}

// Puts one faulty definition at a time under "x", next to a sound symbol "ok". Some rows refer to
// a symbol "y" that is not defined anywhere; that is no part of the expected message, because the
// loader leaves references between symbols to checkData.
TEST(AssetData, FaultySymbolsAreLeftOutWithAMessage) {
  struct Case {
    const char* symbol;  // the definition of "x"
    // A part of the expected message, not the whole line.
    const char* message;
    // Whether "x" is still in the library afterwards. It is false in all rows: a faulty symbol is
    // dropped whole, not repaired with defaults.
    bool kept;
  } cases[] = {
      {R"({ "frame": 3 })", "unknown field 'frame'", false},
      {R"({ "frames": 0 })", "'frames' must be a whole number", false},
      {R"({ "frames": "ten" })", "'frames' must be a whole number", false},
      {R"({ "kind": "sprite" })", "unknown kind 'sprite'", false},
      {R"({ "frames": 4, "labels": { "a": 2, "b": 2 } })", "labels 'a' and 'b' share frame 2", false},
      {R"({ "children": [ { "name": "c" } ] })", "needs a 'symbol' or a 'text'", false},
      {R"({ "children": [ { "symbol": "@group" } ] })", "unknown child kind '@group'", false},
      {R"({ "children": [ { "symbol": "y", "frames": [5, 2] } ] })", "'frames' must be a frame", false},
      {R"({ "children": [ { "symbol": "y", "x": 1, "matrix": [1, 0, 0, 1, 0, 0] } ] })", "either 'matrix'", false},
      {R"({ "children": [ { "symbol": "y", "bounds": [0, 0, 1, 1] } ] })", "belong to \"@shape\"", false},
      {R"({ "children": [ { "name": "m", "symbol": "@shape", "masks": "lid" } ] })",
       "child 'm' masks 'lid', which is no other child", false},
      {R"({ "frames": 3, "children": [ { "name": "lid", "symbol": "y", "frames": [1, 2] },
                                      { "name": "m", "symbol": "@shape", "masks": "lid" } ] })",
       "child 'm' and 'lid', which it masks, must both stay on every frame", false},
      {R"({ "look": { "fill": "red" } })", "'fill' must be a colour", false},
      {R"({ "bounds": [0, 0, -1, 5] })", "'bounds' must be [x, y, width, height]", false},
      {R"({ "kind": "sound" })", "a sound needs 'ms' above 0", false},
      {R"({ "kind": "button", "frames": 4 })", "unknown field 'frames'", false},
      {R"({ "kind": "bitmap", "w": 10, "h": 4 })", "a bitmap needs a 'gen' recipe", false},
      {R"({ "kind": "bitmap", "w": 10, "h": 4, "gen": { "type": "plasma" } })", "unknown bitmap generator", false},
      {R"({ "kind": "bitmap", "w": 10, "h": 4, "gen": { "type": "digits", "widths": [1,1,1,1,1,1,1,1,1,1,1] } })",
       "widths add up to 11, not the sheet width 10", false},
      {R"({ "kind": "bitmap", "w": 10, "h": 4, "gen": { "type": "checker", "colors": ["#000000"], "cell": 2 } })",
       "a checker needs two 'colors'", false},
  };
  for (const auto& c : cases) {
    // The row { "frames": 0 } becomes { "symbols": { "x": { "frames": 0 }, "ok": {} } }.
    auto data = load(std::string(R"({ "symbols": { "x": )") + c.symbol + R"(, "ok": {} } })");
    EXPECT_TRUE(anyContains(data.errors, c.message)) << c.symbol << "\n" << joined(data.errors);
    // The message must also lead back to its place, by file and symbol name.
    EXPECT_TRUE(anyContains(data.errors, "test.json: symbol 'x'")) << c.symbol;
    EXPECT_EQ(data.symbols.count("x") == 1, c.kept) << c.symbol;
    EXPECT_EQ(data.symbols.count("ok"), 1u) << "a fault in one symbol must not cost its neighbours";
  }
}

// One good file stands beside one that breaks off, one with an array on top and one with a
// misspelt section. The good one must load as if it were alone.
TEST(AssetData, DamagedFilesCostOnlyThemselves) {
  TempFolder dir;
  dir.write("a.json", R"({ "symbols": { "one": {} } })");
  dir.write("b.json", R"({ "symbols": { "two": )");
  dir.write("c.json", R"([1, 2])");
  dir.write("d.json", R"({ "symbol": {} })");
  // Has no .json ending and must be passed over: read as data, it would add a fourth message to
  // the three counted below.
  dir.write("notes.txt", "not data");
  auto data = assets::loadDataDirectory(dir.path());
  EXPECT_EQ(data.symbols.size(), 1u);
  EXPECT_TRUE(anyContains(data.errors, "b.json: not valid JSON"));
  EXPECT_TRUE(anyContains(data.errors, "c.json: the top level must be an object"));
  EXPECT_TRUE(anyContains(data.errors, "d.json: unknown section 'symbol'"));
  EXPECT_EQ(data.errors.size(), 3u) << joined(data.errors);

  // A folder that does not exist is thrown as an error, since there is no result to return
  // messages with.
  EXPECT_THROW(assets::loadDataDirectory(dir.path() / "absent"), rt::IOError);
}

// Both files define the symbol "dup" and the list "clips", and b_menus.json also defines "c_B", a
// name the family in a_hud.json makes as well. The first two clashes are faults, the third is
// allowed.
TEST(AssetData, FilesMergeAndDuplicatesNameBothFiles) {
  TempFolder dir;
  dir.write("a_hud.json", R"({ "lists": { "clips": ["A", "B"] }, "symbols": { "dup": { "frames": 2 } },
                              "families": [ { "pattern": "c_{clip}", "clip": "@clips" } ] })");
  dir.write("b_menus.json", R"({ "lists": { "clips": ["Z"] }, "symbols": { "dup": { "frames": 3 },
                                 "c_B": { "frames": 7 } } })");
  auto data = assets::loadDataDirectory(dir.path());
  EXPECT_TRUE(anyContains(data.errors, "symbol 'dup' is defined in both a_hud.json and b_menus.json"))
      << joined(data.errors);
  EXPECT_TRUE(anyContains(data.errors, "list 'clips' is defined in both a_hud.json and b_menus.json"));
  // Exactly two messages: the explicit "c_B" replaces the family's member without a word.
  EXPECT_EQ(data.errors.size(), 2u) << joined(data.errors);
  EXPECT_EQ(data.symbols.at("dup").totalFrames, 2) << "the first file in name order keeps the name";
  // The second list is refused whole and not appended, so "Z" is absent and the family makes no
  // "c_Z".
  EXPECT_EQ(data.lists.at("clips"), (std::vector<std::string>{"A", "B"}));
  // A family member of the same name as an explicit symbol gives way to it.
  EXPECT_EQ(data.symbols.at("c_A").origin, "a_hud.json: c_{clip}");
  EXPECT_EQ(data.symbols.at("c_B").totalFrames, 7);
  EXPECT_EQ(data.symbols.at("c_B").origin, "b_menus.json");
}

// The loader makes files and symbols on several threads: the library and its
// messages, in their order, must not depend on which job ends first.
TEST(AssetData, TheOrderOfWorkChangesNothingNotEvenTheOrderOfMessages) {
  TempFolder dir;
  dir.write("style.json", R"({ "style": { "colours": { "ink": "#102030", "bad": "red" } } })");
  dir.write("a.json", R"({ "lists": { "clips": ["A", "B"] },
      "symbols": { "dup": { "frames": 2 }, "broken": { "frames": "many" }, "inked": { "look": { "fill": "@ink" } },
                   "unknown": { "look": { "fill": "@nope" } } },
      "families": [ { "pattern": "c_{clip}", "clip": "@clips" }, { "pattern": "c_{clip}", "clip": "@clips" },
                    { "pattern": "d_{clip}", "clip": "@absent" } ] })");
  dir.write("b.json", R"({ "symbols": { "dup": { "frames": 3 }, "c_B": { "frames": 7 }, "worse": [] },
                           "lists": { "clips": ["Z"] } })");
  dir.write("c.json", R"({ "symbols": { "two": )");
  std::vector<std::filesystem::path> files;
  // The same four files the folder load will find. Its messages are compared with those of this
  // list in order, so the two ways of loading must agree on the order of files as well.
  for (const char* name : {"style.json", "a.json", "b.json", "c.json"}) files.push_back(dir.path() / name);

  // The reference run that the other two are held against.
  DataLoader inTurn;
  inTurn.addFiles(files);
  const LibraryData one = inTurn.finish();
  // The jobs of each batch run last one first.
  DataLoader backwards([](std::size_t n, const std::function<void(std::size_t)>& work) {
    // The test comes before the decrement: for n = 3 the jobs run as 2, 1, 0, and for n = 0 the
    // body is not entered, so the unsigned index cannot wrap round into a job number.
    for (std::size_t i = n; i-- > 0;) work(i);
  });
  backwards.addFiles(files);
  const LibraryData other = backwards.finish();
  const LibraryData threaded = assets::loadDataDirectory(dir.path());

  // Makes sure the input does produce messages. Without it, equal but empty lists would pass the
  // comparison below and prove nothing about order.
  EXPECT_GE(one.errors.size(), 8u) << joined(one.errors);
  for (const LibraryData* data : {&other, &threaded}) {
    EXPECT_EQ(data->errors, one.errors);
    EXPECT_EQ(data->lists, one.lists);
    // Equal sizes, together with finding each name of the first result in the other, mean that
    // both hold the same set of names.
    ASSERT_EQ(data->symbols.size(), one.symbols.size());
    for (const auto& [name, def] : one.symbols) {
      ASSERT_TRUE(data->symbols.count(name)) << name;
      // The origin shows which definition won a clash. A job that ended early and took the name
      // "dup" for b.json would show here, and in the frame count as 3 instead of 2.
      EXPECT_EQ(data->symbols.at(name).origin, def.origin) << name;
      EXPECT_EQ(data->symbols.at(name).totalFrames, def.totalFrames) << name;
    }
  }
}

TEST(AssetData, StyleNamesGiveColoursAndTextSizes) {
  TempFolder dir;
  // "a_..." sorts before "style.json" yet still sees its names.
  dir.write("a_menu.json", R"({ "symbols": {
      "panel": { "look": { "fill": "@paper" },
                 "children": [ { "name": "t", "text": { "size": "@body", "color": "@ink" } },
                               { "name": "h", "symbol": "@empty" } ] },
      "checks": { "kind": "bitmap", "w": 8, "h": 8, "gen": { "type": "checker", "cell": 4, "colors": ["@ink", "@paper"] } },
      "bad": { "look": { "fill": "@nosuch" }, "children": [ { "name": "t", "text": { "size": "@nosize" } } ] } } })");
  // Two entries are wrong on purpose: "pink" is not written as a colour number, and a text size of
  // 0 is refused. The good names beside them must still work.
  dir.write("style.json", R"({ "style": { "colours": { "ink": "#2b1a0a", "paper": "#f2e3c0", "odd": "pink" },
                                          "sizes": { "body": 18, "zero": 0 } } })");
  auto data = assets::loadDataDirectory(dir.path());
  const auto& panel = data.symbols.at("panel");
  ASSERT_TRUE(panel.look.has_value());
  EXPECT_EQ(panel.look->fill, 0xf2e3c0u);
  ASSERT_EQ(panel.children.size(), 2u);
  ASSERT_TRUE(panel.children[0].text.has_value());
  EXPECT_EQ(panel.children[0].text->size, 18);
  EXPECT_EQ(panel.children[0].text->color, 0x2b1a0au);
  EXPECT_EQ(panel.children[1].symbol, "@empty") << "symbol references are not style names";
  // Colour names are resolved inside a bitmap's recipe too, not just in looks and texts.
  EXPECT_EQ(data.symbols.count("checks"), 1u) << joined(data.errors);
  EXPECT_EQ(data.symbols.count("bad"), 0u);
  // Both faults of the one symbol "bad" are reported, so an unknown colour does not hide an
  // unknown size.
  EXPECT_TRUE(anyContains(data.errors, "a_menu.json: no style colour '@nosuch'")) << joined(data.errors);
  EXPECT_TRUE(anyContains(data.errors, "a_menu.json: no style size '@nosize'")) << joined(data.errors);
  EXPECT_TRUE(anyContains(data.errors, "style.json: style colour 'odd'")) << joined(data.errors);
  EXPECT_TRUE(anyContains(data.errors, "style.json: style size 'zero'")) << joined(data.errors);
}

// Expands one rule with two variables and three kinds of "clip" value: a list reference, a plain
// name and another list reference. That makes 4 clips times 2 parts, 8 members.
TEST(AssetFamilies, ExpandEveryCombinationWithTablesByValue) {
  assets::NameLists lists{{"clips", {"Temani", "Vizi"}}, {"more", {"Ikku"}}};
  std::vector<std::string> errors;
  auto members = assets::expandFamily(json::parse(R"({
      "pattern": "customer_{clip}_{part}", "clip": ["@clips", "Zod", "@more"], "part": ["body", "eyes"],
      "frames": { "eyes": 10, "Zod": 4, "*": 2 },
      "look": { "caption": "{part} of {clip}", "fill": { "body": "#102030", "*": "#000000" } },
      "children": [ { "name": "inner", "symbol": "customer_{clip}_head_{part}" } ] })"),
                                      lists, "customers.json", errors);
  // The checks below index into members, so the case must not go on with a rule that failed.
  ASSERT_TRUE(errors.empty()) << joined(errors);
  std::vector<std::string> names;
  for (const auto& m : members) names.push_back(m.name);
  // The values keep the order they are written in, with lists opened in place, and the last
  // variable changes fastest. Zod is clip 2 and eyes is part 1, so that member sits at 2 * 2 + 1 =
  // 5.
  EXPECT_EQ(names, (std::vector<std::string>{"customer_Temani_body", "customer_Temani_eyes", "customer_Vizi_body",
                                             "customer_Vizi_eyes", "customer_Zod_body", "customer_Zod_eyes",
                                             "customer_Ikku_body", "customer_Ikku_eyes"}));
  const auto& zodEyes = members[5].symbol;
  // The "frames" table has entries for both values of this member, Zod with 4 and eyes with 10.
  // {clip} comes before {part} in the pattern, so Zod's 4 is taken.
  EXPECT_EQ(zodEyes["frames"], 4) << "the first variable in the pattern picks first";
  // Temani has no entry of its own, so the choice passes to the next variable and eyes gives 10.
  EXPECT_EQ(members[1].symbol["frames"], 10);
  // Neither Temani nor body is in the table, so "*" gives 2.
  EXPECT_EQ(members[0].symbol["frames"], 2);
  EXPECT_EQ(zodEyes["look"]["caption"], "eyes of Zod");
  EXPECT_EQ(members[0].symbol["look"]["fill"], "#102030");
  EXPECT_EQ(zodEyes["look"]["fill"], "#000000");
  // Variables are replaced at any depth reached here, including inside the objects of a child
  // list.
  EXPECT_EQ(zodEyes["children"][0]["symbol"], "customer_Zod_head_eyes");
  EXPECT_FALSE(zodEyes.contains("clip")) << "variables are not symbol fields";
}

// Each rule breaks one requirement and must give no members at all, together with a message that
// says which.
TEST(AssetFamilies, FaultyRulesYieldNothing) {
  struct Case {
    const char* rule;
    const char* message;
  } cases[] = {
      {R"({ "clip": ["A"] })", "needs a \"pattern\""},
      {R"({ "pattern": "plain" })", "has no {variable}"},
      {R"({ "pattern": "c_{clip", "clip": ["A"] })", "unbalanced braces"},
      {R"({ "pattern": "c_{clip}" })", "no values for {clip}"},
      {R"({ "pattern": "c_{clip}", "clip": "@nowhere" })", "unknown list 'nowhere'"},
      {R"({ "pattern": "c_{clip}", "clip": [1, 2] })", "values must be names"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    // No lists are passed in, so "@nowhere" cannot be found.
    auto members = assets::expandFamily(json::parse(c.rule), {}, "f.json", errors);
    EXPECT_TRUE(members.empty()) << c.rule;
    EXPECT_TRUE(anyContains(errors, c.message)) << c.rule << "\n" << joined(errors);
  }
  std::vector<std::string> errors;
  // Here the list exists but holds no names: zero values give zero members, which differs from the
  // unknown list above.
  EXPECT_TRUE(assets::expandFamily(json::parse(R"({ "pattern": "c_{clip}", "clip": "@empty" })"), {{"empty", {}}},
                                   "f.json", errors)
                  .empty());
  EXPECT_TRUE(errors.empty()) << "an empty list is no fault";

  // Two families making one name: the second is refused, naming both rules.
  auto data = load(R"({ "families": [ { "pattern": "a_{x}", "x": ["b_c"] }, { "pattern": "a_b_{y}", "y": ["c"] } ] })");
  // a_{x} with "b_c" and a_b_{y} with "c" both spell a_b_c.
  EXPECT_TRUE(anyContains(data.errors, "symbol 'a_b_c' is made by both test.json: a_{x} and test.json: a_b_{y}"))
      << joined(data.errors);
}

// Every symbol here is well formed by itself, so the loader accepts all four. The problems appear
// when a symbol is compared with its own frame count or with the symbols its children name.
TEST(AssetCheck, FindsWhatSingleSymbolsCannotShow) {
  auto data = load(R"({ "symbols": {
      "a": { "frames": 2, "labels": { "late": 3 }, "children": [
               { "name": "ghost", "symbol": "nothing" }, { "name": "noise", "symbol": "s.wav" },
               { "name": "b", "symbol": "b" }, { "name": "far", "symbol": "@empty", "frames": [4, 5] } ] },
      "b": { "children": [ { "name": "c", "symbol": "c" } ] },
      "c": { "children": [ { "name": "back", "symbol": "b" } ] },
      "s.wav": { "kind": "sound", "ms": 10 } } })");
  ASSERT_TRUE(data.errors.empty()) << joined(data.errors);
  auto problems = assets::checkData(data);
  EXPECT_TRUE(anyContains(problems, "symbol 'a': label 'late' on frame 3 is past its 2 frames"));
  EXPECT_TRUE(anyContains(problems, "child 'ghost' uses unknown symbol 'nothing'"));
  EXPECT_TRUE(anyContains(problems, "child 'noise' uses the sound 's.wav'"));
  // "far" is shown on frames 4 to 5 of a parent with 2 frames, so it could not appear.
  EXPECT_TRUE(anyContains(problems, "child 'far' starts on frame 4, past its 2 frames"));
  EXPECT_TRUE(anyContains(problems, "contains itself: b -> c -> b"));
  // The loop between b and c is counted once, although it can be entered from a, b or c.
  EXPECT_EQ(problems.size(), 5u) << joined(problems);
}

TEST(AssetSearch, TakesFlagsAndFindsTheFirstFolderThatExists) {
  std::vector<std::string> args{"--frames", "3", "--assets", "/x", "--asset-autocreate", "NAME"};
  auto a = assets::takeAssetArgs(args);
  EXPECT_EQ(a.dir, std::optional<std::filesystem::path>("/x"));
  EXPECT_TRUE(a.autocreate);
  // The asset flags are taken out along with the value of --assets. What belongs to the program,
  // "--frames 3" and the name, stays in its order for the next parser.
  EXPECT_EQ(args, (std::vector<std::string>{"--frames", "3", "NAME"}));

  TempFolder dir;
  const auto root = dir.path();
  std::filesystem::create_directories(root / "cli");
  std::filesystem::create_directories(root / "env");
  std::filesystem::create_directories(root / "share/crispora/assets");
  std::filesystem::create_directories(root / "src");
  std::filesystem::create_directories(root / "bin");
  const auto missing = root / "missing";
  // This setting outlives the case, so it is put back at the end. The checks in between are
  // EXPECTs, which carry on after a failure and so do not skip the restoring call.
  rt::log::setStderrFallback(false);
  struct Case {
    std::optional<std::filesystem::path> cli, env;
    bool installed;
    std::filesystem::path want;
  } cases[] = {
      {root / "cli", root / "env", true, root / "cli"},
      {missing, root / "env", true, root / "env"},
      {std::nullopt, missing, true, root / "share/crispora/assets"},
      {std::nullopt, std::nullopt, false, root / "src"},
  };
  for (const auto& c : cases) {
    // For an installed program the candidate is the folder of the binary, root/bin; the assets are
    // then found beside it under share/crispora/assets.
    assets::AssetDirCandidates cand{c.cli, c.env, c.installed ? std::optional(root / "bin") : std::nullopt,
                                    root / "src"};
    EXPECT_EQ(assets::findAssetDir(cand), c.want);
  }
  // The source folder gets no special treatment: if it is missing too, the answer is empty and not
  // a path that fails later.
  EXPECT_EQ(assets::findAssetDir({std::nullopt, std::nullopt, std::nullopt, missing}), std::nullopt);
  rt::log::setStderrFallback(true);
}

// Runs both stages over the real data, as the loader judges symbols one by one and checkData
// judges how they fit together. Any message from either stage fails the case, so an edit to the
// data is tested here too.
TEST(AssetData, TheGamesOwnDataLoadsCleanly) {
  auto data = assets::loadDataDirectory(CRISPORA_SOURCE_ASSET_DIR);
  EXPECT_TRUE(data.errors.empty()) << joined(data.errors);
  auto problems = assets::checkData(data);
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

}  // namespace
