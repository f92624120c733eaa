#pragma once
// What the managers ask of pages, by page: each page that offers one of these implements it. A
// manager reaches a page's script through the page manager and never includes a page.

#include <string_view>

namespace game {

// The info dialog "info": texts by id, and a named callback run once by its button.
class InfoBox {
 public:
  virtual ~InfoBox() = default;
  virtual void SetText(std::string_view title, std::string_view content,
                       std::string_view button) = 0;
  virtual void SetFunc(std::string_view callback) = 0;
};

// A page that redraws itself from the player record and changes nothing.
class Redrawable {
 public:
  virtual ~Redrawable() = default;
  virtual void UpdateInfo() = 0;
};

// A page that pays a rewarded video's grant: the level-up doubling, the cue repair.
class VideoReward {
 public:
  virtual ~VideoReward() = default;
  virtual void Video() = 0;
};

// The mini-games page: a spin of the wheel now offered.
class PrizeWheel {
 public:
  virtual ~PrizeWheel() = default;
  virtual void StartSpin1() = 0;
};

// The gift-pack page, told which pack of the channel's list to show alone (place from 1).
class GiftShop {
 public:
  virtual ~GiftShop() = default;
  virtual void SetSingleData(int place) = 0;
};

}  // namespace game
