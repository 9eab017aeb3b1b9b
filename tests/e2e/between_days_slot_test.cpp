// A saved game between two days, with tips to spend and a few lobby pieces
// owned but not placed. With CRISPORA_SHOP_SLOT_DIR set, the slot is written
// there for the command-line checks that continue it by clicks into the
// between-days panel and on to the shop and the lobby editor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "dinerGame/data/UserData.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/ProfileGame.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(BetweenDaysSlot, ASecondDaySlotWithTipsComesBack) {
  testing_support::TempDir temp;
  const char* wanted = std::getenv("CRISPORA_SHOP_SLOT_DIR");
  const std::filesystem::path dir = wanted ? std::filesystem::path(wanted) : temp.path();
  if (wanted) std::filesystem::remove_all(dir);
  {
    testing_support::ProfileGame game(std::make_shared<rt::FileStore>(dir));
    auto& user = game.user();
    user.createNewSlot(1, "Shopper", "zovid");
    user.currentDay = 2;
    user.totalTips = 300000;
    for (const char* tag : {"furni_crisporatable_medium", "poster_buffalo", "furni_palm_tree"})
      ASSERT_TRUE(user.purchaseFurniture(tag, true)) << tag;
    user.saveData(false);
    user.flushSaveSlot();
  }
  testing_support::ProfileGame again(std::make_shared<rt::FileStore>(dir));
  again.user().loadData(1);
  EXPECT_EQ(again.user().currentDay, 2);
  EXPECT_EQ(again.user().getFurniAmount("poster_buffalo", false), 1);
  EXPECT_GT(again.user().totalTips, 0);
}

}  // namespace
