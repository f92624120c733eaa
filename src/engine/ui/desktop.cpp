/*
 * Owns the pages, keeps the open ones on two stacks and passes frames, input and events to them.
 * AddPage puts a page in the name map, and LoadPackage initialises those that a package brought.
 * The stacks hold plain pointers to the pages of that map, so opening, closing and raising never
 * create or destroy a page. A script may open or close pages from within a call, so the routing
 * methods walk copies and ask IsOpen as they go. SetAssets must come before the load of a package
 * that has no registered builder.
 */
#include "engine/ui/desktop.h"

#include <algorithm>

#include "engine/ui/touch_router.h"

namespace engine::ui {

PageHost::PageHost(std::string name, std::unique_ptr<platform::PageScript> script,
                   UiContext& context)
    : name_(name), root_(std::move(name), context, this), script_(std::move(script)) {}

Desktop::Desktop(std::string channel, std::string language)
    : channel_(std::move(channel)), language_(std::move(language)) {
  context_.text = [this](std::string_view id) { return Text(id); };
}

void Desktop::SetAssets(std::filesystem::path root) {
  assets_ = std::move(root);
  for (std::string& problem : texts_.LoadFolder(assets_ / "lang" / language_))
    context_.Report(std::move(problem));
  layouts_.LoadShared(assets_ / "ui");
}

// The root covers the whole screen in layout units, not just the layout's 1280 by 720: a screen of
// 1024 by 768 has the scale 0.8, and its root is 1280 by 960.
void Desktop::FitRoot(PageHost& page) {
  const double s = context_.scale;
  page.RootWidget().SetClientSize({screen_.x / s, screen_.y / s});
}

PageHost& Desktop::AddPage(std::string name, std::unique_ptr<platform::PageScript> script) {
  auto page = std::make_unique<PageHost>(name, std::move(script), context_);
  PageHost& added = *page;
  pages_[std::move(name)] = std::move(page);
  // The page is listed and sized before Init, so its script can already look it up by name and
  // rely on the root's size.
  FitRoot(added);
  added.Script().Init(added);
  return added;
}

PageHost& Desktop::AddPage(std::string name, std::string_view script) {
  const auto it = page_scripts_.find(script);
  if (it == page_scripts_.end()) {
    context_.Report("page script " + std::string(script));
    // The base script stands in, so that Script() has an object to dereference.
    return AddPage(std::move(name), std::make_unique<platform::PageScript>());
  }
  return AddPage(std::move(name), it->second());
}

void Desktop::RegisterPackage(std::string path, PackageBuilder builder) {
  packages_[std::move(path)] = std::move(builder);
}

void Desktop::RegisterPageScript(std::string name,
                                 std::function<std::unique_ptr<platform::PageScript>()> make) {
  page_scripts_[std::move(name)] = std::move(make);
}

void Desktop::RegisterControlScript(
    std::string name, std::function<std::unique_ptr<platform::ControlScript>()> make) {
  context_.RegisterScript(std::move(name), std::move(make));
}

bool Desktop::BuildPackage(std::string_view path) {
  const auto it = packages_.find(path);
  // A registered builder wins over a folder of the same path, and its run counts as success
  // whatever it adds.
  if (it != packages_.end()) {
    it->second(*this);
    return true;
  }
  if (assets_.empty()) return false;
  // A package path names its folder: "ui/pool" is ui/pool/ under the assets.
  return layouts_.LoadPackage(assets_ / std::filesystem::path(std::string(path)));
}

bool Desktop::LoadPackage(std::string_view path) {
  // The names from before the load tell the new pages apart: if a was there and b is added, only b
  // is initialised and a is left alone.
  std::vector<std::string> before;
  for (const auto& [name, page] : pages_) before.push_back(name);
  if (!BuildPackage(path)) {
    context_.Report("package " + std::string(path));
    return false;
  }
  std::vector<PageHost*> added;
  for (const auto& [name, page] : pages_) {
    if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(page.get());
  }
  // The controls first, so that a page's EventInit finds them ready.
  for (PageHost* page : added) page->RootWidget().InitScripts();
  for (PageHost* page : added) page->Script().EventInit(*page);
  return true;
}

std::vector<std::string> Desktop::PageNames() const {
  std::vector<std::string> names;
  names.reserve(pages_.size());
  for (const auto& [name, page] : pages_) names.push_back(name);
  return names;
}

platform::Page* Desktop::GetPage(std::string_view name) {
  const auto it = pages_.find(name);
  if (it == pages_.end()) {
    context_.Report("page " + std::string(name));
    return nullptr;
  }
  return it->second.get();
}

std::vector<PageHost*>& Desktop::LayerOf(platform::Layer layer) {
  return layer == platform::Layer::kWindow ? windows_ : dialogs_;
}

bool Desktop::Remove(platform::Page& page) {
  for (auto* layer : {&windows_, &dialogs_}) {
    const auto it = std::find(layer->begin(), layer->end(), &page);
    if (it != layer->end()) {
      layer->erase(it);
      return true;
    }
  }
  return false;
}

bool Desktop::IsOpen(const PageHost* page) const {
  return std::find(windows_.begin(), windows_.end(), page) != windows_.end() ||
         std::find(dialogs_.begin(), dialogs_.end(), page) != dialogs_.end();
}

std::vector<PageHost*> Desktop::TopFirst() const {
  std::vector<PageHost*> pages(dialogs_.rbegin(), dialogs_.rend());
  pages.insert(pages.end(), windows_.rbegin(), windows_.rend());
  return pages;
}

// Removing first keeps a page on the stacks at most once, so opening an open page moves it to the
// top of the given layer. It then gets EventActive again, with no EventDeactive in between.
void Desktop::Open(platform::Page& page, platform::Layer layer) {
  auto& host = static_cast<PageHost&>(page);
  Remove(page);
  LayerOf(layer).push_back(&host);
  host.RootWidget().ActivateScripts();
  host.Script().EventActive(host);
}

// The page leaves its stack before EventDeactive runs, so a script that calls Close again from
// there returns at the first line.
void Desktop::Close(platform::Page& page) {
  if (!Remove(page)) return;
  context_.ReleaseAllOn(page);
  page.Script().EventDeactive(page);
}

std::vector<platform::Page*> Desktop::OpenPages(platform::Layer layer) const {
  const auto& pages = layer == platform::Layer::kWindow ? windows_ : dialogs_;
  return {pages.begin(), pages.end()};
}

// Moves an open page to the top of its own layer, so a raised window still lies under the dialogs.
// No script is told, and a closed page stays closed.
void Desktop::Raise(platform::Page& page) {
  for (auto* layer : {&windows_, &dialogs_}) {
    const auto it = std::find(layer->begin(), layer->end(), &page);
    if (it == layer->end()) continue;
    PageHost* host = *it;
    layer->erase(it);
    layer->push_back(host);
    return;
  }
}

void Desktop::Update(double dt) {
  context_.ClearGraveyard();
  // A page may open or close pages from its Update, so walk a copy and skip what closed.
  std::vector<PageHost*> open(windows_);
  open.insert(open.end(), dialogs_.begin(), dialogs_.end());
  for (PageHost* page : open) {
    if (!IsOpen(page)) continue;
    page->Script().Update(dt);
    // Asked again, since the page's own Update may have closed it.
    if (IsOpen(page)) page->RootWidget().Tick(dt);
  }
  // Starts once the Update calls are done. A page opened during them is not in the copy and waits
  // for the next frame.
  for (PageHost* page : open) {
    if (IsOpen(page)) page->Script().PostUpdate(dt);
  }
}

int Desktop::Touch(platform::TouchKind kind, int id, double x, double y) {
  std::vector<TouchTarget> targets;
  for (PageHost* page : TopFirst()) {
    const bool dialog = std::find(dialogs_.begin(), dialogs_.end(), page) != dialogs_.end();
    targets.push_back({page, dialog});
  }
  // The router gets IsOpen as a live test, because `targets` is fixed by now while a handler may
  // still close pages.
  return RouteTouch(
      context_, targets, [this](const PageHost* page) { return IsOpen(page); }, kind, id, x, y);
}

int Desktop::KeyUp(int key) {
  for (PageHost* page : TopFirst()) {
    if (!IsOpen(page)) continue;
    if (page->Script().EventKeyUp(key) != 0) return 1;
    // An open dialog keeps the key from what lies under it, even when it does not take the key
    // itself.
    if (std::find(dialogs_.begin(), dialogs_.end(), page) != dialogs_.end()) return 0;
  }
  return 0;
}

void Desktop::SetScreenSize(platform::Vec2 size) {
  screen_ = size;
  // The smaller ratio lets the whole layout fit: 1600 by 720 gives 1.25 and 1, so the scale is 1.
  // It has to be set before FitRoot, which divides by it.
  context_.scale = std::min(size.x / kLayoutSize.x, size.y / kLayoutSize.y);
  context_.screen_centre = {size.x / 2, size.y / 2};
  for (const auto& [name, page] : pages_) {
    FitRoot(*page);
    page->RootWidget().SizeChanged();
    page->Script().EventSizeChanged();
  }
}

std::string Desktop::Text(std::string_view text_id) {
  if (text_id.empty()) return {};  // a label cleared on purpose
  if (const std::string* text = texts_.Find(text_id)) return *text;
  context_.Report("text " + std::string(text_id));
  return std::string(text_id);
}

int Desktop::SendDesktopEvent(std::string_view event, const platform::Value& p0,
                              const platform::Value& p1) {
  // Unlike a key, an event that a dialog leaves alone goes on to the pages below.
  for (PageHost* page : TopFirst()) {
    if (IsOpen(page) && page->Script().DesktopEvent(event, p0, p1) != 0) return 1;
  }
  return 0;
}

}  // namespace engine::ui
