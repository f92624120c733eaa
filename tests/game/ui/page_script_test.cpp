// A page's table of bindings: each control's messages reach the handler bound to its name, the
// desktop events reach the one bound to "Desktop", and what is not bound is passed on.

#include "game/ui/page_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

class Shop : public ScriptedPage<Shop> {
 public:
  Shop() {
    Bind("btn_buy", &Shop::Event_Buy);
    Bind(std::string(kDesktopSender), &Shop::Event_OnDesktop);
  }
  int Event_Buy(std::string_view message, const platform::Value& p0, const platform::Value&) {
    heard.push_back("buy " + std::string(message) + " " + std::to_string(platform::AsNumber(p0)));
    return 1;
  }
  int Event_OnDesktop(std::string_view event, const platform::Value&, const platform::Value&) {
    heard.push_back("desktop " + std::string(event));
    return 1;
  }
  std::vector<std::string> heard;
};

TEST(ScriptedPage, MessagesReachTheHandlerBoundToTheirSenderAndTheRestArePassedOn) {
  Shop shop;
  platform::PageScript& script = shop;
  EXPECT_EQ(script.ControlEvent("btn_buy", "BN_CLICK", 7.0, 0.0), 1);
  EXPECT_EQ(script.ControlEvent("btn_buy", "LBN_SELECT", 2.0, 0.0), 1) << "any message of it";
  EXPECT_EQ(script.ControlEvent("btn_sell", "BN_CLICK", 1.0, 0.0), 0);
  EXPECT_EQ(script.DesktopEvent("NET_CONNECTED", 0.0, 0.0), 1);
  EXPECT_EQ(script.ControlEvent("Desktop", "BN_CLICK", 0.0, 0.0), 1)
      << "a control named as the desktop is the desktop's binding";
  EXPECT_EQ(shop.heard,
            (std::vector<std::string>{"buy BN_CLICK 7.000000", "buy LBN_SELECT 2.000000",
                                      "desktop NET_CONNECTED", "desktop BN_CLICK"}));
}

}  // namespace
}  // namespace game
