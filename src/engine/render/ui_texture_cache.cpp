/*
 * Packs pictures into shared texture pages, finds them again by key, and drops the least recently
 * used pages when a byte budget is passed. Add pads a picture, places it on a page with room or on
 * a new one, uploads it and records its slot; one too large for a shared page gets its own. Find
 * and Add stamp the page with the frame number that BeginFrame advances. Eviction takes whole
 * pages and spares those stamped in the current frame, so a slot stays usable while that frame
 * lasts.
 */
#include "engine/render/ui_texture_cache.h"

#include <algorithm>

namespace engine::render {
namespace {

// A transparent pixel around every picture keeps linear filtering from reading its neighbours.
constexpr int kGutter = 1;

std::size_t BytesOf(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// The picture with its transparent gutter, so that one upload also clears the border.
std::vector<std::uint8_t> WithGutter(const ImageBits& bits) {
  const int w = bits.width + 2 * kGutter, h = bits.height + 2 * kGutter;
  std::vector<std::uint8_t> out(BytesOf(w, h), 0);
  const std::size_t row = static_cast<std::size_t>(bits.width) * 4;
  for (int y = 0; y < bits.height; ++y) {
    // Row 0 of a picture 10 wide goes to byte (1 * 12 + 1) * 4 = 52, one row down and one pixel
    // in.
    std::copy_n(bits.rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                out.begin() + static_cast<std::ptrdiff_t>(
                                  (static_cast<std::size_t>(y + kGutter) * w + kGutter) * 4));
  }
  return out;
}

}  // namespace

UiTextureCache::UiTextureCache(std::size_t budget_bytes) : budget_(budget_bytes) {}

UiTextureCache::~UiTextureCache() {
  for (const auto& page : pages_) glDeleteTextures(1, &page->texture);
}

void UiTextureCache::BeginFrame() {
  ++frame_;
  made_ = 0;
}

const UiSlot* UiTextureCache::Find(const std::string& key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.page->last_used = frame_;
  return &it->second.slot;
}

const UiSlot* UiTextureCache::Add(const std::string& key, const ImageBits& bits,
                                  const UiSlot& boxed) {
  if (bits.Empty()) return nullptr;
  const int w = bits.width + 2 * kGutter, h = bits.height + 2 * kGutter;
  int x = 0, y = 0;
  Page* page = nullptr;
  if (w > kPageSize || h > kPageSize) {
    page = &NewPage(w, h, true);
  } else {
    page = PageWithRoom(w, h, x, y);
    if (page == nullptr) {
      // Frees one page at most. If every page was used in this frame none goes, and the new page
      // is made all the same, over the budget.
      if (bytes_ + BytesOf(kPageSize, kPageSize) > budget_) EvictOldest();
      page = &NewPage(kPageSize, kPageSize, false);
      // Cannot fail: the page is empty, and w and h are at most kPageSize.
      Place(*page, w, h, x, y);
    }
  }
  const std::vector<std::uint8_t> padded = WithGutter(bits);
  glBindTexture(GL_TEXTURE_2D, page->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
  page->last_used = frame_;
  page->keys.push_back(key);
  ++made_;
  const float pw = static_cast<float>(page->width), ph = static_cast<float>(page->height);
  UiSlot slot = boxed;
  slot.texture = page->texture;
  // The coordinates leave the gutter out: on a page 100 wide, a picture 10 wide placed at 0 runs
  // from 0.01 to 0.11.
  slot.u0 = (x + kGutter) / pw, slot.v0 = (y + kGutter) / ph;
  slot.u1 = (x + kGutter + bits.width) / pw, slot.v1 = (y + kGutter + bits.height) / ph;
  slot.width = bits.width, slot.height = bits.height;
  return &entries_.insert_or_assign(key, Entry{page, slot}).first->second.slot;
}

void UiTextureCache::EndFrame() {
  // Stops as well when only this frame's pages are left, so a busy frame may end above the budget.
  while (bytes_ > budget_ && EvictOldest()) {
  }
}

// Writes x and y only on success. A shelf 40 high takes pictures 30 to 40 high.
bool UiTextureCache::Place(Page& page, int w, int h, int& x, int& y) {
  for (Shelf& shelf : page.shelves) {
    // A shelf takes pictures up to its height, and not much shorter, so little is wasted.
    if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w <= page.width) {
      x = shelf.x, y = shelf.y;
      shelf.x += w;
      return true;
    }
  }
  // No shelf fits, so a new one as high as this picture opens after the last. Its space comes back
  // only when the whole page is dropped.
  if (page.next_y + h > page.height || w > page.width) return false;
  page.shelves.push_back({page.next_y, h, w});
  x = 0, y = page.next_y;
  page.next_y += h;
  return true;
}

UiTextureCache::Page* UiTextureCache::PageWithRoom(int w, int h, int& x, int& y) {
  for (const auto& page : pages_) {
    if (!page->own && Place(*page, w, h, x, y)) return page.get();
  }
  return nullptr;
}

UiTextureCache::Page& UiTextureCache::NewPage(int width, int height, bool own) {
  auto page = std::make_unique<Page>();
  page->width = width, page->height = height, page->own = own;
  page->last_used = frame_;
  glGenTextures(1, &page->texture);
  glBindTexture(GL_TEXTURE_2D, page->texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  bytes_ += BytesOf(width, height);
  // Entries hold plain pointers to pages; each page has its own allocation, so its address stays
  // the same as pages_ grows.
  pages_.push_back(std::move(page));
  return *pages_.back();
}

bool UiTextureCache::EvictOldest() {
  auto oldest = pages_.end();
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    if ((*it)->last_used == frame_) continue;
    if (oldest == pages_.end() || (*it)->last_used < (*oldest)->last_used) oldest = it;
  }
  if (oldest == pages_.end()) return false;
  Drop(**oldest);
  pages_.erase(oldest);
  return true;
}

// The entries go with the page, or Find would return slots that name a deleted texture. The caller
// erases the page from pages_ afterwards, since it is still read here.
void UiTextureCache::Drop(Page& page) {
  for (const std::string& key : page.keys) entries_.erase(key);
  glDeleteTextures(1, &page.texture);
  bytes_ -= BytesOf(page.width, page.height);
}

}  // namespace engine::render
