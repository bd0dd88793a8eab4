/*
 * Exercises the owning wrappers for GDI objects, device contexts, registry keys, kernel handles
 * and COM pointers. The handle tests mostly keep the raw value aside and, once its owner has gone
 * or changed, ask Windows whether it still names an object. The COM test reads the reference count
 * of a local object instead.
 */
#include "platform/win/handles.h"

#include <gtest/gtest.h>

#include <utility>

namespace quenby {
namespace {

// GetObjectType gives 0 for a value that names no GDI object, so a deleted handle can be probed.
bool IsLiveGdiObject(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(HandlesTest, GdiOwnerDeletesOnceAndMoveTransfersOwnership) {
  HBITMAP raw = CreateBitmap(4, 4, 1, 32, nullptr);
  ASSERT_TRUE(raw);
  {
    GdiBitmap first(raw);
    GdiBitmap second(std::move(first));
    // The source of a move must end up empty, or both owners would delete the same bitmap.
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), raw);
    GdiBitmap third;
    third = std::move(second);
    EXPECT_TRUE(IsLiveGdiObject(raw));
  }
  EXPECT_FALSE(IsLiveGdiObject(raw));
}

TEST(HandlesTest, ReleaseGivesUpOwnershipAndPutClosesTheOldHandle) {
  GdiBrush owner(CreateSolidBrush(RGB(1, 2, 3)));
  HBRUSH kept = owner.release();
  EXPECT_FALSE(owner);
  EXPECT_TRUE(IsLiveGdiObject(kept));
  // After release() no owner is left, so the test deletes the brush itself.
  DeleteObject(kept);

  GdiBrush replaced(CreateSolidBrush(RGB(4, 5, 6)));
  // put() has to delete this brush before it hands out the slot, because the assignment then
  // overwrites the only owned copy.
  HBRUSH old = replaced.get();
  *replaced.put() = CreateSolidBrush(RGB(7, 8, 9));
  EXPECT_FALSE(IsLiveGdiObject(old));
  EXPECT_TRUE(IsLiveGdiObject(replaced.get()));
}

TEST(HandlesTest, SelectGuardPutsThePreviousObjectBack) {
  WindowDC screen(nullptr);
  ASSERT_TRUE(screen);
  MemoryDC dc(CreateCompatibleDC(screen.get()));
  ASSERT_TRUE(dc);
  HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_BITMAP);
  GdiBitmap bitmap(CreateCompatibleBitmap(screen.get(), 8, 8));
  {
    // The guard must end before the bitmap does: a bitmap should not be deleted while it is
    // selected into a DC.
    SelectGuard guard(dc.get(), bitmap.get());
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), bitmap.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);
}

TEST(HandlesTest, RegistryKeyIsClosed) {
  HKEY raw = nullptr;
  {
    RegKey key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.put()), ERROR_SUCCESS);
    raw = key.get();
    EXPECT_EQ(RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
  }
  EXPECT_NE(RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
}

TEST(HandlesTest, KernelHandleTreatsBothFailureValuesAsEmpty) {
  EXPECT_FALSE(KernelHandle(nullptr));
  EXPECT_FALSE(KernelHandle(INVALID_HANDLE_VALUE));  // closing it would be a bug
  KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);
  HANDLE raw = event.get();
  event.reset();
  EXPECT_FALSE(SetEvent(raw));
}

// Release only counts and never deletes, so the object can live on the stack and be read after
// reaching zero. It starts at 1, like a newly created COM object.
class CountingUnknown : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  ULONG references = 1;
};

TEST(HandlesTest, ComPtrBalancesReferences) {
  CountingUnknown object;
  {
    ComPtr<IUnknown> first(&object);  // adopts the initial reference
    ComPtr<IUnknown> copy = first;
    EXPECT_EQ(object.references, 2u);
    ComPtr<IUnknown> moved = std::move(copy);
    EXPECT_EQ(object.references, 2u);
    // As goes through QueryInterface, which adds the third reference. At the end of the block
    // first, moved and queried release one each, while copy is empty, so 3 falls to 0.
    ComPtr<IUnknown> queried = first.As<IUnknown>();
    EXPECT_EQ(object.references, 3u);
  }
  EXPECT_EQ(object.references, 0u);
}

}  // namespace
}  // namespace quenby
