#include "engine/ui/desktop.h"

#include <algorithm>

namespace engine::ui {

PageHost::PageHost(std::string name, std::unique_ptr<platform::PageScript> script,
                   Widget::MissReport report)
    : name_(name), root_(std::move(name), std::move(report), this), script_(std::move(script)) {}

Desktop::Desktop(std::string channel, std::string language)
    : channel_(std::move(channel)), language_(std::move(language)) {}

PageHost& Desktop::AddPage(std::string name, std::unique_ptr<platform::PageScript> script) {
  auto report = [this](std::string_view what) { problems_.emplace_back(what); };
  auto page = std::make_unique<PageHost>(name, std::move(script), report);
  PageHost& added = *page;
  pages_[std::move(name)] = std::move(page);
  added.Script().Init(added);
  return added;
}

void Desktop::RegisterPackage(std::string path, PackageBuilder builder) {
  packages_[std::move(path)] = std::move(builder);
}

bool Desktop::LoadPackage(std::string_view path) {
  const auto it = packages_.find(path);
  if (it == packages_.end()) {
    problems_.push_back("package " + std::string(path));
    return false;
  }
  std::vector<std::string> before;
  for (const auto& [name, page] : pages_) before.push_back(name);
  it->second(*this);
  for (const auto& [name, page] : pages_) {
    if (std::find(before.begin(), before.end(), name) == before.end()) {
      page->Script().EventInit(*page);
    }
  }
  return true;
}

platform::Page* Desktop::GetPage(std::string_view name) {
  const auto it = pages_.find(name);
  if (it == pages_.end()) {
    problems_.push_back("page " + std::string(name));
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

void Desktop::Open(platform::Page& page, platform::Layer layer) {
  auto& host = static_cast<PageHost&>(page);
  Remove(page);
  LayerOf(layer).push_back(&host);
  host.Script().EventActive(host);
}

void Desktop::Close(platform::Page& page) {
  if (Remove(page)) page.Script().EventDeactive(page);
}

std::vector<platform::Page*> Desktop::OpenPages(platform::Layer layer) const {
  const auto& pages = layer == platform::Layer::kWindow ? windows_ : dialogs_;
  return {pages.begin(), pages.end()};
}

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
  // A page may open or close pages from its Update, so walk a copy.
  std::vector<PageHost*> open(windows_);
  open.insert(open.end(), dialogs_.begin(), dialogs_.end());
  for (PageHost* page : open) page->Script().Update(dt);
}

std::string Desktop::Text(std::string_view text_id) {
  problems_.push_back("text " + std::string(text_id));
  return std::string(text_id);
}

int Desktop::SendDesktopEvent(std::string_view event, const platform::Value& p0,
                              const platform::Value& p1) {
  for (auto* layer : {&dialogs_, &windows_}) {
    for (auto it = layer->rbegin(); it != layer->rend(); ++it) {
      if ((*it)->Script().DesktopEvent(event, p0, p1) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace engine::ui
