#pragma once
// The pictures of the UI on a few texture pages, each rasterised once and kept while it is used.
// Pages are packed in shelves; when the byte budget is spent, the page used longest ago is
// emptied whole. A picture larger than a page has a texture of its own, counted the same way.
//
// Needs a current GLES 3 context for its whole life.

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/image_bits.h"

namespace engine::render {

// Where a picture lies: its texture and its corners in texture coordinates, v0 at its top row.
struct UiSlot {
  GLuint texture = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0;  // pixels
  // A text's logical box within the picture, pixels from its top left.
  int box_x = 0, box_y = 0, box_width = 0, box_height = 0;
};

class UiTextureCache {
 public:
  static constexpr int kPageSize = 1024;  // pixels a side

  explicit UiTextureCache(std::size_t budget_bytes);
  ~UiTextureCache();
  UiTextureCache(const UiTextureCache&) = delete;
  UiTextureCache& operator=(const UiTextureCache&) = delete;

  // Pages used from here on are kept until the frame ends.
  void BeginFrame();
  // The picture held under `key`, now marked used, or nullptr.
  const UiSlot* Find(const std::string& key);
  // Uploads a picture under `key`; nullptr for an empty one.
  const UiSlot* Add(const std::string& key, const ImageBits& bits, const UiSlot& boxed = {});
  // Gives back pages, oldest first, until the budget holds again.
  void EndFrame();

  std::size_t Bytes() const { return bytes_; }
  int MadeThisFrame() const { return made_; }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    GLuint texture = 0;
    int width = 0, height = 0;
    bool own = false;  // one large picture
    std::vector<Shelf> shelves;
    int next_y = 0;
    std::uint64_t last_used = 0;
    std::vector<std::string> keys;
  };
  struct Entry {
    Page* page;
    UiSlot slot;
  };

  // Finds room for w x h pixels on a shared page; false when there is none.
  bool Place(Page& page, int w, int h, int& x, int& y);
  Page* PageWithRoom(int w, int h, int& x, int& y);
  Page& NewPage(int width, int height, bool own);
  // Empties the page used longest ago that this frame has not used; false when none is free.
  bool EvictOldest();
  void Drop(Page& page);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  int made_ = 0;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine::render
