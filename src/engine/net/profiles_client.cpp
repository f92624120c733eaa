/*
 * Turns the game's calls for profiles, cues, prizes and boards into protocol messages, and the
 * server's messages back into calls on the game's reply interface. Plain requests and uploads go
 * through Send, which transmits them when signed in and otherwise queues or drops them by kind.
 * Boards take their own path: AskBoard queues them, AskNextBoard sends one, TakeRow counts its
 * rows and TakeBoardEnd moves on to the next. SignedIn and Unreachable settle both queues when the
 * link changes, and they must leave the "asked" flags and the board on its way in agreement with
 * what can still be answered.
 */
#include "engine/net/profiles_client.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "protocol/catalogue.h"

namespace online {
namespace {

using nlohmann::json;

constexpr int kLadderTiersBoard = -1;  // the connecting page's request for the tiers
constexpr int kLadderBoards = 6;
constexpr int kLargestHead = 1000;
constexpr std::size_t kCountryLetters = 2;
constexpr std::string_view kNoCountry = "ZZ";

// Bounds a number for the protocol: NaN, either infinity and negatives become 0, so an infinite
// value does not end up at the largest amount; only finite values are capped.
double Amount(double value) {
  if (!std::isfinite(value) || value < 0) return 0;
  return std::min(value, protocol::kLargestAmount);
}

// At most `bytes` bytes of a text, cut before a code point that would not fit.
std::string Clipped(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return std::string(text);
  // The size check above keeps text[end] in range. The loop steps back while the first byte left
  // out is a UTF-8 continuation byte: "abé" is four bytes, so a cut at 3 lands inside the é and
  // moves back to 2, giving "ab".
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

// Compares letter ranges directly, so the locale has no say. Lower case passes too and is sent as
// it stands.
bool IsCountry(std::string_view text) {
  return text.size() == kCountryLetters && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
         });
}

// The shortest text that reads back as the same number.
std::string Number(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
  return error == std::errc() ? std::string(text, end) : "0";
}

// What outlives a server that cannot be reached, to go out at the next sign-in: the uploads,
// and the requests whose answers nothing waits for.
bool Outlives(std::string_view kind, const json& fields) {
  // An opponent request is kept, but one for the own profile is not: Unreachable clears
  // own_asked_, so its answer would be turned away.
  if (kind == "profile_get") return !fields["own"].get<bool>();
  return kind == "profile_put" || kind == "cues_put" || kind == "week_prize" || kind == "tiers_get";
}

// Of these only the newest is worth sending.
bool OnlyNewest(std::string_view kind) {
  // week_prize is left out because each prize counts by itself. For profile_get, Send narrows this
  // further to requests with the same fields.
  return kind == "profile_put" || kind == "cues_put" || kind == "tiers_get" ||
         kind == "profile_get";
}

// Every key read here must be in the message: operator[] on a const json does not create a missing
// one.
platform::NetProfile ProfileOf(const protocol::Message& message) {
  const json& f = message.fields;
  platform::NetProfile p;
  p.name = f["name"].get<std::string>();
  p.head = f["head"].get<int>();
  p.exp = f["exp"].get<double>();
  p.game_win = f["game_win"].get<double>();
  p.game_total = f["game_total"].get<double>();
  p.balls_potted = f["balls_potted"].get<double>();
  p.total_winning = f["total_winning"].get<double>();
  p.win_streak = f["win_streak"].get<double>();
  p.country = f["country"].get<std::string>();
  p.cue = f["cue"].get<std::string>();
  p.rank_score = f["rank_score"].get<double>();
  p.vipexp = f["vipexp"].get<double>();
  p.trophy = f["trophy"].get<double>();
  p.total_trophy = f["total_trophy"].get<double>();
  p.champion = f["champion"].get<double>();
  // The money keys differ from those of UploadOf: coins are read from "cash" here, while the
  // upload writes coins to "jeton" and crystals to "cash".
  p.coins = f["cash"].get<double>();
  p.crystals = f["crystal"].get<double>();
  return p;
}

// The name others see: the device's display name, which the player may change at any time.
void ShowName(const platform::NetGame* game, platform::NetProfile& user) {
  // Without a game, or with an empty display name, the profile keeps the name it has.
  if (game == nullptr) return;
  std::string shown = game->identity.DisplayName();
  if (!shown.empty()) user.name = std::move(shown);
}

}  // namespace

