#include "library/win/icon_transfer.h"

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "icons/core/image_check.h"
#include "library/core/best_image.h"
#include "library/core/icon_export.h"
#include "library/core/library_texts.h"
#include "library/win/image_pixels.h"
#include "platform/core/error.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {

constexpr int kClipboardTries = 10;  // another program may hold the clipboard for a moment
// In milliseconds: ten failed tries hold the calling thread up for about 200 ms.
constexpr DWORD kClipboardRetryDelay = 20;

// The clipboard, open until the object goes.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) {
    for (int i = 0; i < kClipboardTries && !open_; ++i) {
      open_ = OpenClipboard(owner) != FALSE;
      if (!open_) Sleep(kClipboardRetryDelay);
    }
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  // A copy would close the clipboard a second time, so the object cannot be copied.
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

// The image with the most pixels, then the most bits, among those that can be drawn.
int LargestImage(const icons::IconFile& icon) {
  int best = 0;
  long long bestPixels = -1;
  int bestBits = -1;
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    if (icons::CheckImage(icon.ImageData(i), icon.Entry(i)) != icons::ImageFault::None) continue;
    // Widened before the multiplication, so that the product is not computed in int.
    const long long pixels = static_cast<long long>(ShownWidth(icon, i)) * ShownHeight(icon, i);
    const int bits = icon.Entry(i).wBitCount;
    if (pixels > bestPixels || (pixels == bestPixels && bits > bestBits)) {
      best = i;
      bestPixels = pixels;
      bestBits = bits;
    }
  }
  return best;
}

// IUnknown for an object of one interface, which deletes itself with its
// last reference.
template <typename Interface>
class SingleInterface : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (id == IID_IUnknown || id == __uuidof(Interface)) {
      *object = static_cast<Interface*>(this);
      // The pointer handed out counts as a reference of its own, which the caller must release.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because the member is gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~SingleInterface() = default;

 private:
  // Starts at one, the reference of whoever created the object.
  std::atomic<ULONG> references_{1};
};

// What a drag carries: the file as CF_HDROP, nothing else.
class FileDataObject : public SingleInterface<IDataObject> {
 public:
  explicit FileDataObject(std::filesystem::path file) : file_(std::move(file)) {}

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    // A new block for each request: the receiver gets it for itself, and the data object keeps
    // only the path.
    GlobalMemory block = DropFilesBlock({file_});
    if (!block) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block.release();
    // With no release object named, the receiver frees the block itself through ReleaseStgMedium.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    // tymed is a set of bits, so a caller that accepts several media still matches if global
    // memory is among them.
    if (format->cfFormat != CF_HDROP || !(format->tymed & TYMED_HGLOBAL) || format->dwAspect != DVASPECT_CONTENT) {
      return DV_E_FORMATETC;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    // COM asks for a null target device here even when the call is not implemented.
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    // Must name the same format that QueryGetData accepts, since drop targets choose from this
    // list.
    FORMATETC drop{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return SHCreateStdEnumFmtEtc(1, &drop, formats);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  std::filesystem::path file_;
};

// The left button carries the drag; Esc ends it without a drop.
class LeftButtonDropSource : public SingleInterface<IDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    // Tested before the button, so Esc cancels even if the button is already up.
    if (escape) return DRAGDROP_S_CANCEL;
    if (!(keys & MK_LBUTTON)) return DRAGDROP_S_DROP;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

std::filesystem::path TransferFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  const std::filesystem::path base =
      length > 0 && length <= MAX_PATH ? std::filesystem::path(temp) : std::filesystem::temp_directory_path();
  return base / L"Tessera icons";
}

std::filesystem::path WriteTransferFile(const icons::IconFile& icon, std::wstring& problem) {
  const std::filesystem::path folder = TransferFolder();
  std::error_code error;
  std::filesystem::remove_all(folder, error);  // what an earlier copy left
  std::filesystem::create_directories(folder, error);
  if (error) {
    problem = L"Could not make the folder " + folder.wstring() + L": " + Widen(error.message());
    return {};
  }
  FileNamesInUse names;
  const std::filesystem::path file = folder / Widen(names.Take(ExportStem(icon), ".ico"));
  try {
    SaveIconReplacing(icon, file);
  } catch (const ObjectError& failed) {
    problem = L"Could not write " + file.wstring() + L": " + Widen(failed.Description());
    return {};
  }
  return file;
}

// The block is a DROPFILES header followed by the names, each ended by a null, and one more null
// to end the list. Two names of 5 characters take 6 + 6 + 1 = 13 characters, 26 bytes after the
// header.
GlobalMemory DropFilesBlock(const std::vector<std::filesystem::path>& files) {
  std::wstring names;
  for (const auto& file : files) names += file.wstring() + L'\0';
  names += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes));
  if (!block) return {};
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block.get()));
  if (!drop) return {};
  // The offset of the names from the start of the block, not a pointer; fWide marks them as
  // UTF-16.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(block.get());
  return block;
}

