#pragma once
// The small system dialogs of the menus: the announcement "gonggao", the cloud save "iclound" and
// the request to rate the game "pinglun"; and three page scripts whose pages nothing opens: a
// plain page, a page of three tabs and the sign-in page.

#include <array>
#include <string_view>

#include "game/ui/page_script.h"
#include "platform/phone.h"
#include "platform/ui.h"

namespace game {

class Game;

inline bool IsSystemClick(std::string_view message) {
  return message == "BN_CLICK";
}

// Closes an open page; nothing when there is none.
void ClosePage(Game& game, platform::Page* page);

// The manners every small dialog shares: it eases in and out, and the back key and its close
// button close it.
template <class Self>
class SmallDialog : public ScriptedPage<Self> {
 public:
  explicit SmallDialog(Game& game) : game_(game) {}

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override {
    page.Root().PlayAnimation("ani_active", false);
    return 1;
  }
  int EventDeactive(platform::Page& page) override {
    page.Root().PlayAnimation("ani_deactive", false);
    return 1;
  }
  int EventKeyUp(int key) override {
    if (key != platform::kKeyBack) return 0;
    Close();
    return 1;
  }

 protected:
  void Close() { ClosePage(game_, page_); }
  int Event_Close(std::string_view message, const platform::Value&, const platform::Value&) {
    if (IsSystemClick(message)) Close();
    return 1;
  }
  platform::Control* Find(std::string_view name) {
    return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
  }

  Game& game_;
  platform::Page* page_ = nullptr;
};

// The announcement: the picture the promotion service supplies.
class AnnouncementDialog final : public SmallDialog<AnnouncementDialog> {
 public:
  explicit AnnouncementDialog(Game& game);
  int EventActive(platform::Page& page) override;
  void EventSizeChanged() override { ShowImage(); }

  static constexpr std::string_view kImage = "_promotion_image_";

 private:
  void ShowImage();
};

// Asks the phone for a cloud save or restore. The request is made at most once a run: both
// buttons stay off afterwards, as the script lives for the run.
class CloudDialog final : public SmallDialog<CloudDialog> {
 public:
  explicit CloudDialog(Game& game);
  int EventInit(platform::Page& page) override;

 private:
  int Event_Save(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Restore(std::string_view, const platform::Value&, const platform::Value&);
  void Request(platform::SystemEvent event);

  platform::Control* m_btn_save = nullptr;
  platform::Control* m_btn_restore = nullptr;
};

// Asks the player to rate the game; the first rating pays.
class RateDialog final : public SmallDialog<RateDialog> {
 public:
  explicit RateDialog(Game& game);

 private:
  int Event_RateNow(std::string_view, const platform::Value&, const platform::Value&);
};

// A plain page: it keeps the type it is opened with and shows nothing of its own.
class GeneralPage final : public SmallDialog<GeneralPage> {
 public:
  explicit GeneralPage(Game& game) : SmallDialog(game) {}
  void SetType(const platform::Value& first, const platform::Value&) override { m_type = first; }

  platform::Value m_type;
};

// A page of three tabs: the shown tab's radio is selected and only its pane shows.
class GeneralThreePage final : public SmallDialog<GeneralThreePage> {
 public:
  explicit GeneralThreePage(Game& game);
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  void EventSizeChanged() override { ShowTab(); }
  void SetType(const platform::Value& first, const platform::Value&) override;

  static constexpr int kTabs = 3;
  int m_type = 1;

 private:
  int Event_Rbtn(std::string_view, const platform::Value&, const platform::Value&);
  void ShowTab();
};

// The sign-in page keeps its page and does nothing else.
class LoginPage final : public ScriptedPage<LoginPage> {
 public:
  void Init(platform::Page& page) override { page_ = &page; }

 private:
  platform::Page* page_ = nullptr;
};

}  // namespace game
