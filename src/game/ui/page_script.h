#pragma once
// The base of the game's page scripts: a page binds its controls' messages to its own handlers by
// the controls' names, in one table, and the name "Desktop" to the handler of the services'
// desktop events. A handler runs for every message of its control and returns 1.
//
//     class ExitPage : public game::ScriptedPage<ExitPage> {
//      public:
//       ExitPage() {
//         Bind("btn_close", &ExitPage::Event_Close);
//         Bind("btn_leave", &ExitPage::Event_Leave);
//       }
//       int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
//       ...
//     };

#include <map>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace game {

// The name under which a page binds the desktop events.
inline constexpr std::string_view kDesktopSender = "Desktop";

template <class Page>
struct ControlEvents {
  using Handler = int (Page::*)(std::string_view message, const platform::Value& p0,
                                const platform::Value& p1);
  // Control name to the page's handler of its messages.
  std::map<std::string, Handler, std::less<>> Inputs;
};

template <class Page>
class ScriptedPage : public platform::PageScript {
 public:
  int ControlEvent(std::string_view control, std::string_view message, const platform::Value& p0,
                   const platform::Value& p1) override {
    return Dispatch(control, message, p0, p1);
  }
  int DesktopEvent(std::string_view event, const platform::Value& p0,
                   const platform::Value& p1) override {
    return Dispatch(kDesktopSender, event, p0, p1);
  }

 protected:
  void Bind(std::string control, typename ControlEvents<Page>::Handler handler) {
    events_.Inputs[std::move(control)] = handler;
  }
  const ControlEvents<Page>& Events() const { return events_; }

 private:
  int Dispatch(std::string_view sender, std::string_view message, const platform::Value& p0,
               const platform::Value& p1) {
    const auto found = events_.Inputs.find(sender);
    if (found == events_.Inputs.end()) return 0;
    return (static_cast<Page*>(this)->*(found->second))(message, p0, p1);
  }

  ControlEvents<Page> events_;
};

}  // namespace game
