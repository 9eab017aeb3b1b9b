/*
 * Runs the dining customer rig from a fixed table of rows, each with a frame, the part clips to
 * set there and, on some, a stop or a loop. The constructor hands the whole table to ScriptedClip,
 * and scripts() shows callers the same rows. There are two label lists: loopLabels() is read out
 * of the table and follows any edit to it, while labelsPlayed() is written by hand and is the one
 * registration passes on, so a renamed label has to be changed there as well.
 */
#include "timelines/customerDiningMC.hpp"

#include <algorithm>

#include "assets/SymbolClassRegistry.hpp"

namespace {

using rt::frames::LoopTo;
using rt::frames::ScriptRow;
using rt::frames::Stop;

// The animation sheet's keyframes as they stand, the sets of each in the order
// they run: the resets of frames 2 to 349 start with the front hand, the one at
// 546 with the mouth, so an empty holder stops different parts in each.
constexpr ScriptRow kScripts[] = {
    {1, {{"front_shoe", 3}, {"back_shoe", 3}}, Stop()},
    {2, {{"fronthand", 6}, {"mouth", 1}, {"eyes", 1}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 5}}},
    {54, {}, LoopTo("sit")},
    {55, {{"fronthand", 6}, {"mouth", 14}, {"eyes", 1}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 2}}},
    {58, {{"mouth", 13}}},
    {60, {{"mouth", 7}}},
    {64, {{"mouth", 18}}},
    {66, {{"mouth", 2}, {"eyes", 2}}},
    {67, {{"eyes", 3}, {"mouth", 4}}},
    {69, {{"eyes", 2}}},
    {70, {{"eyes", 1}}},
    {72, {{"mouth", 15}}},
    {75, {{"mouth", 2}}},
    {78, {{"mouth", 4}}},
    {82, {{"mouth", 6}}},
    {84, {{"mouth", 20}}},
    {87, {{"mouth", 7}}},
    {92, {}, Stop()},
    {93, {{"fronthand", 6}, {"mouth", 2}, {"eyes", 1}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 2}}},
    {97, {{"mouth", 12}, {"eyes", 3}}},
    {100, {{"backhand", 2}}},
    {106, {{"fronthand", 3}, {"backhand", 2}}},
    {108, {{"fronthand", 3}, {"mouth", 11}, {"eyes", 8}}},
    {121, {}, Stop()},
    {130, {{"fronthand", 6}, {"mouth", 2}, {"eyes", 1}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 2}}},
    {139, {{"mouth", 1}}},
    {142, {{"fronthand", 5}, {"mouth", 16}}},
    {163, {}, Stop()},
    {164, {{"fronthand", 6}, {"mouth", 7}, {"eyes", 1}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 2}}},
    {180, {{"eyes", 3}}},
    {182, {{"eyes", 2}}},
    {183, {{"eyes", 1}}},
    {190, {{"eyes", 2}}},
    {191, {{"eyes", 3}}},
    {193, {{"eyes", 2}}},
    {194, {{"eyes", 1}}},
    {198, {{"mouth", 8}}},
    {218, {}, Stop()},
    {219, {{"fronthand", 6}, {"mouth", 7}, {"eyes", 3}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 2}}},
    {225, {{"mouth", 9}, {"eyes", 9}}},
    {238, {{"mouth", 8}}},
    {239, {{"mouth", 7}, {"eyes", 2}}},
    {240, {{"mouth", 4}, {"eyes", 8}}},
    {244, {{"eyes", 9}}},
    {246, {{"mouth", 13}}},
    {267, {}, Stop()},
    {268, {{"fronthand", 6}, {"mouth", 2}, {"eyes", 1}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 2}}},
    {276, {{"mouth", 18}, {"eyes", 10}}},
    {287, {{"mouth", 7}, {"eyes", 3}}},
    {290, {{"mouth", 6}, {"eyes", 7}}},
    {320, {}, Stop()},
    {321, {{"fronthand", 6}, {"mouth", 2}, {"eyes", 1}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 2}}},
    {326, {{"mouth", 6}, {"eyes", 6}}},
    {331, {{"eyes", 3}}},
    {334, {{"eyes", 6}}},
    {348, {}, Stop()},
    {349, {{"fronthand", 6}, {"mouth", 1}, {"eyes", 1}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 1}}},
    {457, {}, LoopTo("sitbuddy")},
    {458, {{"eyes", 3}}},
    {468, {{"eyes", 1}, {"mouth", 16}}},
    {485, {}, Stop()},
    {486, {{"mouth", 7}}},
    {495, {{"mouth", 8}}},
    {515, {}, Stop()},
    {516, {{"mouth", 7}}},
    {525, {{"eyes", 10}, {"mouth", 6}}},
    {545, {}, Stop()},
    {546, {{"mouth", 1}, {"eyes", 1}, {"fronthand", 6}, {"front_shoe", 3}, {"back_shoe", 3}, {"backhand", 5}}},
    {548, {{"eyes", 2}}},
    {549, {{"eyes", 3}}},
    {551, {{"mouth", 15}, {"eyes", 2}}},
    {552, {{"eyes", 1}}},
    {554, {{"mouth", 16}}},
    {557, {{"mouth", 21}}},
    {558, {{"mouth", 20}}},
    {559, {{"mouth", 15}}},
    {564, {{"mouth", 1}}},
    {566, {{"mouth", 3}}},
    {568, {{"mouth", 8}}},
    {570, {{"mouth", 15}}},
    {573, {{"mouth", 16}}},
    {577, {{"mouth", 15}}},
    {581, {{"mouth", 18}}},
    {583, {{"mouth", 20}}},
    {589, {{"mouth", 3}}},
    {596, {{"mouth", 19}}},
    {599, {{"mouth", 15}}},
    {604, {{"mouth", 16}}},
    {606, {{"mouth", 21}}},
    {609, {{"mouth", 20}}},
    {612, {{"mouth", 5}}},
    {615, {{"mouth", 3}}},
    {617, {{"mouth", 1}}, LoopTo("takeorder")},
};

}  // namespace