GlobalMemory PictureBlock(const icons::IconFile& icon) {
  const int image = LargestImage(icon);
  if (image == 0) return {};
  const ImagePixels picture = PixelsOfImage(icon, image);
  if (picture.pixels.empty()) return {};
  const int width = picture.width;
  const int height = picture.height;
  const std::vector<std::uint32_t>& pixels = picture.pixels;
  const std::size_t pixelBytes = pixels.size() * sizeof(std::uint32_t);
  GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPV5HEADER) + pixelBytes));
  if (!block) return {};
  auto* header = static_cast<BITMAPV5HEADER*>(GlobalLock(block.get()));
  if (!header) return {};
  header->bV5Size = sizeof(BITMAPV5HEADER);
  header->bV5Width = width;
  header->bV5Height = height;
  header->bV5Planes = 1;
  header->bV5BitCount = 32;
  header->bV5Compression = BI_BITFIELDS;
  header->bV5SizeImage = static_cast<DWORD>(pixelBytes);
  header->bV5RedMask = 0x00FF0000;
  header->bV5GreenMask = 0x0000FF00;
  header->bV5BlueMask = 0x000000FF;
  header->bV5AlphaMask = 0xFF000000;
  header->bV5CSType = 0x73524742;  // LCS_sRGB, "sRGB"
  header->bV5Intent = LCS_GM_IMAGES;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(BITMAPV5HEADER), pixels.data(), pixelBytes);
  GlobalUnlock(block.get());
  return block;
}

bool CopyIconToClipboard(HWND owner, const icons::IconFile& icon, std::wstring& problem) {
  const std::filesystem::path file = WriteTransferFile(icon, problem);
  if (file.empty()) return false;
  // The file and both blocks are made before the clipboard is opened: it is held only briefly, and
  // a failure up to here leaves its contents alone. A missing picture does not fail the copy, a
  // missing file block does.
  GlobalMemory files = DropFilesBlock({file});
  GlobalMemory picture = PictureBlock(icon);
  if (!files) {
    problem = L"There was not enough memory to copy the icon.";
    return false;
  }
  const OpenedClipboard clipboard(owner);
  if (!clipboard.IsOpen()) {
    problem = SystemError::Last(L"The clipboard could not be opened.").text;
    return false;
  }
  if (!EmptyClipboard()) {
    problem = SystemError::Last(L"The clipboard could not be emptied.").text;
    return false;
  }
  // The clipboard owns what it took; a picture it refused is freed here.
  if (!SetClipboardData(CF_HDROP, files.get())) {
    problem = SystemError::Last(L"The clipboard did not take the icon.").text;
    return false;
  }
  // Released only after success, since the system now owns the memory and freeing it here would
  // leave the clipboard with a dead handle.
  files.release();
  if (picture && SetClipboardData(CF_DIBV5, picture.get())) picture.release();
  return true;
}

ComPtr<IDataObject> MakeFileDataObject(const std::filesystem::path& file) {
  return ComPtr<IDataObject>(new FileDataObject(file));
}

bool DragIconOut(const icons::IconFile& icon, std::wstring& problem) {
  const std::filesystem::path file = WriteTransferFile(icon, problem);
  if (file.empty()) return false;
  const ComPtr<IDataObject> data = MakeFileDataObject(file);
  const ComPtr<IDropSource> source(new LeftButtonDropSource);
  DWORD effect = DROPEFFECT_NONE;
  // Runs its own message loop until the drag ends and needs OLE initialised on this thread. Only
  // copying is offered. The outcome is not examined, so a cancelled drag also returns true, and
  // the file stays in place for a target that reads it late.
  DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY, &effect);
  return true;
}

}  // namespace quenby::library
