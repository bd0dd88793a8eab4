#include "platform/testing/keyboard_testing.h"

#include <oleacc.h>

#include <array>
#include <chrono>

#include "platform/win/high_contrast.h"
#include "platform/win/window.h"

namespace quenby::testing {
namespace {

// IID_IAccessible (MinGW's uuid and oleacc libraries both define the symbol).
constexpr GUID kAccessibleInterface = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

void HoldKeys(Modifiers held) {
  std::array<BYTE, 256> keys{};
  GetKeyboardState(keys.data());
  const auto set = [&keys](int key, bool down) { keys[key] = down ? 0x80 : 0; };
  set(VK_CONTROL, held.control);
  set(VK_LCONTROL, held.control);
  set(VK_SHIFT, held.shift);
  set(VK_LSHIFT, held.shift);
  set(VK_MENU, held.alt);
  set(VK_LMENU, held.alt);
  SetKeyboardState(keys.data());
}

void Handle(HWND root, MSG& msg) {
  if (!TranslateWindowMessage(root, msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void PumpThrough(HWND root) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Handle(root, msg);
  }
}

std::wstring Text(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long item) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = item;
  BSTR text = nullptr;
  std::wstring result;
  if ((object->*get)(child, &text) == S_OK && text) result.assign(text, SysStringLen(text));
  SysFreeString(text);
  return result;
}

long Number(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long item) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = item;
  VARIANT value{};
  long result = 0;
  if (SUCCEEDED((object->*get)(child, &value)) && value.vt == VT_I4) result = value.lVal;
  VariantClear(&value);
  return result;
}

AccessibleNode NodeOf(HWND window, IAccessible* object, long item) {
  AccessibleNode node;
  node.window = window;
  node.item = item;
  node.name = Text(object, &IAccessible::get_accName, item);
  node.defaultAction = Text(object, &IAccessible::get_accDefaultAction, item);
  node.description = Text(object, &IAccessible::get_accDescription, item);
  node.role = Number(object, &IAccessible::get_accRole, item);
  node.state = Number(object, &IAccessible::get_accState, item);
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = item;
  long left = 0, top = 0, width = 0, height = 0;
  if (SUCCEEDED(object->accLocation(&left, &top, &width, &height, child))) {
    node.bounds = {left, top, left + width, top + height};
  }
  return node;
}

}  // namespace

void KeyThroughLoop(HWND root, WORD key, Modifiers held) {
  HoldKeys(held);
  const bool system = held.alt || key == VK_F10;
  HWND focus = GetFocus() ? GetFocus() : root;
  MSG down{focus, static_cast<UINT>(system ? WM_SYSKEYDOWN : WM_KEYDOWN), key, 1, static_cast<DWORD>(GetMessageTime()),
           {}};
  Handle(root, down);
  PumpThrough(root);
  focus = GetFocus() ? GetFocus() : root;
  MSG up{focus,
         static_cast<UINT>(system ? WM_SYSKEYUP : WM_KEYUP),
         key,
         static_cast<LPARAM>(0xC0000001u),
         static_cast<DWORD>(GetMessageTime()),
         {}};
  Handle(root, up);
  PumpThrough(root);
  HoldKeys({});
}

std::vector<AccessibleNode> AccessibleObjectsOf(HWND window) {
  std::vector<AccessibleNode> nodes;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kAccessibleInterface,
                                        reinterpret_cast<void**>(&object))) ||
      !object) {
    return nodes;
  }
  nodes.push_back(NodeOf(window, object, CHILDID_SELF));
  long count = 0;
  object->get_accChildCount(&count);
  // The items as the system's AccessibleChildren hands them out: simple
  // elements come as numbers; child windows as objects, walked by window below.
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  long obtained = 0;
  if (count > 0 && SUCCEEDED(AccessibleChildren(object, 0, count, children.data(), &obtained))) {
    for (long i = 0; i < obtained; ++i) {
      if (children[static_cast<std::size_t>(i)].vt == VT_I4) {
        nodes.push_back(NodeOf(window, object, children[static_cast<std::size_t>(i)].lVal));
      }
      VariantClear(&children[static_cast<std::size_t>(i)]);
    }
  }
  object->Release();
  return nodes;
}

