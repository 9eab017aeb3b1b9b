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
#include "support/ShopperSlot.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(BetweenDaysSlot, ASecondDaySlotWithTipsComesBack) {
  testing_support::TempDir temp;
  const char* wanted = std::getenv("CRISPORA_SHOP_SLOT_DIR");
  const std::filesystem::path dir = wanted ? std::filesystem::path(wanted) : temp.path();
  if (wanted) std::filesystem::remove_all(dir);
  testing_support::writeShopperSlot(dir);
  if (HasFatalFailure()) return;
  testing_support::ProfileGame again(std::make_shared<rt::FileStore>(dir));
  again.user().loadData(1);
  EXPECT_EQ(again.user().currentDay, 2);
  EXPECT_EQ(again.user().getFurniAmount("poster_buffalo", false), 1);
  EXPECT_GT(again.user().totalTips, 0);
}

}  // namespace
