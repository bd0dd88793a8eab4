#pragma once
// Move-only owners for Win32 handles, so every handle is released on every path.
//
//   quenby::GdiBitmap bmp(CreateCompatibleBitmap(dc, w, h));   // DeleteObject at scope end
//   quenby::MemoryDC mem(CreateCompatibleDC(dc));              // DeleteDC
//   quenby::WindowDC screen(hwnd);                             // GetDC(hwnd) ... ReleaseDC(hwnd)
//   quenby::SelectGuard keep(mem.get(), bmp.get());            // puts the old object back
//   quenby::RegKey key; RegOpenKeyExW(root, path, 0, KEY_READ, key.put());
//   quenby::ComPtr<IShellLinkW> link; CoCreateInstance(..., IID_PPV_ARGS(link.put()));
//
// get() borrows, release() gives up ownership, reset() closes now, put() closes
// the current handle and hands out its address for APIs that return one.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <unknwn.h>

#include <utility>

namespace quenby {

template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle h) : handle_(h) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return Traits::IsValid(handle_); }
  Handle release() { return std::exchange(handle_, Traits::Invalid()); }
  void reset(Handle h = Traits::Invalid()) {
    Handle old = std::exchange(handle_, h);
    if (Traits::IsValid(old)) Traits::Close(old);
  }
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  Handle handle_ = Traits::Invalid();
};

namespace handle_traits {
template <typename H, auto CloseFn>
struct NullInvalid {
  using Handle = H;
  static constexpr H Invalid() { return nullptr; }
  static bool IsValid(H h) { return h != nullptr; }
  static void Close(H h) { CloseFn(h); }
};
inline void DeleteGdi(HGDIOBJ h) { DeleteObject(h); }
inline void CloseKernel(HANDLE h) { CloseHandle(h); }
struct Kernel {  // some APIs fail with NULL, others with INVALID_HANDLE_VALUE
  using Handle = HANDLE;
  static HANDLE Invalid() { return nullptr; }
  static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { CloseHandle(h); }
};
struct Find {
  using Handle = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { FindClose(h); }
};
inline void CloseKey(HKEY k) { RegCloseKey(k); }
inline void ReleaseModuleHandle(HMODULE m) { FreeLibrary(m); }
inline void DestroyIconHandle(HICON i) { DestroyIcon(i); }
inline void DestroyCursorHandle(HCURSOR c) { DestroyCursor(c); }
inline void DestroyMenuHandle(HMENU m) { DestroyMenu(m); }
inline void DestroyImageList(HIMAGELIST l) { ImageList_Destroy(l); }
inline void DeleteDc(HDC dc) { DeleteDC(dc); }
inline void DestroyWindowHandle(HWND w) { DestroyWindow(w); }
}  // namespace handle_traits

template <typename H>
using GdiObject = UniqueHandle<handle_traits::NullInvalid<H, handle_traits::DeleteGdi>>;
using GdiBitmap = GdiObject<HBITMAP>;
using GdiBrush = GdiObject<HBRUSH>;
using GdiFont = GdiObject<HFONT>;
using GdiPen = GdiObject<HPEN>;
using GdiRegion = GdiObject<HRGN>;

// A DC from CreateCompatibleDC or CreateDC.
using MemoryDC = UniqueHandle<handle_traits::NullInvalid<HDC, handle_traits::DeleteDc>>;
using KernelHandle = UniqueHandle<handle_traits::Kernel>;
using FindHandle = UniqueHandle<handle_traits::Find>;
using RegKey = UniqueHandle<handle_traits::NullInvalid<HKEY, handle_traits::CloseKey>>;
using Module = UniqueHandle<handle_traits::NullInvalid<HMODULE, handle_traits::ReleaseModuleHandle>>;
using Icon = UniqueHandle<handle_traits::NullInvalid<HICON, handle_traits::DestroyIconHandle>>;
// Only for cursors the program created or loaded from a file; shared system
// cursors (LoadCursor) are never destroyed.
using Cursor = UniqueHandle<handle_traits::NullInvalid<HCURSOR, handle_traits::DestroyCursorHandle>>;
using Menu = UniqueHandle<handle_traits::NullInvalid<HMENU, handle_traits::DestroyMenuHandle>>;
using ImageList = UniqueHandle<handle_traits::NullInvalid<HIMAGELIST, handle_traits::DestroyImageList>>;
// A window the owner destroys unless it was destroyed already.
using WindowHandle = UniqueHandle<handle_traits::NullInvalid<HWND, handle_traits::DestroyWindowHandle>>;

// GetDC(window) ... ReleaseDC(window, dc): the owner keeps the window it needs.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(WindowDC&& other) noexcept : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
  WindowDC& operator=(WindowDC&&) = delete;
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint ... EndPaint.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  ~PaintDC() { EndPaint(window_, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;

  HDC get() const { return dc_; }
  const RECT& Dirty() const { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// SelectObject now, the previous object back at scope end.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
  ~SelectGuard() {
    if (previous_) SelectObject(dc_, previous_);
  }
  SelectGuard(SelectGuard&& other) noexcept : dc_(other.dc_), previous_(std::exchange(other.previous_, nullptr)) {}
  SelectGuard& operator=(SelectGuard&&) = delete;
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Owning COM interface pointer.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* adopted) : p_(adopted) {}
  ~ComPtr() { reset(); }
  ComPtr(const ComPtr& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  ComPtr& operator=(const ComPtr& other) {
    if (other.p_) other.p_->AddRef();
    reset(other.p_);
    return *this;
  }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) reset(std::exchange(other.p_, nullptr));
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T** put() {
    reset();
    return &p_;
  }
  void reset(T* adopted = nullptr) {
    T* old = std::exchange(p_, adopted);
    if (old) old->Release();
  }
  template <typename U>
  ComPtr<U> As() const {
    ComPtr<U> other;
    if (p_) p_->QueryInterface(__uuidof(U), reinterpret_cast<void**>(other.put()));
    return other;
  }

 private:
  T* p_ = nullptr;
};

// CoInitializeEx ... CoUninitialize on this thread, only when the first succeeded.
class ComApartment {
 public:
  explicit ComApartment(DWORD model = COINIT_APARTMENTTHREADED) : ok_(SUCCEEDED(CoInitializeEx(nullptr, model))) {}
  ~ComApartment() {
    if (ok_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool ok_;
};

}  // namespace quenby