json UploadOf(const platform::NetProfile& user, std::string_view fallback_country) {
  std::string flags;
  // One character per flag, in order: true, false, true becomes "101".
  for (const bool flag : user.flags) flags += flag ? '1' : '0';
  // The profile's own country wins, then the fallback, then kNoCountry. With "USA" in the profile
  // and "de" as fallback the upload says "de", since three letters fail the check.
  const std::string country = IsCountry(user.country)       ? user.country
                              : IsCountry(fallback_country) ? std::string(fallback_country)
                                                            : std::string(kNoCountry);
  return {
      {"name", Clipped(user.name, protocol::kNameBytes)},
      {"head", std::clamp(user.head, 0, kLargestHead)},
      {"exp", Amount(user.exp)},
      {"game_win", Amount(user.game_win)},
      {"game_total", Amount(user.game_total)},
      {"balls_potted", Amount(user.balls_potted)},
      {"total_winning", Amount(user.total_winning)},
      {"win_streak", Amount(user.win_streak)},
      {"country", country},
      {"cue", Clipped(user.cue, protocol::kNameBytes)},
      {"rank_score", Amount(user.rank_score)},
      {"vipexp", Amount(user.vipexp)},
      {"trophy", Amount(user.trophy)},
      {"total_trophy", Amount(user.total_trophy)},
      {"champion", Amount(user.champion)},
      {"jeton", Amount(user.coins)},
      {"cash", Amount(user.crystals)},
      {"flags", flags},
  };
}

// The handlers capture this and the link has no way to remove them, so the client must live as
// long as the link dispatches.
ProfilesClient::ProfilesClient(OnlineContext& context) : context_(context) {
  ServerLink& server = context_.server;
  server.On("profile", [this](const protocol::Message& m) { TakeProfile(m); });
  server.On("cues", [this](const protocol::Message& m) {
    if (!cues_asked_ || context_.game == nullptr) return Log("a cue list nobody asked for");
    // Cleared before the reply, so that a new request made from inside GetAllCueResult keeps its
    // own flag.
    cues_asked_ = false;
    context_.game->profiles.GetAllCueResult(m.fields["cues"].get<std::string>());
  });
  server.On("tier", [this](const protocol::Message& m) {
    if (context_.game == nullptr) return;
    context_.game->profiles.GetLadderScoreResult(m.fields["place"].get<int>(),
                                                 m.fields["minscore"].get<double>(),
                                                 m.fields["maxscore"].get<double>());
  });
  for (const char* row : {"ladder_row", "week_row", "global_row"})
    server.On(row, [this](const protocol::Message& m) { TakeRow(m); });
  server.On("board_end", [this](const protocol::Message& m) { TakeBoardEnd(m); });
  server.OnSignedIn([this](bool fresh) { SignedIn(fresh); });
  server.OnLost([this](const std::string&) { Unreachable(); });
}

void ProfilesClient::Log(const std::string& line) const {
  context_.log.Print("profiles: " + line);
}

bool ProfilesClient::Send(std::string kind, json fields) {
  // Comes before the checks below, so that they judge the link as this call leaves it.
  context_.reach_server();
  ServerLink& server = context_.server;
  if (server.SignedIn()) {
    if (server.Send(kind, std::move(fields))) return true;
    Log("could not send " + kind);
    return false;
  }
  // Only a closed link drops a request here. While a link is open but not yet signed in, every
  // kind may wait, and Unreachable sorts them out if it fails.
  if (!server.IsOpen() && !Outlives(kind, fields)) {
    Log("no server for " + kind);
    return false;
  }
  if (OnlyNewest(kind)) {
    // The older entry goes and the new one joins the end: with a profile_put and then a week_prize
    // waiting, another profile_put leaves the prize first. An own and an opponent profile_get
    // differ in fields and can wait side by side.
    std::erase_if(waiting_, [&](const Outgoing& o) {
      return o.kind == kind && (kind != "profile_get" || o.fields == fields);
    });
  }
  // Prizes are not merged, so their number is bounded instead. With 64 waiting, the 65th is
  // refused and the older ones stay.
  if (kind == "week_prize" &&
      std::count_if(waiting_.begin(), waiting_.end(), [](const Outgoing& o) {
        return o.kind == "week_prize";
      }) >= static_cast<std::ptrdiff_t>(kMostPrizesKept)) {
    Log("too many prizes wait for the server; this one is not kept");
    return false;
  }
  waiting_.push_back({std::move(kind), std::move(fields)});
  return true;
}

