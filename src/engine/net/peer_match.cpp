#include "engine/net/peer_match.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/table/cue_ball_service.h"

namespace online {
namespace {

constexpr int kRackSpots = platform::kRackBalls;
constexpr int kRematchCommand = 10;  // the one command that passes after the match's messages
constexpr double kAimTurnSeconds = 0.1;
constexpr double kLeastAimChange = 1e-6;  // radians or table units: less is not worth sending

engine::table::CueBallService* CueService(const platform::NetGame& game) {
  return dynamic_cast<engine::table::CueBallService*>(&game.table.Cue());
}

int Integer(const protocol::Message& message, const char* field) {
  return message.fields.at(field).get<int>();
}

double Number(const protocol::Message& message, const char* field) {
  return message.fields.at(field).get<double>();
}

}  // namespace

PeerMatch::PeerMatch(platform::Log& log, bool host, std::unique_ptr<MatchRoad> road,
                     std::chrono::milliseconds grace)
    : log_(log), host_(host), road_(std::move(road)), grace_(grace) {}

void PeerMatch::Send(std::string kind, nlohmann::json fields) {
  if (!Connected()) return;
  if (!road_->Send({std::move(kind), std::move(fields)}))
    log_.Print("match: a message did not pass and stays here");
}

void PeerMatch::SendPlay(int id, double number, const std::string& text) {
  if (stopped_ && id != kRematchCommand) return;
  Send("play", {{"id", id}, {"number", number}, {"text", text}});
}

void PeerMatch::PostRackOrder(const platform::Tree& order) {
  if (!host_ || stopped_) return;
  nlohmann::json fields = nlohmann::json::object();
  for (int spot = 1; spot <= kRackSpots; ++spot) {
    const std::string key = "ball" + std::to_string(spot);
    const platform::Tree* ball = order.Find(key);
    if (ball == nullptr || !ball->IsNumber()) {
      log_.Print("match: the rack order lacks " + key);
      return;
    }
    fields[key] = static_cast<int>(ball->AsNumber());
  }
  Send("rack", std::move(fields));
}

void PeerMatch::ReportLoadOver(const platform::NetGame* game) {
  if (own_loaded_) return;
  own_loaded_ = true;
  Send("loaded");
  TellRaceWhenBothLoaded(game);
}

void PeerMatch::TellRaceWhenBothLoaded(const platform::NetGame* game) {
  if (race_told_ || !own_loaded_ || !peer_loaded_ || game == nullptr) return;
  race_told_ = true;
  game->ui.SendDesktopEvent("RaceStart", {}, {});
}

void PeerMatch::SendStroke(const platform::NetGame& game, double force) {
  if (stopped_ || !std::isfinite(force) || force < 0) return;
  const engine::table::CueBallService* cue = CueService(game);
  nlohmann::json fields = nlohmann::json::object();
  // The stroke is already struck; its balls have not moved yet, so the table is still the one it
  // was struck from.
  TableBits::Of(game.table).Write(fields);
  ++shots_;
  awaiting_replay_ = shots_;
  fields["shot"] = shots_;
  fields["angle"] = game.table.Cue().CueAngle();
  fields["force"] = force;
  fields["spin_x"] = cue != nullptr ? cue->View().spin_x : 0.0;
  fields["spin_y"] = cue != nullptr ? cue->View().spin_y : 0.0;
  awaited_ = fields;
  Send("stroke", std::move(fields));
}

void PeerMatch::SendAim(const platform::NetGame& game) {
  if (stopped_) return;
  const platform::MatchView view = game.peer.Match();
  if (!view.own_turn) return;
  platform::CueBall& cue = game.table.Cue();
  const platform::Position at = cue.GetPosition();
  aim_sent_ = {cue.CueAngle(), view.ball_in_hand, at[0], at[2], Clock::now()};
  Send("aim", {{"shot", shots_ + 1},
               {"angle", aim_sent_.angle},
               {"in_hand", aim_sent_.in_hand},
               {"x", aim_sent_.x},
               {"z", aim_sent_.z}});
}

void PeerMatch::SendAway(bool away) {
  if (!stopped_) Send(away ? "away" : "back");
}

void PeerMatch::Leave() {
  if (Connected()) {
    // A side that leaves on purpose stops the match's messages first, and the other hears that
    // it left. One that gives up waiting for the other's app in the background does not tell it
    // so, which would hand the match to the side that went away: its road only closes, as a lost
    // side's does.
    if (stopped_ || !other_away_) road_->Send({"seat_leave", nlohmann::json::object()});
    road_->Close("left the match");
  }
  over_ = true;
}

void PeerMatch::Reconnected(std::unique_ptr<MatchRoad> road, const platform::NetGame* game) {
  if (road_ != nullptr) road_->Close("replaced by a new road");
  road_ = std::move(road);
  const bool was_lost = lost_at_.has_value();
  lost_at_.reset();
  log_.Print("match: the other side is back after " + std::to_string(shots_) + " strokes");
  // The own stroke may have been lost with the old road, or the other side's word that it played
  // it: it goes again, and the other side plays it, or says again that it did.
  if (awaiting_replay_ != 0) Send("stroke", awaited_);
  if (game != nullptr && was_lost) game->peer.RetryConnectionSuccess();
}

void PeerMatch::Broken(const std::string& why) {
  log_.Print("match: the other side broke the match: " + why);
  broken_ = true;
  if (road_ != nullptr) road_->Close("broke the match: " + why);
}

void PeerMatch::Update(const platform::NetGame* game, Clock::time_point now) {
  if (over_) return;
  while (road_ != nullptr && !broken_) {
    auto message = road_->Take();
    if (!message) break;
    held_.push_back(std::move(*message));
  }
  while (!held_.empty() && !broken_ && !over_) {
    const protocol::Message message = std::move(held_.front());
    held_.pop_front();
    if (Handle(message, game) == Held::kYes) {
      held_.push_front(message);
      break;
    }
  }
  if (broken_) held_.clear();
  if (game != nullptr && !over_) {
    WatchReplay(*game);
    WatchAim(*game, now);
  }
  WatchRoad(game, now);
}

PeerMatch::Held PeerMatch::Handle(const protocol::Message& message, const platform::NetGame* game) {
  const std::string& kind = message.kind;
  if (kind == "play") {
    HandlePlay(message, game);
    return Held::kNo;
  }
  if (kind == "seat_leave") {
    log_.Print("match: the other side left");
    over_ = true;
    if (game != nullptr && !game->peer.Match().over)
      game->ui.SendDesktopEvent("LanGameExit", {}, {});
    return Held::kNo;
  }
  if (stopped_) return Held::kNo;
  if (kind == "rack") {
    HandleRack(message, game);
  } else if (kind == "loaded") {
    HandleLoaded(game);
  } else if (kind == "stroke") {
    if (game == nullptr) return Held::kYes;
    return HandleStroke(message, *game);
  } else if (kind == "aim") {
    if (game != nullptr) HandleAim(message, *game);
  } else if (kind == "replayed") {
    HandleReplayed(message, game);
  } else if (kind == "away" || kind == "back") {
    other_away_ = kind == "away";
    if (game != nullptr) {
      if (kind == "away") {
        game->peer.OtherEnterBack();
      } else {
        game->peer.OtherEnterFront();
      }
    }
  } else {
    Broken("a message of the room in the match: " + kind);
  }
  return Held::kNo;
}

void PeerMatch::HandlePlay(const protocol::Message& message, const platform::NetGame* game) {
  const int id = Integer(message, "id");
  if (stopped_ && id != kRematchCommand) return;
  if (game == nullptr) return;
  game->peer.PeerCommand(id, Number(message, "number"),
                         message.fields.at("text").get<std::string>());
}

void PeerMatch::HandleRack(const protocol::Message& message, const platform::NetGame* game) {
  if (host_ || rack_in_ || race_told_) return Broken("a rack order out of turn");
  rack_in_ = true;
  if (game == nullptr) return;
  std::array<int, kRackSpots> balls{};
  for (int spot = 1; spot <= kRackSpots; ++spot) {
    balls[static_cast<std::size_t>(spot - 1)] =
        Integer(message, ("ball" + std::to_string(spot)).c_str());
  }
  if (!game->peer.TakeRack(balls)) Broken("a rack that is not a rack");
}

void PeerMatch::HandleLoaded(const platform::NetGame* game) {
  if (peer_loaded_) return Broken("loaded twice");
  if (!host_ && !rack_in_) return Broken("loaded before its rack order");
  peer_loaded_ = true;
  TellRaceWhenBothLoaded(game);
}

bool PeerMatch::TableReady(const platform::NetGame& game) const {
  const platform::MatchView view = game.peer.Match();
  const engine::table::CueBallService* cue = CueService(game);
  return view.table_up && !view.over && replaying_ == 0 && !view.struck && cue != nullptr &&
         !cue->ShotRunning() && !cue->ReplayQueued();
}

PeerMatch::Held PeerMatch::HandleStroke(const protocol::Message& message,
                                        const platform::NetGame& game) {
  if (!race_told_) {
    Broken("a stroke before the start");
    return Held::kNo;
  }
  const int shot = Integer(message, "shot");
  // A stroke sent again on a new road that was taken here already.
  if (shot != 0 && shot == played_theirs_) {
    if (replaying_ == 0) Send("replayed", {{"shot", shot}});
    return Held::kNo;
  }
  if (!TableReady(game)) return Held::kYes;
  const platform::MatchView view = game.peer.Match();
  if (!view.peer_plays) return Held::kNo;  // the computer plays that side now
  if (view.own_turn) {
    Broken("a stroke out of turn");
    return Held::kNo;
  }
  if (shot != shots_ + 1) {
    Broken("stroke " + std::to_string(shot) + " after " + std::to_string(shots_));
    return Held::kNo;
  }
  const std::optional<TableBits> from = TableBits::Read(message.fields);
  if (!from || !from->balls[0]) {
    Broken("a stroke without its table");
    return Held::kNo;
  }
  platform::CueBall& cue = game.table.Cue();
  if (view.ball_in_hand) {
    const TableBits::Spot placed = *from->balls[0];
    cue.SetPosition({placed.x, 0, placed.z});
  }
  const TableBits here = TableBits::Of(game.table);
  if (const std::string difference = here.Difference(*from); !difference.empty()) {
    Broken("a stroke from another table: " + difference);
    return Held::kNo;
  }
  shots_ = shot;
  played_theirs_ = shot;
  replaying_ = shot;
  cue.SetBallInHand(false, false);
  cue.TurnCueTo(Number(message, "angle"), 0);
  cue.SetSpinPoint(Number(message, "spin_x"), Number(message, "spin_y"));
  CueService(game)->QueueReplay(Number(message, "force"));
  log_.Print("match: playing the other side's stroke " + std::to_string(shot));
  game.ui.SendDesktopEvent("ApplyForce", {}, {});
  return Held::kNo;
}

void PeerMatch::HandleAim(const protocol::Message& message, const platform::NetGame& game) {
  // An aim is a picture of a moment: one that comes at the wrong time is simply not shown.
  if (Integer(message, "shot") != shots_ + 1 || !TableReady(game)) return;
  const platform::MatchView view = game.peer.Match();
  if (view.own_turn || !view.peer_plays) return;
  platform::CueBall& cue = game.table.Cue();
  if (message.fields.at("in_hand").get<bool>() && view.ball_in_hand)
    cue.SetPosition({Number(message, "x"), 0, Number(message, "z")});
  cue.TurnCueTo(Number(message, "angle"), kAimTurnSeconds);
}

void PeerMatch::HandleReplayed(const protocol::Message& message, const platform::NetGame* game) {
  const int shot = Integer(message, "shot");
  // The word may come twice when the stroke was sent again on a new road.
  if (awaiting_replay_ == 0 && shot != 0 && shot == acknowledged_) return;
  if (awaiting_replay_ == 0 || shot != awaiting_replay_)
    return Broken("replayed stroke " + std::to_string(shot));
  awaiting_replay_ = 0;
  acknowledged_ = shot;
  replayed_there_ = true;
  if (game != nullptr) WatchReplay(*game);
}

void PeerMatch::WatchReplay(const platform::NetGame& game) {
  const engine::table::CueBallService* cue = CueService(game);
  // The own controls come back once the other side has played the own stroke and this side has
  // judged it, whichever comes last.
  if (replayed_there_ && cue != nullptr && !cue->ShotRunning() && !game.peer.Match().struck) {
    replayed_there_ = false;
    game.peer.ClientSimulateOver();
  }
  if (replaying_ == 0) return;
  if (cue == nullptr || cue->ReplayQueued() || cue->ShotRunning()) {
    // The stroke is still to come or still running; the computer may have taken over meanwhile.
    if (game.peer.Match().peer_plays) return;
  }
  Send("replayed", {{"shot", replaying_}});
  replaying_ = 0;
}

void PeerMatch::WatchAim(const platform::NetGame& game, Clock::time_point now) {
  const platform::MatchView view = game.peer.Match();
  if (!race_told_ || stopped_ || !view.peer_plays || !view.own_turn || view.struck ||
      now - aim_sent_.at < kAimEvery) {
    return;
  }
  const engine::table::CueBallService* cue = CueService(game);
  if (cue == nullptr || cue->ShotRunning()) return;
  const platform::Position at = cue->GetPosition();
  const bool moved = std::abs(cue->CueAngle() - aim_sent_.angle) > kLeastAimChange ||
                     view.ball_in_hand != aim_sent_.in_hand ||
                     std::abs(at[0] - aim_sent_.x) > kLeastAimChange ||
                     std::abs(at[2] - aim_sent_.z) > kLeastAimChange;
  if (moved) SendAim(game);
}

void PeerMatch::WatchRoad(const platform::NetGame* game, Clock::time_point now) {
  if (over_ || Connected()) return;
  // A match whose end has stopped its messages has nothing more to lose: a road that goes down
  // then (the arena's server ends every round's pairing) is only the end.
  if (stopped_) {
    over_ = true;
    log_.Print("match: the road closed after the match");
    return;
  }
  const bool started = race_told_;
  if (!lost_at_) {
    lost_at_ = now;
    log_.Print("match: the road to the other side is down: " +
               (road_ != nullptr ? road_->Fault() : std::string("none")));
    if (game != nullptr && started && !broken_) game->peer.Pause();
  }
  // Before the start, and after a broken match, there is nothing to wait for.
  if (started && !broken_ && now - *lost_at_ < grace_) return;
  over_ = true;
  if (game == nullptr) return;
  if (auto* cue = CueService(*game)) cue->ForgetReplay();
  replaying_ = 0;
  if (!started) {
    game->ui.SendDesktopEvent("RetryConnection", {}, {});
    return;
  }
  log_.Print("match: the computer takes the other side's place");
  game->peer.RetryConnectionFail();
}

}  // namespace online
