#pragma once
// The UI manager: every page of the loaded packages, and the window and dialog layers on which
// open pages stand, bottom first.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widget.h"
#include "platform/ui.h"

namespace engine::ui {

class PageHost final : public platform::Page {
 public:
  PageHost(std::string name, std::unique_ptr<platform::PageScript> script,
           Widget::MissReport report);

  std::string_view Name() const override { return name_; }
  platform::Control& Root() override { return root_; }
  platform::PageScript& Script() override { return *script_; }
  const platform::Tree& Properties() const override { return properties_; }
  Widget& RootWidget() { return root_; }

 private:
  std::string name_;
  platform::Tree properties_ = platform::Tree::Object{};
  Widget root_;
  std::unique_ptr<platform::PageScript> script_;
};

class Desktop final : public platform::UiManager {
 public:
  using PackageBuilder = std::function<void(Desktop&)>;

  Desktop(std::string channel, std::string language);

  // Adds a page and binds its script (Init). EventInit follows when its package is loaded.
  PageHost& AddPage(std::string name, std::unique_ptr<platform::PageScript> script);
  // Makes a package known by path; LoadPackage builds its pages.
  void RegisterPackage(std::string path, PackageBuilder builder);

  platform::Page* GetPage(std::string_view name) override;
  void Open(platform::Page& page, platform::Layer layer) override;
  void Close(platform::Page& page) override;
  std::vector<platform::Page*> OpenPages(platform::Layer layer) const override;
  void Raise(platform::Page& page) override;
  bool LoadPackage(std::string_view path) override;
  std::string Channel() const override { return channel_; }
  std::string Language() const override { return language_; }
  std::string Text(std::string_view text_id) override;
  platform::Vec2 LayoutSize() const override { return {1280, 720}; }
  platform::Vec2 ScreenSize() const override { return {1280, 720}; }
  int SendDesktopEvent(std::string_view event, const platform::Value& p0,
                       const platform::Value& p1) override;

  // Every open page's Update, bottom first, windows before dialogs.
  void Update(double dt);
  // Everything asked for and not found, in order.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::vector<PageHost*>& LayerOf(platform::Layer layer);
  bool Remove(platform::Page& page);

  std::string channel_;
  std::string language_;
  std::map<std::string, std::unique_ptr<PageHost>, std::less<>> pages_;
  std::map<std::string, PackageBuilder, std::less<>> packages_;
  std::vector<PageHost*> windows_;
  std::vector<PageHost*> dialogs_;
  std::vector<std::string> problems_;
};

}  // namespace engine::ui
