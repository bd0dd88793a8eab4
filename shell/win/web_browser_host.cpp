/*
 * Embeds the WebBrowser control in a parent window by playing the container's part in OLE in-place
 * activation. Attach makes a Site, which creates the control, registers itself as its client site
 * and activates it; the control then calls back into the Site for its window and rectangles.
 * Navigate and SetBounds pass through to the control and have no effect while nothing is attached.
 * Site and control refer to each other, so Detach has to break that cycle with Close before it
 * gives up the host's own reference.
 */
#include "shell/win/web_browser_host.h"

#include <exdisp.h>
#include <ole2.h>
#include <oleauto.h>

#include "platform/win/handles.h"

namespace quenby::shell {
namespace {
// The system's HTML document (mshtml); without it the browser control can show nothing.
constexpr CLSID kHtmlDocument = {0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};
}  // namespace

// The client site, in-place site and frame the control talks to; everything
// the control may ask beyond that is declined.
class WebBrowserHost::Site final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  Site(HWND parent, const RECT& bounds) : parent_(parent), bounds_(bounds) {}

  // Returns false at the first step that fails and leaves what was made so far in the members;
  // Attach then clears it through Detach and Close.
  bool Create() {
    // Created only to find out whether the engine exists; it is released when Create returns.
    ComPtr<IUnknown> engine;
    if (FAILED(CoCreateInstance(kHtmlDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(engine.put())))) {
      return false;
    }
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(object_.put())))) {
      return false;
    }
    // The site has to be set before the activation below, because the control asks it for the
    // in-place interfaces and the window context while it activates.
    if (FAILED(object_->SetClientSite(static_cast<IOleClientSite*>(this)))) return false;
    OleSetContainedObject(object_.get(), TRUE);
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, parent_,
                               &bounds_))) {
      return false;
    }
    browser_ = object_.As<IWebBrowser2>();
    return static_cast<bool>(browser_);
  }

  // True means that the control accepted the request, not that the page has loaded, since loading
  // goes on afterwards. The BSTR stays ours and is freed whatever the outcome.
  bool Navigate(const std::wstring& address) {
    if (!browser_) return false;
    BSTR url = SysAllocString(address.c_str());
    if (!url) return false;
    VARIANT empty;
    VariantInit(&empty);
    const HRESULT hr = browser_->Navigate(url, &empty, &empty, &empty, &empty);
    SysFreeString(url);
    return SUCCEEDED(hr);
  }

  // The rectangle is stored first, so that GetWindowContext reports the new one even when there is
  // no in-place object to move yet.
  void SetBounds(const RECT& bounds) {
    bounds_ = bounds;
    if (auto inPlace = object_.As<IOleInPlaceObject>()) inPlace->SetObjectRects(&bounds_, &bounds_);
  }

  // Takes the control down in the reverse order of Create: deactivate, close, then clear the
  // client site, which makes the control drop its reference to this Site. Each step checks its
  // pointer, so a half-finished Create can be closed too.
  void Close() {
    if (browser_) browser_->Stop();
    if (auto inPlace = object_.As<IOleInPlaceObject>()) inPlace->InPlaceDeactivate();
    if (object_) {
      object_->Close(OLECLOSE_NOSAVE);
      object_->SetClientSite(nullptr);
    }
    browser_.reset();
    object_.reset();
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Each base has its own vtable, so the cast must match the interface asked for. IUnknown goes
    // through IOleClientSite every time, because COM compares that pointer to tell objects apart.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (iid == IID_IOleInPlaceFrame || iid == IID_IOleInPlaceUIWindow) {
      *out = static_cast<IOleInPlaceFrame*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is copied because references_ no longer exists after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
    *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (shared by the in-place site and the frame)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    *window = parent_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                             RECT* clip, OLEINPLACEFRAMEINFO* info) override {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer goes out with a reference of its own, which the control releases. A null
    // document window tells it that the frame and document windows are the same.
    AddRef();
    *document = nullptr;
    *position = bounds_;
    *clip = bounds_;
    info->fMDIApp = FALSE;
    info->hwndFrame = parent_;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT rect) override {
    // The control's wish is granted as it stands: SetBounds stores the rectangle and confirms it
    // with SetObjectRects.
    SetBounds(*rect);
    return S_OK;
  }

  // IOleInPlaceUIWindow / IOleInPlaceFrame
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE says that the key was not used as an accelerator here.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  // Private, so that the object can end only through Release.
  ~Site() = default;

  // Starts at one for the WebBrowserHost that creates it; Detach releases that reference.
  ULONG references_ = 1;
  HWND parent_;
  RECT bounds_;
  ComPtr<IOleObject> object_;
  ComPtr<IWebBrowser2> browser_;
};

WebBrowserHost::WebBrowserHost() = default;
WebBrowserHost::~WebBrowserHost() { Detach(); }

// An earlier control is detached first, so Attach may be called again. After a failure site_ is
// null and IsAttached answers false.
bool WebBrowserHost::Attach(HWND parent, const RECT& bounds) {
  Detach();
  site_ = new Site(parent, bounds);
  if (site_->Create()) return true;
  Detach();
  return false;
}

bool WebBrowserHost::Navigate(const std::wstring& address) { return site_ && site_->Navigate(address); }

void WebBrowserHost::SetBounds(const RECT& bounds) {
  if (site_) site_->SetBounds(bounds);
}

bool WebBrowserHost::IsAttached() const { return site_ != nullptr; }

void WebBrowserHost::Detach() {
  if (!site_) return;
  site_->Close();
  site_->Release();
  site_ = nullptr;
}

}  // namespace quenby::shell
