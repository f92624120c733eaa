#pragma once
// The UI manager: every page of the loaded packages, the window and dialog layers on which open
// pages stand (bottom first), the scripts the layouts name, the texts of the language, and the
// routing of touches, keys and desktop events to the open pages.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/layout_loader.h"
#include "engine/ui/text_table.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_context.h"
#include "engine/ui/widget.h"
#include "platform/ui.h"

namespace engine::ui {

class PageHost final : public platform::Page {
 public:
  PageHost(std::string name, std::unique_ptr<platform::PageScript> script, UiContext& context);

  std::string_view Name() const override { return name_; }
  platform::Control& Root() override { return root_; }
  platform::PageScript& Script() override { return *script_; }
  const platform::Tree& Properties() const override { return properties_; }
  void SetProperties(platform::Tree properties) { properties_ = std::move(properties); }
  Widget& RootWidget() { return root_; }
  const Widget& RootWidget() const { return root_; }

 private:
  std::string name_;
  platform::Tree properties_ = platform::Tree::Object{};
  Widget root_;
  std::unique_ptr<platform::PageScript> script_;
};

class Desktop final : public platform::UiManager, public platform::UiScripts {
 public:
  using PackageBuilder = std::function<void(Desktop&)>;
  static constexpr platform::Vec2 kLayoutSize{1280, 720};

  Desktop(std::string channel, std::string language);

  // Where layouts (ui/<package>/) and texts (lang/<language>.json) are read from; reads the texts
  // and what every package shares (the theme, the animations, the components).
  void SetAssets(std::filesystem::path root);
  // Adds a page and binds its script (Init). EventInit follows when its package is loaded.
  PageHost& AddPage(std::string name, std::unique_ptr<platform::PageScript> script);
  // Adds a page bound to the registered page script of that name; without one the page does
  // nothing of its own and the name is recorded.
  PageHost& AddPage(std::string name, std::string_view script);
  // Makes a package known by path; LoadPackage builds its pages with it in place of the layout
  // files of ui/<path> under the assets.
  void RegisterPackage(std::string path, PackageBuilder builder);

  platform::Page* GetPage(std::string_view name) override;
  bool HasPage(std::string_view name) const override { return pages_.find(name) != pages_.end(); }
  // Every page of the loaded packages, by name.
  std::vector<std::string> PageNames() const;
  void Open(platform::Page& page, platform::Layer layer) override;
  void Close(platform::Page& page) override;
  std::vector<platform::Page*> OpenPages(platform::Layer layer) const override;
  void Raise(platform::Page& page) override;
  bool LoadPackage(std::string_view path) override;
  std::string Channel() const override { return channel_; }
  std::string Language() const override { return language_; }
  std::string Text(std::string_view text_id) override;
  platform::Vec2 LayoutSize() const override { return kLayoutSize; }
  platform::Vec2 ScreenSize() const override { return screen_; }
  int SendDesktopEvent(std::string_view event, const platform::Value& p0,
                       const platform::Value& p1) override;

  void RegisterPageScript(std::string name,
                          std::function<std::unique_ptr<platform::PageScript>()> make) override;
  void RegisterControlScript(
      std::string name, std::function<std::unique_ptr<platform::ControlScript>()> make) override;

  // The host's input, in screen units with y upward; 1 when something took it.
  int Touch(platform::TouchKind kind, int id, double x, double y);
  int KeyUp(int key);
  // The screen took a new size: anchored controls move, pages and controls hear of it.
  void SetScreenSize(platform::Vec2 size);

  // Every open page's Update and its controls', bottom first, windows before dialogs; then the
  // pages' PostUpdate.
  void Update(double dt);
  // Everything asked for and not found, in order.
  const std::vector<std::string>& Problems() const { return context_.Problems(); }
  UiContext& Context() { return context_; }
  TextTable& Texts() { return texts_; }
  const Theme& Look() const { return theme_; }
  // Adds or replaces an image symbol at run time, for pictures that come with the settings.
  void AddSymbol(std::string name, Symbol symbol) {
    theme_.symbols[std::move(name)] = std::move(symbol);
  }
  // The open page that dims what lies under it: the topmost dialog, or nullptr.
  const PageHost* DimmingPage() const { return dialogs_.empty() ? nullptr : dialogs_.back(); }

 private:
  std::vector<PageHost*>& LayerOf(platform::Layer layer);
  bool Remove(platform::Page& page);
  bool IsOpen(const PageHost* page) const;
  // Open pages, top first: the dialogs over the windows.
  std::vector<PageHost*> TopFirst() const;
  void FitRoot(PageHost& page);
  bool BuildPackage(std::string_view path);

  UiContext context_;
  std::string channel_;
  std::string language_;
  std::filesystem::path assets_;
  TextTable texts_;
  Theme theme_;
  LayoutLoader layouts_{*this, theme_};
  platform::Vec2 screen_ = kLayoutSize;
  std::map<std::string, std::unique_ptr<PageHost>, std::less<>> pages_;
  std::map<std::string, PackageBuilder, std::less<>> packages_;
  std::map<std::string, std::function<std::unique_ptr<platform::PageScript>()>, std::less<>>
      page_scripts_;
  std::vector<PageHost*> windows_;
  std::vector<PageHost*> dialogs_;
};

}  // namespace engine::ui
