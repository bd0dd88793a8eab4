/*
 * Checks that an embedded PNG becomes the same bitmap Windows loads from a BMP resource, that
 * unusable resources give an empty owner, and that loading works whatever the COM state of the
 * calling thread. Bitmaps are compared by format and by stored bytes.
 */
#include "platform/win/picture_resource.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "platform/tests/data/picture_fixture_ids.h"

namespace quenby {
namespace {

// GetObjectW fills a whole DIBSECTION only for a bitmap created as one; for others it returns a
// smaller size, so the check also proves the kind of bitmap.
DIBSECTION Section(HBITMAP bitmap) {
  DIBSECTION section{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
  return section;
}

// The rows as the bitmap stores them, padding included.
std::vector<BYTE> StoredRows(HBITMAP bitmap) {
  // Rows are padded to four bytes: 13 pixels of 24 bits take 39 bytes, stored as 40, so 7 rows
  // give 280.
  const DIBSECTION section = Section(bitmap);
  const auto* bits = static_cast<const BYTE*>(section.dsBm.bmBits);
  if (!bits) return {};
  return {bits, bits + section.dsBm.bmWidthBytes * section.dsBm.bmHeight};
}

TEST(PictureResourceTest, GivesTheBitmapThatTheSamePictureAsBmpResourceGives) {
  const GdiBitmap decoded = LoadPictureResource(IDP_FIXTURE_PNG);
  const GdiBitmap reference(static_cast<HBITMAP>(LoadImageW(
      GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDP_FIXTURE_BMP), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  ASSERT_TRUE(decoded);
  ASSERT_TRUE(reference);
  const DIBSECTION got = Section(decoded.get());
  const DIBSECTION want = Section(reference.get());
  EXPECT_EQ(got.dsBm.bmWidth, 13);
  EXPECT_EQ(got.dsBm.bmHeight, 7);
  EXPECT_EQ(got.dsBm.bmBitsPixel, 24);  // no alpha: a static control shows it as it is
  EXPECT_EQ(got.dsBmih.biBitCount, want.dsBmih.biBitCount);
  EXPECT_EQ(got.dsBmih.biHeight, want.dsBmih.biHeight);  // bottom-up, as the BMP
  EXPECT_EQ(got.dsBm.bmWidthBytes, want.dsBm.bmWidthBytes);
  EXPECT_EQ(StoredRows(decoded.get()), StoredRows(reference.get()));
}

TEST(PictureResourceTest, NothingForAResourceThatIsMissingOrNoPicture) {
  for (const int id : {99, IDP_NOT_A_PICTURE, IDP_TRUNCATED_PNG}) EXPECT_FALSE(LoadPictureResource(id)) << id;
}

TEST(PictureResourceTest, LoadsOnThreadsWithoutComOrInEitherApartment) {
  struct Thread {
    const char* name;
    // Empty means the thread never initialises COM.
    std::optional<DWORD> apartment;
  };
  for (const Thread& t : {Thread{"without COM", {}}, Thread{"single-threaded", COINIT_APARTMENTTHREADED},
                          Thread{"multithreaded", COINIT_MULTITHREADED}}) {
    bool loaded = false;
    // The apartment belongs to the thread, so each case gets a fresh one. Joining at once makes
    // loaded ready to read and keeps the captured locals alive.
    std::thread([&] {
      std::optional<ComApartment> com;
      if (t.apartment) com.emplace(*t.apartment);
      loaded = static_cast<bool>(LoadPictureResource(IDP_FIXTURE_PNG));
    }).join();
    EXPECT_TRUE(loaded) << t.name;
  }
}

}  // namespace
}  // namespace quenby
