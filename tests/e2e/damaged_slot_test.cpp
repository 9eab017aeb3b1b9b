// Slots damaged the ways a disk, another build or a hand editor damage them,
// each continued from the title and played as a player would through a whole
// day: no error escapes, no day stalls, nothing that is not a number reaches the
// profile or the disk, each repair is logged once and the file as it came is
// kept beside the slot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MessageBar.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "gamecenter/GameCenter.hpp"
#include "gamecenter/GameCenterStore.hpp"
#include "rt/core/Log.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/system/Files.hpp"
#include "rt/text/TextField.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/ProfileGame.hpp"
#include "support/ReadOnlyStore.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// Every line the game and the platform log while it lives.
struct AllLines {
  testing_support::TraceCapture trace;
  std::vector<std::string> platform;
  // The callback holds this object's address, so an AllLines must stay where it was made. The sink
  // is declared after the list it fills, and the destructor removes it before that list goes. Each
  // line is copied because a string_view does not own its text.
  int sink = rt::log::addSink([this](rt::log::Level, std::string_view m) { platform.emplace_back(m); });
  ~AllLines() { rt::log::removeSink(sink); }
  // Counts lines, not occurrences: a line holding the text twice adds one, and the game's lines
  // and the platform's are summed.
  int count(const std::string& text) const {
    int n = 0;
    for (const auto* lines : {&trace.lines, &platform})
      for (const auto& l : *lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

// A number anywhere in a record that no game gives.
bool holdsNonFinite(const rt::Value& v) {
  // NaN and both infinities count, but 1e300 does not: it is finite, so such values are left to
  // the range repairs. Other scalars fall through to false.
  if (v.isNumber()) return !std::isfinite(v.asNumber());
  if (v.isArray()) {
    for (const auto& e : v.array().items)
      if (holdsNonFinite(e)) return true;
  }
  if (v.isObject()) {
    for (const auto& [k, e] : v.object())
      if (holdsNonFinite(e)) return true;
  }
  return false;
}

// The child ends at once with _exit, so it runs none of the test program's exit handlers. Waiting
// for it reaps it; without that it would linger as a zombie and its number would still belong to a
// process.
pid_t goneProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// Each row writes a sound slot, damages it on disk, plays a day on it through the title, then
// opens the folder afresh to see what was saved. A failed ASSERT leaves the whole test, so the
// rows after it do not run.
TEST(DamagedSlot, EachDamageLoadsInRangeAndAWholeDayPlaysOnIt) {
  const struct Row {
    const char* what;
    std::function<void(rt::Value&)> damage;
    // Log lines each expected exactly once.
    std::vector<std::string> logged;
    // Whether one copy of the damaged slot file must lie beside the slot at the end.
    bool repaired = true;
    // Runs once the slot is written and before the career opens the folder.
    std::function<void(const fs::path&)> before = nullptr;
    bool readOnly = false;
  } rows[] = {
      {"stars of 6 and more",
       [](rt::Value& r) {
         // Gives 7, 8, 9, 6 and round again, so entries 1 to 89 are all too high, yet a single log
         // line is expected for the list.
         for (int i = 1; i < 90; ++i) r["stars"][i] = 6 + i % 4;
       },
       {"\"stars\" holds entries outside 0 to 4"}},
      {"an unlocked list longer than the catalogue",
       [](rt::Value& r) {
         // Three rounds add one entry to each of the five lists, which takes them from 90 to 93.
         for (int i = 0; i < 3; ++i)
           for (const char* key : {"unlocked", "stars", "seals", "visits", "first"}) r[key].array().push_back(1);
       },
       {"\"unlocked\" holds 93 entries, more than the 90", "\"first\" holds 93 entries"}},
      {"infinite and huge numbers in the furniture inventory",
       [](rt::Value& r) {
         r["inventory"][0][2] = INFINITY;
         r["inventory"][1][3] = -INFINITY;
         r["inventory"].array().push_back(rt::Value::newArray({"furni_crisporatable_small", 1e300, 1, NAN, 0}));
         r["lobby"].array().push_back(rt::Value::newArray({"furni_crisporatable_small", 3, 1}));
         r["numnapkins"] = 1e300;
       },
       {"\"inventory\" holds numbers that no game gives", "\"numnapkins\" holds 1e+300"}},
      {"Game Center writes cut short by crashes",
       [](rt::Value&) {},
       {"left by a save that was cut short"},
       false,
       [](const fs::path& dir) {
         // The name ends in the number of a process that has ended, so no running save can own the
         // file. The slot itself stays sound, hence no repaired copy.
         rt::writeFileAtomically(dir / ("gamecenter.json.tmp-" + std::to_string(goneProcess())), {});
       }},
      {"a read-only data folder",
       [](rt::Value& r) { r["allmoney"] = -1; },
       {"\"allmoney\" holds -1; it is brought into 0"},
       true,
       nullptr,
       true},
      {"values of the wrong type and out of range",
       [](rt::Value& r) {
         r["rank"] = "5";
         r["tips"] = -2500;
         r["workerdata"]["headScale"] = 1e300;
         r["workerdata"]["shirt"] = "shirt_from_elsewhere";
         r["clothinginventory"].array().push_back("shirt_from_elsewhere");
         r["lobbytrim"] = 1e300;
         // The poster gets an inventory row as well, so that its place at -4, 900 is what is wrong
         // with it.
         r["inventory"].array().push_back(rt::Value::newArray({"poster_buffalo", 0, 1, 1, 0}));
         r["lobby"].array().push_back(rt::Value::newArray({"poster_buffalo", -4, 900}));
       },
       {"\"rank\" holds String", "\"tips\" holds -2500", "\"workerdata.headScale\" holds 1e+300",
        "names clothing the catalogue does not know", "\"lobbytrim\" holds 1e+300", "places pieces off the grid"}},
      // Catalogue items in another type's place could not be drawn there.
      {"clothing worn in the wrong place",
       [](rt::Value& r) {
         r["workerdata"]["hat"] = "shirt_01";
         r["workerdata"]["hair"] = "shirt_15";
       },
       {"\"workerdata\" wears clothing where the catalogue does not have it worn; it is taken off (first: hat: "
        "shirt_01)",
        "\"workerdata\" wears a hair style the catalogue does not have; it wears hair_ponytailM (first: \"shirt_15\")"}},
      {"5,000 lobby pieces",
       [](rt::Value& r) {
         r["inventory"].array().push_back(rt::Value::newArray({"furni_crisporatable_small", 0, 2, 1, 0}));
         // The places run (0,0), (3,1), (6,2), (9,0) and on through all 48 pairs of 16 columns and
         // 3 rows before repeating, so each is used over a hundred times.
         for (int i = 0; i < 5000; ++i)
           r["lobby"].array().push_back(rt::Value::newArray({"furni_crisporatable_small", (i * 3) % 16, i % 3}));
       },
       {"places more copies than the inventory owns"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::TempDir data;
    {
      testing_support::ProfileGame g(std::make_shared<rt::FileStore>(data.path()));
      g.user().createNewSlot(1, "Pat", "zovid");
      g.user().saveScores();  // the first day, played without a rank-up
      // A deep copy, so the damage reaches the store only through the explicit rewrite below.
      rt::Value record = g.record(1).deepCopy();
      row.damage(record);
      auto so = g.registry.getLocal("tulloscrisporahd1", "/");
      so->data().clear();
      for (const auto& [k, v] : record.object()) so->data()[k] = v;
      so->flush();
    }
    if (row.before) row.before(data.path());
    const fs::path slots = data.path() / "sharedobjects" / "root";
    // The bytes as the game will find them. They are compared later with the slot after a refused
    // save and with the repaired copy.
    const std::vector<std::uint8_t> damaged = rt::readWholeFile(slots / "tulloscrisporahd1.rtso", 1 << 24);

    // Made after the slot is set up, so lines logged while preparing it are not counted.
    AllLines lines;
    // The Game Center stand-in keeps its records in the data folder, as in the game.
    gamecenter::GameCenter::configure({}, std::make_shared<gamecenter::LocalGameCenterStore>(data.path()));
    auto store = std::make_shared<testing_support::ReadOnlyAtTimes<rt::FileStore>>(data.path());
    // Set before the career starts, so its very first save is already refused. The test keeps its
    // own pointer to the store to lift the refusal mid-game.
    store->readOnly = row.readOnly;
    {
      testing_support::HeadlessCareer career(store);
      auto& p = *career.player;
      ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
      ASSERT_TRUE(p.playOrder()) << p.failure;
      ASSERT_TRUE(p.playDay()) << p.failure << " after " << p.ordersServed << " orders";
      EXPECT_TRUE(p.resultsShowing());
      auto& api = *career.game().apiHelper->api;
      if (row.readOnly) {
        // The day's save was refused: said so plainly, nothing on disk changed,
        // and the next save point tries again.
        ASSERT_NE(api.messageBar, nullptr);
        const std::string said = api.messageBar->clip->tf("message_txt")->text();
        EXPECT_NE(said.find("cannot save to its data folder"), std::string::npos) << said;
        EXPECT_EQ(rt::readWholeFile(slots / "tulloscrisporahd1.rtso", 1 << 24), damaged);
        store->readOnly = false;
        // With the store writable again, an ordinary save must go through and take the message
        // down.
        career.game().userData->saveData(false);
        EXPECT_EQ(api.messageBar, nullptr);
      }
      const auto& u = *career.game().userData;
      for (const auto& r : u.furniInventory)
        EXPECT_TRUE(std::isfinite(r.unplaced + r.placed + r.freshness + r.days)) << r.tag;
      EXPECT_TRUE(std::isfinite(u.totalTips + u.totalScore + u.numNapkins + u.getLobbyPercent()));
      // The row with 5,000 pieces puts this bound to the test.
      EXPECT_LE(u.lobbyPlacement.size(), 160u);
    }

    // Counted before the folder is opened again below, so only the played career's lines are
    // judged.
    EXPECT_EQ(lines.count("Uncaught error"), 0);
    EXPECT_EQ(lines.count("is not defined"), 0);
    EXPECT_EQ(lines.count("No customer number"), 0);
    EXPECT_EQ(lines.count("Error adding clothing"), 0);
    for (const auto& text : row.logged) EXPECT_EQ(lines.count(text), 1) << text;
    testing_support::ProfileGame after(std::make_shared<rt::FileStore>(data.path()));
    EXPECT_FALSE(holdsNonFinite(after.record(1)));
    // The slot starts on day 1, saveScores takes it to day 2, and the day played here must bring
    // it to at least 3.
    EXPECT_GE(after.record(1)["day"].toNumber(), 3);

    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(slots))
      if (e.path().filename().string().starts_with("tulloscrisporahd1.rtso.repaired-")) kept.push_back(e.path());
    // An ASSERT, since kept[0] is read next. More than one copy would mean the same damage was set
    // aside twice.
    ASSERT_EQ(kept.size(), row.repaired ? 1u : 0u);
    if (row.repaired) {
      EXPECT_EQ(rt::readWholeFile(kept[0], 1 << 24), damaged);
    }
    // Looks only at the top of the data folder, where the cut-short Game Center file was planted;
    // the slots' own folder is not searched.
    for (const auto& e : fs::directory_iterator(data.path())) {
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
  }
}

}  // namespace