void ProfilesClient::RequestProfiles(std::string_view, bool own) {
  // The server chooses the opponents by rank score; the cue is not asked for.
  if (Send("profile_get", {{"own", own}}) && own) own_asked_ = true;
}

void ProfilesClient::RequestAllCue() {
  if (Send("cues_get", json::object())) cues_asked_ = true;
}

void ProfilesClient::RequestLadderScore(int board) {
  if (board != kLadderTiersBoard) return Log("no score ranges of board " + std::to_string(board));
  Send("tiers_get", json::object());
}

void ProfilesClient::UploadProfile(const platform::NetProfile& profile) {
  // Works on a copy, because ShowName replaces the name and the caller's profile must keep its
  // own.
  platform::NetProfile user = profile;
  ShowName(context_.game, user);
  const std::string country = context_.game != nullptr ? context_.game->identity.CountryCode() : "";
  Send("profile_put", UploadOf(user, country));
}

void ProfilesClient::UploadCueList(std::string_view text) {
  json fields{{"cues", std::string(text)}};
  // Tested before queueing, since a waiting upload goes out in SignedIn, where the result of the
  // send is not looked at and nothing would be logged.
  if (!protocol::Encode({"cues_put", fields})) return Log("the cue list is too long to upload");
  Send("cues_put", std::move(fields));
}

void ProfilesClient::RequestWeekRank(double score) {
  // A won prize goes onto the board; it delivers no rows.
  if (!std::isfinite(score) || score <= 0) return;
  Send("week_prize", {{"score", Amount(score)}});
}

void ProfilesClient::RequestLadderBoard(int board) {
  if (board < 1 || board > kLadderBoards) return Log("no ladder board " + std::to_string(board));
  AskBoard({"ladder", board});
}

void ProfilesClient::RequestWeekBoard(double) {
  AskBoard({"week", 0});
}

void ProfilesClient::RequestGlobalBoard(double) {
  AskBoard({"global", 0});
}

void ProfilesClient::RequestProfileById(double id) {
  // Runs before the cast below, which is defined only for values that fit the integer type. An id
  // of 2.5 fails the floor test and 0 fails the lower bound.
  if (!std::isfinite(id) || id != std::floor(id) || id < 1 || id > protocol::kLargestId)
    return Log("no player " + Number(id));
  Send("profile_of", {{"player", static_cast<std::int64_t>(id)}});
}

void ProfilesClient::AskBoard(BoardKey board) {
  const std::string name = board.list + " " + std::to_string(board.tier);
  // Nothing removes a board from filled_, so a board that has delivered rows is not asked again
  // during the life of this client.
  if (filled_.contains(board)) return Log("the board " + name + " is already here");
  if (board_out_ == board || std::find(boards_.begin(), boards_.end(), board) != boards_.end())
    return Log("the board " + name + " is already on its way");
  context_.reach_server();
  if (!context_.server.IsOpen()) return Log("no server for the board " + name);
  boards_.push_back(std::move(board));
  AskNextBoard();
}

void ProfilesClient::AskNextBoard() {
  // Called after every event that may free the way: a new board, a sign-in, a board's end. It does
  // nothing while a board is out, so extra calls do no harm.
  if (board_out_ || boards_.empty() || !context_.server.SignedIn()) return;
  board_out_ = boards_.front();
  boards_.pop_front();
  board_rows_ = 0;
  context_.server.Send("board_get", {{"list", board_out_->list}, {"tier", board_out_->tier}});
}

void ProfilesClient::SignedIn(bool fresh) {
  if (fresh) {
    Register();
    // Register has just sent the device's present profile and cues, so older uploads in waiting
    // would overwrite them. Prizes and requests stay.
    std::erase_if(waiting_, [](const Outgoing& o) {
      return o.kind == "profile_put" || o.kind == "cues_put";
    });
  }
  std::deque<Outgoing> out;
  // Emptied before sending, so that nothing here goes out a second time at the next sign-in.
  out.swap(waiting_);
  for (Outgoing& o : out) context_.server.Send(o.kind, std::move(o.fields));
  // A board sent on a link that closed since will not end there.
  if (board_out_) {
    // Connecting anew closes the old link without telling a loss, so a board can still be out
    // here. With rows delivered it counts as filled, since asking again would repeat them; with
    // none it goes back to the front of the queue.
    if (board_rows_ > 0) {
      filled_.insert(*board_out_);
      if (context_.game != nullptr) context_.game->profiles.RequestOver();
    } else {
      boards_.push_front(*board_out_);
    }
    // Must come before AskNextBoard, which returns at once while a board is out.
    board_out_.reset();
  }
  AskNextBoard();
}

