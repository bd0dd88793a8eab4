#pragma once
// "Icon Resource(Web)": the page with more icons to download, shown modally
// from the launcher and closed with its close box.
#include "platform/win/handles.h"
#include "shell/win/web_window.h"

namespace quenby::shell {

class IconResourceWindow : public WebWindow {
 public:
  // The header picture across the top; its text is the title drawn on it.
  HWND Header() const { return header_; }

 protected:
  WindowClass Class() const override { return {L"Quenby.IconResource"}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
  void OnDpiChanged() override;

 private:
  void LoadHeader();
  void DrawHeader(const DRAWITEMSTRUCT& item) const;

  HWND header_ = nullptr;
  GdiBitmap headerPicture_;
  GdiFont headerFont_;
};

}  // namespace quenby::shell