// The base class is given kScripts itself, which has static storage, so the rows outlive each rig
// built from them.
customerDiningMC::customerDiningMC(const rt::MakeKey& key) : rt::ScriptedClip(key, kScripts) {}

// A view of the table, valid for the whole run. The rows stand in rising frame order, from 1 to
// 617, and a new row should keep to that.
std::span<const ScriptRow> customerDiningMC::scripts() { return kScripts; }

// Walks the table and keeps the label of each row whose action is a loop, in frame order: "sit"
// from frame 54, "sitbuddy" from 457 and "takeorder" from 617. Nothing filters repeats, so two
// loops to one label would list it twice. The vector is built anew on each call.
std::vector<std::string> customerDiningMC::loopLabels() {
  std::vector<std::string> labels;
  for (const ScriptRow& row : kScripts)
    if (row.action.kind == rt::frames::Action::Kind::LoopTo) labels.emplace_back(row.action.label);
  return labels;
}

// Built on the first call and then returned by reference, so a caller may hold on to it. It comes
// to 13 names: four fixed ones, six moods and three for the buddy. The three labels the table
// loops to are among the first four.
const std::vector<std::string>& customerDiningMC::labelsPlayed() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> out = {"sit", "takeorder", "sitbuddy", "looksundae"};
    // Each mood is wrapped to form its label, so "happy" becomes "lookhappy1". The std::string is
    // needed because + cannot join two plain character pointers.
    for (const char* mood : {"overjoyed", "happy", "decent", "worried", "upset", "pissed"})
      out.push_back("look" + std::string(mood) + "1");
    // These go in as they stand, without the "look" and the "1" that the moods get.
    for (const char* buddy : {"buddyhappy", "buddyok", "buddyangry"}) out.emplace_back(buddy);
    return out;
  }();
  return labels;
}

// Passes labelsPlayed() rather than loopLabels(), which would leave out the labels whose segments
// end in a stop instead of a loop.
void registerDiningRigTimelineClasses(assets::SymbolClassRegistry& registry) {
  registry.add<customerDiningMC>(customerDiningMC::SYMBOL, customerDiningMC::labelsPlayed());
}
