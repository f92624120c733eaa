/*
 * Turns page and control names into objects of the UI manager and acts on them, so callers deal in
 * names only. Page requests go through GetPage, which logs an unknown name, and the operation then
 * does nothing. Control operations work either on a named page or on the current page, which
 * SetCurPage must have chosen beforehand. Notices take one more step: the notice page's script
 * must prove to be a NoticeStrip before a message is passed on.
 */
#include "game/scripts/ui.h"

#include "game/scripts/notice_strip.h"
#include "platform/log.h"

namespace game {
namespace {

constexpr std::string_view kNoticePage = "notice";
constexpr std::string_view kHandTemplate = "ani_hand";
// The same word serves as the template page's name, the name of the child added to a button, and
// the animation played on it.
constexpr std::string_view kHandAnimation = "ani_hand";
constexpr platform::Rgba kFullTint{1, 1, 1, 1};
// Dims the colours to 30 percent but keeps alpha at 1, so a disabled control doesn't turn
// transparent.
constexpr platform::Rgba kDarkTint{0.3, 0.3, 0.3, 1};

}  // namespace

platform::Page* Ui::GetPage(std::string_view name) {
  platform::Page* page = m_uiMgr.GetPage(name);
  if (page == nullptr) log_.Print("ui: no page named " + std::string(name));
  return page;
}

void Ui::OpenWindow(std::string_view name, const Value& first, const Value& second) {
  Open(name, platform::Layer::kWindow, first, second);
}

void Ui::OpenDialog(std::string_view name, const Value& first, const Value& second) {
  Open(name, platform::Layer::kDialog, first, second);
}

// The parameters reach the script before the page opens, so it already has them when it is shown.
// `second` counts only together with `first`: if `first` is absent, SetType isn't called and the
// page keeps whatever type it had.
void Ui::Open(std::string_view name, platform::Layer layer, const Value& first,
              const Value& second) {
  platform::Page* page = GetPage(name);
  if (page == nullptr) return;
  if (!platform::IsAbsent(first)) page->Script().SetType(first, second);
  m_uiMgr.Open(*page, layer);
  // A page just opened could cover the notice strip, so the strip is raised again afterwards.
  // IsOpen is asked first because it stays silent where packages have no notice page, and opening
  // the strip itself needs no raise.
  if (name != kNoticePage && IsOpen(kNoticePage)) {
    if (platform::Page* notice = m_uiMgr.GetPage(kNoticePage)) m_uiMgr.Raise(*notice);
  }
}

void Ui::Close(std::string_view name) {
  if (platform::Page* page = GetPage(name)) m_uiMgr.Close(*page);
}

void Ui::CloseAll() {
  for (platform::Layer layer : {platform::Layer::kWindow, platform::Layer::kDialog}) {
    const auto pages = m_uiMgr.OpenPages(layer);
    // Goes from the end of the list to its start, which closes the topmost page first.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
      if (layer == platform::Layer::kWindow && (*it)->Name() == kNoticePage) continue;
      m_uiMgr.Close(**it);
    }
  }
}

bool Ui::IsOpen(std::string_view name) {
  // Asking after a page the packages lack is no request for it: it is simply not open.
  if (!m_uiMgr.HasPage(name)) return false;
  // Asks the manager directly, not GetPage of this class, so that a mere question writes no log
  // line here.
  const platform::Page* page = m_uiMgr.GetPage(name);
  if (page == nullptr) return false;
  for (platform::Layer layer : {platform::Layer::kWindow, platform::Layer::kDialog}) {
    for (const platform::Page* open : m_uiMgr.OpenPages(layer)) {
      if (open == page) return true;
    }
  }
  return false;
}

// Doesn't open the page. After an unknown name there is no current page, yet the name is still
// kept and appears in the EnablePage log line.
void Ui::SetCurPage(std::string_view name) {
  m_curPage = GetPage(name);
  m_curPageName = std::string(name);
}

platform::PageScript* Ui::GetCurPage() {
  return m_curPage == nullptr ? nullptr : &m_curPage->Script();
}

// Logs before testing for a page, so a request that has no effect leaves a trace too.
void Ui::EnablePage(bool enable, bool dark) {
  log_.Print(std::string("ui:EnablePage:") + (enable ? "true:" : "false:") + m_curPageName);
  if (m_curPage != nullptr) EnablePageByName(m_curPage->Name(), enable, dark);
}

void Ui::EnablePageByName(std::string_view name, bool enable, bool dark) {
  platform::Page* page = GetPage(name);
  if (page == nullptr) return;
  platform::Control& root = page->Root();
  // Enabling always restores the full tint, whatever `dark` says. Disabling with `dark` false
  // leaves the tint alone, so a page already dimmed stays dimmed while it takes no input.
  root.SetInputEnabled(enable);
  if (enable) {
    root.SetTint(kFullTint);
  } else if (dark) {
    root.SetTint(kDarkTint);
  }
}

void Ui::EnableButton(std::string_view control, bool enable) {
  if (platform::Control* button = FindOnCurPage(control)) EnableButtonObject(*button, enable);
}