std::vector<AccessibleNode> AccessibleTree(HWND window) {
  std::vector<AccessibleNode> nodes = AccessibleObjectsOf(window);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::vector<AccessibleNode> below = AccessibleTree(child);
    nodes.insert(nodes.end(), below.begin(), below.end());
  }
  return nodes;
}

PopupMenuWatcher::PopupMenuWatcher(int downs, std::chrono::milliseconds wait)
    : uiThread_(GetCurrentThreadId()), downs_(downs), wait_(wait) {
  thread_ = std::thread([this] {
    const auto until = std::chrono::steady_clock::now() + wait_;
    HWND menuWindow = nullptr;
    while (!menuWindow && std::chrono::steady_clock::now() < until) {
      struct Search {
        DWORD thread;
        HWND found;
      } search{uiThread_, nullptr};
      EnumThreadWindows(
          uiThread_,
          [](HWND hwnd, LPARAM context) {
            auto* s = reinterpret_cast<Search*>(context);
            wchar_t name[16] = L"";
            GetClassNameW(hwnd, name, 16);
            if (wcscmp(name, L"#32768") == 0 && IsWindowVisible(hwnd)) {
              s->found = hwnd;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&search));
      menuWindow = search.found;
      if (!menuWindow) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!menuWindow) return;
    opened_ = true;
    GetWindowRect(menuWindow, &place_);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
      wchar_t text[128] = L"";
      GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
      items_.push_back(text);
    }
    if (downs_ > 0) {
      for (int i = 0; i < downs_; ++i) PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
    } else {
      PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    }
  });
}

PopupMenuWatcher::~PopupMenuWatcher() { Finish(); }

void PopupMenuWatcher::Finish() {
  if (thread_.joinable()) thread_.join();
}

HighContrastTheme::HighContrastTheme() {
  const std::pair<int, COLORREF> scheme[] = {
      {COLOR_WINDOW, RGB(0, 0, 0)},          {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
      {COLOR_BTNFACE, RGB(0, 0, 0)},         {COLOR_BTNTEXT, RGB(255, 255, 255)},
      {COLOR_HIGHLIGHT, RGB(26, 235, 255)},  {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
      {COLOR_GRAYTEXT, RGB(63, 242, 63)},    {COLOR_3DFACE, RGB(0, 0, 0)},
      {COLOR_BTNSHADOW, RGB(255, 255, 255)}, {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
      {COLOR_HOTLIGHT, RGB(255, 255, 0)},    {COLOR_MENU, RGB(0, 0, 0)},
      {COLOR_MENUTEXT, RGB(255, 255, 255)},  {COLOR_WINDOWFRAME, RGB(255, 255, 255)},
  };
  std::vector<COLORREF> colours;
  for (const auto& [element, colour] : scheme) {
    elements_.push_back(element);
    before_.push_back(GetSysColor(element));
    colours.push_back(colour);
  }
  HIGHCONTRASTW contrast{sizeof(contrast), HCF_HIGHCONTRASTON, nullptr};
  SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(contrast), &contrast, SPIF_SENDCHANGE);
  SetSysColors(static_cast<int>(elements_.size()), elements_.data(), colours.data());
  OverrideHighContrast(true);
}

HighContrastTheme::~HighContrastTheme() {
  HIGHCONTRASTW contrast{sizeof(contrast), 0, nullptr};
  SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(contrast), &contrast, SPIF_SENDCHANGE);
  SetSysColors(static_cast<int>(elements_.size()), elements_.data(), before_.data());
  OverrideHighContrast(std::nullopt);
}

}  // namespace quenby::testing
