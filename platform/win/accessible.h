#pragma once
// What our own painted controls tell screen readers (Active Accessibility):
// the control itself and the items it paints (tiles, cells, rows), numbered
// from 1, each with a name, a role, a state and a default action. The
// control answers WM_GETOBJECT through its AccessibleSurface and reports
// focus moves; everything the model leaves out (the parent, the control's
// place, its focus and visibility) comes from the system's own object.
//
//   class Tiles : public ChildWindow, public AccessibleModel {
//     int ItemCount() const override { return 5; }
//     AccessibleItem Item(int item) const override { return {names[item], ROLE_SYSTEM_PUSHBUTTON, ...}; }
//     LRESULT OnMessage(UINT m, WPARAM w, LPARAM l) override {
//       if (m == WM_GETOBJECT) return accessible_.Answer(Handle(), w, l);   // 0 when not ours
//       if (m == WM_NCDESTROY) accessible_.Disconnect();
//       ...
//     AccessibleSurface accessible_{*this};
//   AccessibleSurface::FocusMoved(Handle(), 3);   // the focus went to tile 3
#include <windows.h>
#include <oleacc.h>

#include <string>

namespace quenby {

struct AccessibleItem {
  std::wstring name;
  long role = ROLE_SYSTEM_CLIENT;
  long state = 0;              // STATE_SYSTEM_*; for the control itself added to the system's
  std::wstring defaultAction;  // empty: none
  std::wstring description;
  RECT bounds{};  // client pixels; for the control itself unused
};

class AccessibleModel {
 public:
  virtual ~AccessibleModel() = default;
  virtual int ItemCount() const { return 0; }
  // 0 is the control itself.
  virtual AccessibleItem Item(int item) const = 0;
  // The item that has the focus while the control has it; 0 for the control itself.
  virtual int FocusedItem() const { return 0; }
  // The item under a client point; 0 for none.
  virtual int ItemAt(POINT client) const;
  // Runs the item's default action; false when it has none.
  virtual bool DoDefaultAction(int /*item*/) { return false; }
};

class AccessibleObject;

class AccessibleSurface {
 public:
  explicit AccessibleSurface(AccessibleModel& model) : model_(model) {}
  ~AccessibleSurface();
  AccessibleSurface(const AccessibleSurface&) = delete;
  AccessibleSurface& operator=(const AccessibleSurface&) = delete;

  // The answer to WM_GETOBJECT: the object for OBJID_CLIENT, 0 for anything else.
  LRESULT Answer(HWND control, WPARAM wParam, LPARAM lParam);
  // The focus (or the selection) moved to an item; 0 for the control itself.
  static void FocusMoved(HWND control, int item);
  static void StateChanged(HWND control, int item);
  // Before the window goes: an object still held by a client answers nothing from now on.
  void Disconnect();

 private:
  AccessibleModel& model_;
  AccessibleObject* object_ = nullptr;  // one reference held while connected
};

}  // namespace quenby