// Unlike a page, a disabled button is always dimmed.
void Ui::EnableButtonObject(platform::Control& control, bool enable) {
  control.SetInputEnabled(enable);
  control.SetTint(enable ? kFullTint : kDarkTint);
}

void Ui::ShowButton(std::string_view control, bool shown) {
  if (platform::Control* c = FindOnCurPage(control)) c->SetVisible(shown);
}

void Ui::PlayAnimation(std::string_view control, std::string_view animation, bool loop) {
  platform::Control* c = FindOnCurPage(control);
  if (c == nullptr) return;
  // Shown first, so that an animation on a hidden control can be seen. Nothing here hides the
  // control again when the animation ends.
  c->SetVisible(true);
  c->PlayAnimation(animation, loop);
}

void Ui::PressButton(std::string_view page, std::string_view button) {
  if (platform::Control* c = FindOnPage(page, button)) PressButtonObj(*c);
}

void Ui::PressButtonObj(platform::Control& button) {
  if (!button.Press()) log_.Print("ui: " + std::string(button.Name()) + " is no button");
}

void Ui::PlayHandAnimOn(std::string_view page, std::string_view button) {
  if (platform::Control* c = FindOnPage(page, button)) PlayAnimationObject(*c);
}

// Each button gets its own hand, cloned from the template page on first use and found again as a
// direct child later. AddChild and DirectChild must use the same name, or every call would add
// another hand. Without the template page the button is left unchanged.
void Ui::PlayAnimationObject(platform::Control& button) {
  platform::Control* hand = button.DirectChild(kHandTemplate);
  if (hand == nullptr) {
    platform::Page* hand_template = GetPage(kHandTemplate);
    if (hand_template == nullptr) return;
    hand = &button.AddChild(kHandTemplate);
    hand->CloneFrom(*hand_template);
  }
  hand->PlayAnimation(kHandAnimation, true);
  hand->SetVisible(true);
}

void Ui::StopHandAnim(std::string_view page, std::string_view button) {
  if (platform::Control* c = FindOnPage(page, button)) StopHandAnimOnObject(*c);
}

// Only hides the hand and keeps the child, so the next PlayAnimationObject can reuse it. A button
// that never had a hand is left as it is.
void Ui::StopHandAnimOnObject(platform::Control& button) {
  if (platform::Control* hand = button.DirectChild(kHandTemplate)) hand->SetVisible(false);
}

// Like the other notice calls below, this drops the message when Notices finds no strip; the log
// line from there is the only sign.
void Ui::AddNoticeABeatB(std::string_view winner, std::string_view loser, bool final_match,
                         bool clear) {
  if (NoticeStrip* n = Notices()) n->AddNoticeABeatB(winner, loser, final_match, clear);
}

void Ui::AddNoticeABeatBFinal(std::string_view winner, std::string_view loser) {
  if (NoticeStrip* n = Notices()) n->AddNoticeABeatBFinal(winner, loser);
}

void Ui::AddNoticeAGetRank(std::string_view player, int rank) {
  if (NoticeStrip* n = Notices()) n->AddNoticeAGetRank(player, rank);
}

void Ui::AddNotice(std::string_view text_id, std::optional<platform::Rgba> colour) {
  if (NoticeStrip* n = Notices()) n->AddNotice(text_id, colour);
}

// Takes the finished text, where AddNotice takes a text id.
void Ui::AddNoticeText(std::string_view text, std::optional<platform::Rgba> colour) {
  if (NoticeStrip* n = Notices()) n->AddNoticeText(text, colour);
}

void Ui::AddNoticeGetCue(std::string_view player, std::string_view cue) {
  if (NoticeStrip* n = Notices()) n->AddNoticeGetCue(player, cue);
}

void Ui::AddNoticeMaintain(double number) {
  if (NoticeStrip* n = Notices()) n->AddMaintain(number);
}

// A missing current page is logged, but a control not found on it just gives nullptr, and the
// callers then do nothing.
platform::Control* Ui::FindOnCurPage(std::string_view control) {
  if (m_curPage == nullptr) {
    log_.Print("ui: no current page for " + std::string(control));
    return nullptr;
  }
  return m_curPage->Root().FindChild(control);
}

// Leaves the current page out of it, so a control can be reached on a page other than the current
// one.
platform::Control* Ui::FindOnPage(std::string_view page, std::string_view control) {
  platform::Page* p = GetPage(page);
  return p == nullptr ? nullptr : p->Root().FindChild(control);
}

// Looks the strip up on every call and keeps no pointer to it. The cast is made on a pointer, so a
// notice page with another kind of script gives nullptr and a log line instead of an exception.
NoticeStrip* Ui::Notices() {
  platform::Page* page = GetPage(kNoticePage);
  if (page == nullptr) return nullptr;
  auto* notices = dynamic_cast<NoticeStrip*>(&page->Script());
  if (notices == nullptr) log_.Print("ui: the notice page takes no notices");
  return notices;
}

}  // namespace game
