#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "rt/app/HeadlessHost.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/system/Camera.hpp"
#include "rt/system/CameraRoll.hpp"
#include "rt/system/Files.hpp"
#include "rt/system/StageWebView.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(CameraRoll, APictureBecomesAPngInTheSnapshotsFolderThenComplete) {
  testing_support::TempDir dir;
  rt::RuntimeOptions options;
  options.dataDir = dir.path();
  rt::HeadlessHost host(options);

  ASSERT_TRUE(rt::CameraRoll::supportsAddBitmapData());
  rt::BitmapData picture(1024, 768, false, 0xFFFFFFFF);
  picture.setPixel(10, 20, 0x336699);
  rt::CameraRoll roll;
  int completes = 0;
  roll.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++completes; });
  roll.addBitmapData(picture);
  // Copied now, because the next call changes what the roll reports as its last file.
  fs::path first = roll.lastFile();
  roll.addBitmapData(picture);  // the same second: a second file, not a replaced one
  // Neither call notifies the listener directly; both events arrive once the host advances.
  EXPECT_EQ(completes, 0);
  host.advanceTime(1);
  EXPECT_EQ(completes, 2);

  EXPECT_EQ(first.parent_path(), dir.path() / "snapshots");
  EXPECT_EQ(first.filename().string().rfind("snapshot-", 0), 0u);
  EXPECT_NE(roll.lastFile(), first);
  EXPECT_EQ(std::distance(fs::directory_iterator(first.parent_path()), {}), 2);

  cairo_surface_t* png = cairo_image_surface_create_from_png(first.c_str());
  // On failure cairo returns an error surface rather than null, so the status has to be asked.
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 1024);
  EXPECT_EQ(cairo_image_surface_get_height(png), 768);
  cairo_surface_flush(png);
  // The stride counts bytes, so the row is found before the cast to 32-bit pixels. The masks below
  // drop the top byte, which is not part of the colour.
  auto* row = cairo_image_surface_get_data(png) + 20 * cairo_image_surface_get_stride(png);
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[10] & 0xFFFFFF, 0x336699u);
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[11] & 0xFFFFFF, 0xFFFFFFu);
  cairo_surface_destroy(png);
}

// Photos and snapshots are the player's to share: the user's usual file mode,
// as the umask makes it. Saves stay the player's alone.
TEST(FileModes, PicturesFollowTheUmaskAndSavesStayPrivate) {
  testing_support::TempDir dir;
  rt::RuntimeOptions options;
  options.dataDir = dir.path();
  rt::HeadlessHost host(options);
  rt::BitmapData picture(8, 8, false, 0xFFFFFFFF);
  auto modeOf = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
  using P = fs::perms;
  // The expected modes are 0666 with the umask's bits cleared: 022 gives 0644, 027 gives 0640 and
  // 002 gives 0664.
  struct Row {
    mode_t umask;
    fs::perms picture;
  } rows[] = {{022, P::owner_read | P::owner_write | P::group_read | P::others_read},
              {027, P::owner_read | P::owner_write | P::group_read},
              {002, P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.umask);
    // The umask belongs to the whole process, so it is changed just for the writes and put back
    // before the checks.
    const mode_t before = ::umask(row.umask);
    rt::CameraRoll roll;
    roll.addBitmapData(picture);
    // The number prints in decimal, so 022 names frame18.png. A separate name gives each umask a
    // new file.
    const fs::path snapshot = dir.path() / ("frame" + std::to_string(row.umask) + ".png");
    rt::writePngFile(picture.surface(), snapshot);
    // This name is reused, so later rounds replace an existing save and must still end at 0600.
    const fs::path save = dir.path() / "save.rtso";
    rt::writeFileAtomically(save, std::vector<std::uint8_t>{1, 2, 3});
    ::umask(before);
    EXPECT_EQ(modeOf(roll.lastFile()), row.picture);
    EXPECT_EQ(modeOf(snapshot), row.picture);
    EXPECT_EQ(modeOf(save), P::owner_read | P::owner_write);
  }
}

// Asking for a camera despite the lack of support yields null, so callers can test the pointer.
TEST(SystemStandIns, NoWebViewAndNoCamera) {
  EXPECT_FALSE(rt::StageWebView::isSupported());
  EXPECT_FALSE(rt::Camera::isSupported());
  EXPECT_EQ(rt::Camera::getCamera(), nullptr);
}

}  // namespace