void ProfilesClient::Register() {
  const platform::NetGame* game = context_.game;
  if (game == nullptr) return Log("a new player, and no game to register");
  platform::NetProfile user = game->profiles.DeviceProfile();
  ShowName(game, user);
  Log("a new player: registering the device's profile");
  // Sent straight to the link, not through Send, so that registration goes ahead of everything in
  // waiting_.
  context_.server.Send("profile_put", UploadOf(user, game->identity.CountryCode()));
  json cues{{"cues", game->profiles.OwnedCues()}};
  if (protocol::Encode({"cues_put", cues})) context_.server.Send("cues_put", std::move(cues));
}

void ProfilesClient::Unreachable() {
  std::erase_if(waiting_, [](const Outgoing& o) { return !Outlives(o.kind, o.fields); });
  own_asked_ = false;
  cues_asked_ = false;
  // Noted before the queue is cleared. However many boards waited, the game gets a single
  // RequestOver, and only after the state is reset, so a board asked from inside it starts afresh.
  const bool boards_waited = board_out_ || !boards_.empty();
  if (board_out_ && board_rows_ > 0) filled_.insert(*board_out_);
  board_out_.reset();
  boards_.clear();
  if (boards_waited && context_.game != nullptr) context_.game->profiles.RequestOver();
}

void ProfilesClient::TakeProfile(const protocol::Message& message) {
  const platform::NetGame* game = context_.game;
  if (game == nullptr) return;
  const std::string purpose = message.fields["for"].get<std::string>();
  const platform::NetProfile profile = ProfileOf(message);
  const std::string id = std::to_string(message.fields["player"].get<std::int64_t>());
  if (purpose == "card") return game->profiles.GetUserInfo(profile, id);
  if (purpose == "opponent") return game->profiles.GetUserInfoResult(profile, id, false);
  if (purpose != "own" || !own_asked_) return Log("an own profile nobody asked for");
  // Cleared first, as with the cue list, so the game may ask again from inside the reply.
  own_asked_ = false;
  game->profiles.GetUserInfoResult(profile, id, true);
}

void ProfilesClient::TakeRow(const protocol::Message& message) {
  const platform::NetGame* game = context_.game;
  const json& f = message.fields;
  const bool ladder = message.kind == "ladder_row";
  // Week and global rows get tier 0 to equal the keys that AskBoard was given. A row of ladder
  // tier 3 while tier 2 is out does not match and is dropped.
  const BoardKey board{ladder                       ? "ladder"
                       : message.kind == "week_row" ? "week"
                                                    : "global",
                       ladder ? f["tier"].get<int>() : 0};
  if (board_out_ != board) return Log("a row of a board nobody asked for");
  // Counted even without a game, as the count decides whether the board is filled.
  ++board_rows_;
  if (game == nullptr) return;
  platform::ProfileReplies& boards = game->profiles;
  if (ladder) {
    boards.AddLadderRank({board.tier, f["name"].get<std::string>(), f["score"].get<double>(),
                          f["game_total"].get<double>(), f["game_win"].get<double>(),
                          f["country"].get<std::string>(),
                          std::to_string(f["player"].get<std::int64_t>())});
  } else if (board.list == "week") {
    boards.AddWeekRankList(f["row"].get<std::string>(), f["score"].get<double>());
  } else {
    boards.AddRankList(f["name"].get<std::string>(), f["score"].get<double>(),
                       f["country"].get<std::string>(),
                       static_cast<double>(f["player"].get<std::int64_t>()));
  }
}

void ProfilesClient::TakeBoardEnd(const protocol::Message& message) {
  const BoardKey board{message.fields["list"].get<std::string>(),
                       message.fields["tier"].get<int>()};
  if (board_out_ != board) return Log("the end of a board nobody asked for");
  // A board that ended without rows is not marked, so it can be asked again later.
  if (board_rows_ > 0) filled_.insert(board);
  // Reset before RequestOver, so that a board the game asks for from inside it can be sent at
  // once.
  board_out_.reset();
  if (context_.game != nullptr) context_.game->profiles.RequestOver();
  AskNextBoard();
}

}  // namespace online
