#pragma once
// The store through which the player takes products. The host answers a request by calling the
// game's grant when the player has taken the product, and not at all when he declines.

namespace platform {

class Store {
 public:
  virtual ~Store() = default;
  virtual void RequestPurchase(int product_id) = 0;
};

}  // namespace platform
