#pragma once
// The page manager: how every part of the game opens, closes and finds pages, keeps the notice
// strip on top, forwards notices to it and enables or dims the current page.

#include <optional>
#include <string>
#include <string_view>

#include "game/scripts/time_text.h"
#include "platform/ui.h"

namespace platform {
class Log;
}

namespace game {

class NoticeStrip;

class Ui {
 public:
  using Value = platform::Value;

  Ui(platform::UiManager& manager, platform::Log& log) : m_uiMgr(manager), log_(log) {}

  // A page of the loaded packages, open or not; nullptr (and a log line) for an unknown name.
  platform::Page* GetPage(std::string_view name);
  // The script of a page as one of the interfaces it implements, or nullptr.
  template <typename Interface>
  Interface* Script(std::string_view name) {
    platform::Page* page = GetPage(name);
    return page == nullptr ? nullptr : dynamic_cast<Interface*>(&page->Script());
  }

  // Hands the open parameters to the page's SetType when the first is given (false counts), then
  // opens it; the notice strip stays on top.
  void OpenWindow(std::string_view name, const Value& first = {}, const Value& second = {});
  void OpenDialog(std::string_view name, const Value& first = {}, const Value& second = {});
  void Close(std::string_view name);
  // Closes every window but the notice strip, then every dialog, top first.
  void CloseAll();
  bool IsOpen(std::string_view name);

  // The current page, for the operations below.
  void SetCurPage(std::string_view name);
  platform::PageScript* GetCurPage();
  void EnablePage(bool enable, bool dark);
  void EnablePageByName(std::string_view name, bool enable, bool dark);
  void EnableButton(std::string_view control, bool enable);
  void EnableButtonObject(platform::Control& control, bool enable);
  void ShowButton(std::string_view control, bool shown);
  void PlayAnimation(std::string_view control, std::string_view animation, bool loop);
  void PressButton(std::string_view page, std::string_view button);
  void PressButtonObj(platform::Control& button);

  // The pointing hand, a looping hint over a button; a pressed button hides it.
  void PlayHandAnimOn(std::string_view page, std::string_view button);
  void PlayAnimationObject(platform::Control& button);
  void StopHandAnim(std::string_view page, std::string_view button);
  void StopHandAnimOnObject(platform::Control& button);

  // Forwarded to the notice strip, which opens itself.
  void AddNoticeABeatB(std::string_view winner, std::string_view loser, bool final_match,
                       bool clear);
  void AddNoticeABeatBFinal(std::string_view winner, std::string_view loser);
  void AddNoticeAGetRank(std::string_view player, int rank);
  void AddNotice(std::string_view text_id, std::optional<platform::Rgba> colour = {});
  void AddNoticeText(std::string_view text, std::optional<platform::Rgba> colour = {});
  void AddNoticeGetCue(std::string_view player, std::string_view cue);
  void AddNoticeMaintain(double number);

  std::string TimeToString(double seconds) { return m_string = game::TimeToString(seconds); }
  std::string TimeToStringNoMs(double seconds) {
    return m_string = game::TimeToStringNoMs(seconds);
  }
  std::string DurationToString(double seconds) {
    return m_string = game::DurationToString(seconds);
  }
  Duration DurationToDHMS(double seconds) { return game::DurationToDHMS(seconds); }

  platform::UiManager& m_uiMgr;
  platform::Page* m_curPage = nullptr;
  std::string m_curPageName;
  std::string m_string;  // the last time text built
  // The top bar registers its script here so that other pages reach the one shared bar.
  platform::PageScript* public_bar = nullptr;

 private:
  void Open(std::string_view name, platform::Layer layer, const Value& first, const Value& second);
  platform::Control* FindOnCurPage(std::string_view control);
  platform::Control* FindOnPage(std::string_view page, std::string_view control);
  NoticeStrip* Notices();

  platform::Log& log_;
};

}  // namespace game
