#include "platform/win/accessible.h"

#include <utility>

namespace quenby {
namespace {

// IID_IAccessible, kept here: MinGW's uuid and oleacc libraries both define
// that symbol, and linking both fails.
constexpr GUID kAccessibleInterface = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

BSTR Copy(const std::wstring& text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

void SetItem(VARIANT* out, long item) {
  out->vt = VT_I4;
  out->lVal = item;
}

}  // namespace

int AccessibleModel::ItemAt(POINT client) const {
  for (int i = 1; i <= ItemCount(); ++i) {
    const RECT bounds = Item(i).bounds;
    if (PtInRect(&bounds, client)) return i;
  }
  return 0;
}

// The client object of one control: the model's answers for names, roles,
// states, actions and items; the system's standard object for the rest.
class AccessibleObject final : public IAccessible {
 public:
  AccessibleObject(HWND control, AccessibleModel& model) : control_(control), model_(&model) {
    CreateStdAccessibleObject(control, OBJID_CLIENT, kAccessibleInterface, reinterpret_cast<void**>(&standard_));
  }
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  void Disconnect() {
    model_ = nullptr;
    if (standard_) std::exchange(standard_, nullptr)->Release();
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kAccessibleInterface) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      Disconnect();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch: clients of ours call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    *count = model_->ItemCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    // The items are simple elements: the client asks this object about them.
    return ItemOf(child) > 0 ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Text(child, name, [](const AccessibleItem& item) { return item.name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return ItemOf(child) >= 0 ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return Text(child, description, [](const AccessibleItem& item) { return item.description; });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    VariantInit(role);
    const int item = ItemOf(child);
    if (item < 0) return Connected() ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    SetItem(role, model_->Item(item).role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    VariantInit(state);
    const int item = ItemOf(child);
    if (item < 0) return Connected() ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    long flags = model_->Item(item).state;
    const bool controlFocused = GetFocus() == control_;
    if (item == 0) {
      VARIANT self{};
      VARIANT system{};
      SetItem(&self, CHILDID_SELF);
      if (SUCCEEDED(standard_->get_accState(self, &system)) && system.vt == VT_I4) flags |= system.lVal;
      if (model_->FocusedItem() != 0) flags &= ~STATE_SYSTEM_FOCUSED;
    } else if (controlFocused && model_->FocusedItem() == item) {
      flags |= STATE_SYSTEM_FOCUSED;
    }
    SetItem(state, flags);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
    if (!help) return E_POINTER;
    *help = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    if (ItemOf(child) == 0) return standard_->get_accKeyboardShortcut(child, shortcut);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    if (GetFocus() != control_) return S_FALSE;
    SetItem(focus, model_->FocusedItem());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Text(child, action, [](const AccessibleItem& item) { return item.defaultAction; });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    const int item = ItemOf(child);
    if (item < 0) return Connected() ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    if (item == 0) return standard_->accSelect(flags, child);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    const int item = ItemOf(child);
    if (item < 0) return Connected() ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    if (item == 0) return standard_->accLocation(left, top, width, height, child);
    RECT bounds = model_->Item(item).bounds;
    MapWindowPoints(control_, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    *left = bounds.left;
    *top = bounds.top;
    *width = bounds.right - bounds.left;
    *height = bounds.bottom - bounds.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    const int item = ItemOf(start);
    if (item < 0) return Connected() ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    const bool intoItems = direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD;
    if (item == 0 && !intoItems) return standard_->accNavigate(direction, start, end);
    const int count = model_->ItemCount();
    int next = 0;
    switch (direction) {
      case NAVDIR_FIRSTCHILD: next = item == 0 ? 1 : 0; break;
      case NAVDIR_LASTCHILD: next = item == 0 ? count : 0; break;
      case NAVDIR_NEXT: next = item + 1; break;
      case NAVDIR_PREVIOUS: next = item - 1; break;
      default: break;  // up, down, left, right between items: none
    }
    if (next < 1 || next > count) return S_FALSE;
    SetItem(end, next);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    VariantInit(hit);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    POINT at{x, y};
    ScreenToClient(control_, &at);
    RECT client{};
    GetClientRect(control_, &client);
    if (!PtInRect(&client, at)) return S_FALSE;
    SetItem(hit, model_->ItemAt(at));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    const int item = ItemOf(child);
    if (item < 0) return Connected() ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    return model_->DoDefaultAction(item) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~AccessibleObject() = default;

  bool Connected() const { return model_ && standard_ && IsWindow(control_); }

  // 0 for the control itself, the item's number, or -1 when there is no such item.
  int ItemOf(const VARIANT& child) const {
    if (!Connected() || child.vt != VT_I4) return -1;
    return child.lVal >= 0 && child.lVal <= model_->ItemCount() ? static_cast<int>(child.lVal) : -1;
  }

  template <typename Field>
  HRESULT Text(const VARIANT& child, BSTR* out, Field field) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const int item = ItemOf(child);
    if (item < 0) return Connected() ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    const std::wstring text = field(model_->Item(item));
    if (text.empty()) return S_FALSE;
    *out = Copy(text);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  LONG references_ = 1;
  HWND control_;
  AccessibleModel* model_;
  IAccessible* standard_ = nullptr;
};

AccessibleSurface::~AccessibleSurface() { Disconnect(); }

LRESULT AccessibleSurface::Answer(HWND control, WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
  if (!object_) object_ = new AccessibleObject(control, model_);
  return LresultFromObject(kAccessibleInterface, wParam, object_);
}

void AccessibleSurface::FocusMoved(HWND control, int item) {
  NotifyWinEvent(EVENT_OBJECT_FOCUS, control, OBJID_CLIENT, item == 0 ? CHILDID_SELF : item);
}

void AccessibleSurface::StateChanged(HWND control, int item) {
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, control, OBJID_CLIENT, item == 0 ? CHILDID_SELF : item);
}

void AccessibleSurface::Disconnect() {
  if (!object_) return;
  object_->Disconnect();
  std::exchange(object_, nullptr)->Release();
}

}  // namespace quenby
