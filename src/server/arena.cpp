/*
 * Runs two-chair tables through the phases seating, room and playing, and turns the two sides'
 * reports into a winner, trophies and a next round. A match goes through Sit, Ready from the
 * challenger and then the champion, RoomMake, RoomJoin, Start and Round; a step out of turn is
 * ignored. Settle or Void then ends the round. The maps room_of_ and seat_of_ must agree with
 * members_ and the chairs, so they change together. One timer per table serves both the wait for
 * the start and the wait for reports. Anything said to a player goes through its current session,
 * if it has one.
 */
#include "server/arena.h"

#include <algorithm>
#include <chrono>
#include <tuple>

namespace server {
namespace {

using nlohmann::json;

constexpr int kFirstRound = 1;
constexpr int kChampion = 0;  // the chairs' indexes: chair 1 and chair 2 to the games
constexpr int kChallenger = 1;
constexpr int kLeastHead = 1;                         // a head of 0 is an empty chair to the games
constexpr std::chrono::hours kLongestPeriodWait{24};  // the wall clock may move meanwhile
constexpr std::chrono::seconds kCueNoticeEvery{10};

std::int64_t WallClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Holds for the indexes 0 and 1 only: 1 - 0 is 1 and 1 - 1 is 0.
int Other(int chair) {
  return 1 - chair;
}

}  // namespace

Arena::Arena(Server& server, Relay& relay, Clock now)
    : server_(server),
      relay_(relay),
      settings_(server.Config().arena),
      ranking_(server, settings_, now ? std::move(now) : Clock(WallClock)),
      period_timer_(server.Io()) {
  // The waits started later hold a Table by reference, so the tables must stay where they are:
  // each room gets its full size here and no table is added afterwards.
  for (std::size_t r = 0; r < settings_.rooms.size(); ++r) {
    std::vector<Table>& tables = rooms_.emplace_back(settings_.rooms[r].size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
      // Rooms and tables are numbered from 1 in messages and in the maps, but stored from 0:
      // rooms_[0][0] is table 1 of room 1.
      tables[t].room = static_cast<int>(r + 1);
      tables[t].number = static_cast<int>(t + 1);
      tables[t].rules = settings_.rooms[r][t];
      tables[t].timer = std::make_unique<asio::steady_timer>(server_.Io());
    }
  }
  members_.resize(rooms_.size());

  using Message = protocol::Message;
  // The handlers below read session.Player() without testing it, so they depend on being reached
  // by signed-in sessions only. They also keep a bare `this`, so the arena must live as long as
  // they can be called.
  constexpr Server::Access kSignedIn = Server::Access::signed_in;
  server_.On("arena_lobby", kSignedIn, [this](Session& s, const Message&) { Lobby(s); });
  server_.On("arena_enter", kSignedIn, [this](Session& s, const Message& m) { Enter(s, m); });
  server_.On("arena_exit", kSignedIn, [this](Session& s, const Message&) { Exit(s); });
  server_.On("arena_sit", kSignedIn, [this](Session& s, const Message& m) { Sit(s, m); });
  server_.On("arena_stand", kSignedIn, [this](Session& s, const Message&) { Stand(s); });
  server_.On("arena_ready", kSignedIn, [this](Session& s, const Message& m) { Ready(s, m); });
  server_.On("arena_room_make", kSignedIn,
             [this](Session& s, const Message& m) { RoomMake(s, m); });
  server_.On("arena_room_join", kSignedIn, [this](Session& s, const Message&) { RoomJoin(s); });
  server_.On("arena_start", kSignedIn, [this](Session& s, const Message&) { Start(s); });
  server_.On("arena_round", kSignedIn, [this](Session& s, const Message& m) { Round(s, m); });
  server_.On("arena_chat", kSignedIn, [this](Session& s, const Message& m) { Chat(s, m); });
  server_.On("arena_cue", kSignedIn, [this](Session& s, const Message& m) { Cue(s, m); });
  server_.On("arena_reward_ack", kSignedIn,
             [this](Session& s, const Message& m) { RewardAck(s, m); });
  server_.OnLeave([this](Session& s) { Left(s); });
  server_.OnSignedIn([this](Session& s) { SignedIn(s); });
  PeriodTimer();
}

Arena::~Arena() {
  // Waits still pending end with an error, and their handlers return on it before they touch the
  // arena.
  period_timer_.cancel();
  for (auto& room : rooms_) {
    for (Table& table : room) table.timer->cancel();
  }
}

// Periods.

double Arena::Trophies(PlayerId player) {
  return ranking_.Trophies(player);
}

// The timer runs on the steady clock while periods follow ranking_.Now(), so each wake works out
// the period again and compares it with the one noted here. With 90 seconds left it waits 91, to
// land past the end; with three days left it wakes after 24 hours, finds the same period and
// merely waits again.
void Arena::PeriodTimer() {
  const std::int64_t now = ranking_.Now();
  const std::int64_t period = ranking_.PeriodOf(now);
  const auto wait = std::min<std::chrono::seconds>(
      std::chrono::seconds(ranking_.SecondsLeft(now) + 1), kLongestPeriodWait);
  period_timer_.expires_after(wait);
  period_timer_.async_wait([this, period](const asio::error_code& error) {
    if (error) return;
    if (ranking_.PeriodOf(ranking_.Now()) != period) {
      SettlePeriods();
      // A new period: every panel in the arena starts again, empty.
      for (const auto& [player, room] : room_of_) {
        if (Session* session = server_.FindPlayer(player)) ranking_.SendRanking(*session);
      }
    }
    PeriodTimer();
  });
}

void Arena::SettlePeriods() {
  // The timer and a visit to the lobby both come here. Whichever of them gets a true answer offers
  // the rewards to all players in the rooms who have a session.
  if (!ranking_.SettlePeriods()) return;
  for (const auto& [player, room] : room_of_) {
    if (Session* session = server_.FindPlayer(player)) ranking_.DeliverReward(*session);
  }
}

void Arena::RewardAck(Session& session, const protocol::Message& message) {
  ranking_.Acknowledge(session, message.fields["reward"].get<std::int64_t>());
}

// The lobby.

void Arena::Lobby(Session& session) {
  // Accounts tests the same two settings at the hello and drops the session; here the arena alone
  // is refused and the link stays open.
  if (session.version < server_.Config().least_version)
    return void(session.Send("arena_refused", {{"reason", "version"}}));
  if (server_.Config().maintenance)
    return void(session.Send("arena_refused", {{"reason", "maintenance"}}));
  SettlePeriods();
  for (std::size_t r = 0; r < rooms_.size(); ++r) {
    session.Send("arena_room",
                 {{"room", r + 1}, {"users", members_[r].size()}, {"tables", rooms_[r].size()}});
  }
  session.Send("arena_rooms_end");
  ranking_.DeliverReward(session);
}

void Arena::Enter(Session& session, const protocol::Message& message) {
  const int room = message.fields["room"].get<int>();
  // Only the upper end is tested here; the lower one rests on the bounds the catalogue sets for
  // the field, since room - 1 is used as an index.
  if (room > static_cast<int>(rooms_.size())) return;
  const PlayerId player = *session.Player();
  // The seat goes before the room, even when the player enters the same room again. During a match
  // this counts as leaving it, with the round lost.
  Unseat(player);
  LeaveRoom(player);
  room_of_[player] = room;
  members_[room - 1].insert(player);
  session.Send("arena_entered", {{"room", room}});
  SendTables(session, room);
  ranking_.SendRanking(session);
  ranking_.DeliverReward(session);
}

void Arena::Exit(Session& session) {
  const PlayerId player = *session.Player();
  Unseat(player);
  LeaveRoom(player);
}

void Arena::LeaveRoom(PlayerId player) {
  // room_of_ and members_ record the same fact from two sides and must change together. A player
  // in no room is passed over, so Enter can call this on a first visit.
  const auto found = room_of_.find(player);
  if (found == room_of_.end()) return;
  members_[found->second - 1].erase(player);
  room_of_.erase(found);
}

// Seats.

Arena::Table* Arena::TableOf(PlayerId player, int* chair) {
  // The seat names only the table, and the chair is searched for, because chairs are swapped
  // without touching seat_of_. A chair marked as left does not match, so its former holder can no
  // longer act from it. `chair` is written only when a table is returned.
  const auto found = seat_of_.find(player);
  if (found == seat_of_.end()) return nullptr;
  Table& table = At(found->second.room, found->second.table);
  for (int c = 0; c < 2; ++c) {
    if (table.chairs[c].player == player && !table.chairs[c].left) {
      if (chair != nullptr) *chair = c;
      return &table;
    }
  }
  return nullptr;
}

bool Arena::CanSit(const Table& table) const {
  // Maintenance closes free chairs to newcomers, while those already seated can go on. Between
  // rounds a table is also in the seating phase, but with both chairs held it stays closed.
  return table.phase == Phase::seating && !server_.Config().maintenance &&
         (table.chairs[kChampion].player == 0 || table.chairs[kChallenger].player == 0);
}

void Arena::Sit(Session& session, const protocol::Message& message) {
  const PlayerId player = *session.Player();
  const int number = message.fields["table"].get<int>();
  const auto answer = [&](int chair, std::string_view result) {
    session.Send("arena_seat", {{"table", number}, {"chair", chair}, {"result", result}});
  };
  const auto room = room_of_.find(player);
  if (room == room_of_.end() || number > static_cast<int>(rooms_[room->second - 1].size()))
    return answer(0, "refused");
  Table& table = At(room->second, number);
  // One seat a player: a second request, here or elsewhere, is refused.
  if (seat_of_.count(player) != 0 || !CanSit(table)) return answer(0, "refused");

  Chair chair;
  chair.player = player;
  // A head of 0 from a game is raised to 1, so that a taken chair is not shown as empty.
  chair.head = std::max(kLeastHead, message.fields["head"].get<int>());
  chair.rank_score = message.fields["rank_score"].get<double>();
  std::tie(chair.name, chair.country) = ranking_.NameOf(player);

  if (table.chairs[kChampion].player == 0) {
    table.chairs[kChampion] = std::move(chair);
    // The first to sit becomes champion and starts the count anew.
    table.round = kFirstRound;
    seat_of_[player] = Seat{table.room, table.number};
    answer(1, "champion");
  } else {
    const PlayerId champion = table.chairs[kChampion].player;
    // Nothing has been stored for the newcomer yet, so this refusal has nothing to undo.
    if (server_.FindPlayer(champion) == nullptr) return answer(0, "unreachable");
    table.chairs[kChallenger] = std::move(chair);
    seat_of_[player] = Seat{table.room, table.number};
    answer(2, "challenger");
    Tell(champion, "arena_opponent");
  }
  BroadcastSeats(table);
}

void Arena::Stand(Session& session) {
  Unseat(*session.Player());
}

void Arena::Unseat(PlayerId player) {
  int chair = 0;
  Table* table = TableOf(player, &chair);
  if (table == nullptr) return;
  // Outside a match the chair is emptied at once. During one it keeps its player, marked as left,
  // because Settle needs a result from both chairs.
  if (table->phase != Phase::playing) return RemoveChair(*table, chair);

  // Gone from a match: the round is lost for the leaver and the other is told at once, so that
  // its game ends the match in its favour and reports it.
  Chair& leaver = table->chairs[chair];
  leaver.left = true;
  leaver.won = false;
  seat_of_.erase(player);
  const Chair& other = table->chairs[Other(chair)];
  if (other.player != 0 && !other.left) Tell(other.player, "arena_other_left");
  // The leaver's result is now false. If the other reported a win, it wins the round. If the other
  // has left too, both are false: round 1 of 3 is then voided, while a final ends without a
  // winner.
  if (other.won.has_value()) return Settle(*table);
  WaitForReports(*table);
}

void Arena::RemoveChair(Table& table, int chair) {
  // The player's number is read from the chair, so this must come before the chair is cleared.
  seat_of_.erase(table.chairs[chair].player);
  table.chairs[chair] = Chair{};
  StopTimer(table);
  table.phase = Phase::seating;
  // A lone player always ends up at index 0. If the champion leaves in round 2, the challenger
  // moves over and the round stays 2; only an empty table goes back to round 1.
  if (chair == kChampion) std::swap(table.chairs[kChampion], table.chairs[kChallenger]);
  Chair& stays = table.chairs[kChampion];
  // The next opponent has to go through the whole exchange of readiness again, so nothing from the
  // last one may remain.
  stays.ready = false;
  stays.in_room = false;
  if (stays.player == 0) {
    table.round = kFirstRound;
  } else {
    Tell(stays.player, "arena_other_left");
    // The challenger who takes over the table holds chair 1 from now on.
    if (chair == kChampion) Tell(stays.player, "arena_chair", {{"chair", 1}});
  }
  BroadcastSeats(table);
}

void Arena::Ready(Session& session, const protocol::Message& message) {
  int chair = 0;
  Table* table = TableOf(*session.Player(), &chair);
  // Nobody acts for a chair the server did not give them.
  if (table == nullptr || message.fields["chair"].get<int>() != chair + 1) return;
  // A ready without an opponent, or after the seating phase, is dropped.
  if (table->phase != Phase::seating || table->chairs[Other(chair)].player == 0) return;
  Chair& champion = table->chairs[kChampion];
  Chair& challenger = table->chairs[kChallenger];
  if (chair == kChallenger) {
    if (challenger.ready) return;
    challenger.ready = true;
    return Tell(champion.player, "arena_other_ready");
  }
  // The champion's ready answers the challenger's.
  if (!challenger.ready || champion.ready) return;
  champion.ready = true;
  table->phase = Phase::room;
  Tell(champion.player, "arena_make_room");
  // One limit covers everything from here to Start: making the room, joining it and starting.
  WaitForStart(*table);
}

void Arena::RoomMake(Session& session, const protocol::Message& message) {
  int chair = 0;
  Table* table = TableOf(*session.Player(), &chair);
  if (table == nullptr || chair != kChampion || table->phase != Phase::room) return;
  // The room must be made for the scene in this table's rules; for another, the challenger is not
  // called in.
  if (message.fields["sceneindex"].get<int>() != table->rules.sceneindex) return;
  Chair& champion = table->chairs[kChampion];
  if (champion.in_room) return;
  champion.in_room = true;
  Tell(champion.player, "arena_room_users", {{"count", 1}});
  Tell(table->chairs[kChallenger].player, "arena_join_room");
}

void Arena::RoomJoin(Session& session) {
  int chair = 0;
  Table* table = TableOf(*session.Player(), &chair);
  if (table == nullptr || chair != kChallenger || table->phase != Phase::room) return;
  Chair& champion = table->chairs[kChampion];
  Chair& challenger = table->chairs[kChallenger];
  // The challenger can join only after the champion's room is made, and a repeated request changes
  // nothing.
  if (!champion.in_room || challenger.in_room) return;
  challenger.in_room = true;
  Tell(champion.player, "arena_room_users", {{"count", 2}});
  Tell(challenger.player, "arena_room_users", {{"count", 2}});
}

void Arena::Start(Session& session) {
  int chair = 0;
  Table* table = TableOf(*session.Player(), &chair);
  if (table == nullptr || chair != kChampion || table->phase != Phase::room) return;
  Chair& champion = table->chairs[kChampion];
  Chair& challenger = table->chairs[kChallenger];
  if (!champion.in_room || !challenger.in_room) return;
  StopTimer(*table);
  table->phase = Phase::playing;
  // Results of an earlier match would otherwise count as reports for this round.
  for (Chair& each : table->chairs) {
    each.won.reset();
    each.left = false;
  }
  // The relay knows the pair before either game is told to load.
  relay_.Pair(champion.player, challenger.player);
  Tell(champion.player, "arena_loading", {{"host", true}});
  Tell(challenger.player, "arena_loading", {{"host", false}});
}

void Arena::WaitForStart(Table& table) {
  table.timer->expires_after(settings_.start_within);
  table.timer->async_wait([this, &table](const asio::error_code& error) {
    // The error covers a wait that was cancelled; the phase test covers one that had already run
    // out when the match started or the table was cleared.
    if (error || table.phase != Phase::room) return;
    // The match could not be set up in time: the challenger, who has paid, is unseated and told,
    // and the champion waits for the next one.
    const PlayerId challenger = table.chairs[kChallenger].player;
    if (challenger == 0) return;
    Tell(challenger, "arena_no_match");
    // This also tells the champion that the other left and clears its readiness.
    RemoveChair(table, kChallenger);
  });
}

// Rounds.

void Arena::Round(Session& session, const protocol::Message& message) {
  const PlayerId player = *session.Player();
  int chair = 0;
  Table* table = TableOf(player, &chair);
  if (table == nullptr || table->phase != Phase::playing) return;
  // A late report of an earlier round must not decide the current one.
  if (message.fields["round"].get<int>() != table->round) return;
  Chair& mine = table->chairs[chair];
  // The first report stands; a side cannot change its result afterwards.
  if (mine.won.has_value()) return;
  if (message.fields["quit"].get<bool>()) return Unseat(player);
  mine.won = message.fields["won"].get<bool>();
  // The second result settles the round, and the first only starts the wait for it.
  if (table->chairs[Other(chair)].won.has_value()) return Settle(*table);
  WaitForReports(*table);
}

void Arena::WaitForReports(Table& table) {
  // An expiry still ahead marks a running wait, which is kept and not prolonged. This reading
  // holds because StopTimer moves the expiry into the past.
  if (table.timer->expiry() > asio::steady_timer::clock_type::now()) return;  // already waiting
  table.timer->expires_after(settings_.report_within);
  table.timer->async_wait([this, &table](const asio::error_code& error) {
    if (error || table.phase != Phase::playing) return;
    // A leaver's result was set by the server, so only a report from someone still at the table
    // counts here.
    bool someone_reported = false;
    for (const Chair& chair : table.chairs)
      someone_reported |= chair.player != 0 && !chair.left && chair.won.has_value();
    if (someone_reported) {
      // A side that stays silent after the other has reported has left the table.
      for (Chair& chair : table.chairs) {
        if (chair.player == 0 || chair.won.has_value()) continue;
        seat_of_.erase(chair.player);
        chair.left = true;
        // Silence counts as a loss. If the other reported a win, it takes the round; if it
        // reported a loss before the final, both are false and Settle voids the match.
        chair.won = false;
      }
      return Settle(table);
    }
    // Nobody who stayed has played the round (the other left while the match was loading): the
    // round is not counted and the one who stayed holds the table.
    relay_.Unpair(table.chairs[kChampion].player);
    relay_.Unpair(table.chairs[kChallenger].player);
    table.phase = Phase::seating;
    // Chair 2 is looked at first because removing chair 1 moves the player of chair 2 into its
    // place, where an upward loop would not look again.
    for (int c = 1; c >= 0; --c) {
      if (table.chairs[c].left) RemoveChair(table, c);
    }
    for (Chair& chair : table.chairs) chair.won.reset();
    BroadcastSeats(table);
  });
}

void Arena::StopTimer(Table& table) {
  table.timer->cancel();
  // Cancelling leaves the old expiry in place. If Start came 40 seconds before the start limit,
  // WaitForReports would take that limit for a wait of its own and start none.
  table.timer->expires_at(asio::steady_timer::time_point::min());
}

void Arena::Settle(Table& table) {
  // Both chairs must have a result by now, as they are read without a test. With three rounds,
  // true and false gives a winner in any round, true and true is void, and false and false is void
  // in rounds 1 and 2 but ends round 3 without a winner.
  Chair& champion = table.chairs[kChampion];
  Chair& challenger = table.chairs[kChallenger];
  const bool final_round = table.round >= table.rules.maxround;
  std::optional<int> winner;
  if (*champion.won != *challenger.won) {
    winner = *champion.won ? kChampion : kChallenger;
  } else if (*champion.won || !final_round) {
    // Both won, or neither won a round that is not the final: the sides do not agree.
    return Void(table);
  }
  // Neither won the final: a verdict of collusion, which counts the final for nobody.
  StopTimer(table);
  // The pair is read from the chairs, so it is dissolved before they are cleared or swapped.
  relay_.Unpair(champion.player);
  relay_.Unpair(challenger.player);

  if (winner) {
    const Chair& won = table.chairs[*winner];
    const Chair& lost = table.chairs[Other(*winner)];
    TellRoom(table.room, {"arena_notice_round",
                          {{"winner", won.name}, {"loser", lost.name}, {"final", final_round}}});
  }
  for (const Chair& chair : table.chairs) {
    if (chair.player != 0 && !chair.left)
      Tell(chair.player, "arena_round_over", {{"final", final_round}});
  }

  if (final_round) {
    if (winner && table.rules.trophy > 0) {
      const Chair won = table.chairs[*winner];
      // The place is taken before and after the trophies are added, and only a rise into the
      // notable places is announced. With five prizes, going from 7 to 4 is told to the arena,
      // staying at 4 is not, and a first entry at 5 is. With fewer than three prizes the first
      // three places still count.
      const std::optional<int> before = ranking_.PlaceOf(won.player);
      ranking_.AddTrophies(won.player, won.name, won.country, table.rules.trophy);
      const std::optional<int> after = ranking_.PlaceOf(won.player);
      const int notable = std::max<int>(3, static_cast<int>(settings_.prizes.size()));
      if (after && *after <= notable && (!before || *after < *before))
        TellArena({"arena_notice_rank", {{"player", won.name}, {"rank", *after}}});
      // The panels of the room show the ranking anew when the winner is in its rows.
      if (after && *after <= settings_.ranking_rows) {
        for (const PlayerId player : members_[table.room - 1]) {
          if (Session* session = server_.FindPlayer(player)) ranking_.SendRanking(*session);
        }
      }
    }
    // After a final both chairs are emptied, the winner's too: whoever wants to play again must
    // sit down again.
    for (Chair& chair : table.chairs) {
      seat_of_.erase(chair.player);
      chair = Chair{};
    }
    table.round = kFirstRound;
    table.phase = Phase::seating;
    BroadcastSeats(table);
    return;
  }

  // The winner holds chair 1 into the next round; the loser, if still there, challenges.
  if (*winner == kChallenger) std::swap(table.chairs[kChampion], table.chairs[kChallenger]);
  // A winner is certain here, since an undecided round before the final was voided above. After
  // the swap the loser is at index 1 whichever chair it had.
  Chair& loser = table.chairs[kChallenger];
  // An emptied chair lets a new challenger sit down in the middle of the series, at the round the
  // table has reached.
  if (loser.left) loser = Chair{};
  for (Chair& chair : table.chairs) {
    chair.ready = false;
    chair.in_room = false;
    chair.won.reset();
  }
  table.round += 1;
  table.phase = Phase::seating;
  BroadcastSeats(table);
  // The table room, open again after the match, takes its chair from the server's word.
  Tell(table.chairs[kChampion].player, "arena_chair", {{"chair", 1}});
  // When the loser has gone this chair's player is 0, which Tell ignores.
  Tell(table.chairs[kChallenger].player, "arena_chair", {{"chair", 2}});
}

void Arena::Void(Table& table) {
  // Neither side gains anything from a voided match: no trophies are added, both lose their seats
  // and the table begins again at round 1.
  StopTimer(table);
  relay_.Unpair(table.chairs[kChampion].player);
  relay_.Unpair(table.chairs[kChallenger].player);
  for (Chair& chair : table.chairs) {
    if (chair.player != 0 && !chair.left) Tell(chair.player, "arena_void");
    seat_of_.erase(chair.player);
    chair = Chair{};
  }
  table.round = kFirstRound;
  table.phase = Phase::seating;
  BroadcastSeats(table);
}

// Talk at the table and to the arena.

void Arena::Chat(Session& session, const protocol::Message& message) {
  int chair = 0;
  Table* table = TableOf(*session.Player(), &chair);
  if (table == nullptr) return;
  const Chair& other = table->chairs[Other(chair)];
  if (other.player == 0 || other.left) return;
  Tell(other.player, "arena_chat_line", {{"text", message.fields["text"]}});
}

void Arena::Cue(Session& session, const protocol::Message& message) {
  const PlayerId player = *session.Player();
  // One notice a while from each player: it goes to everyone in the arena.
  const auto now = std::chrono::steady_clock::now();
  const auto last = cue_noticed_.find(player);
  // A refused cue does not move the mark. Of cues at 0, 6 and 11 seconds, the first and the last
  // go out; if the one at 6 counted, the one at 11 would be refused too.
  if (last != cue_noticed_.end() && now - last->second < kCueNoticeEvery) return;
  cue_noticed_[player] = now;
  TellArena({"arena_notice_cue",
             {{"player", ranking_.NameOf(player).first}, {"cue", message.fields["cue"]}}},
            player);
}

// Comings and goings.

void Arena::Left(Session& session) {
  // A link that closed before signing in holds nothing in the arena.
  if (!session.Player()) return;
  const PlayerId player = *session.Player();
  // A session replaced by a newer sign-in of the same player has not left.
  if (Session* current = server_.FindPlayer(player); current && current != &session) return;
  ranking_.Forget(player);
  cue_noticed_.erase(player);
  const Table* table = TableOf(player);
  if (table == nullptr || table->phase != Phase::playing) {
    Unseat(player);
    LeaveRoom(player);
    return;
  }
  // In a match the relay waits for the player; the arena keeps the seat as long.
  auto& timer = away_[player];
  // Replacing an older timer for the same player cancels its wait, so one limit runs at a time.
  timer = std::make_unique<asio::steady_timer>(server_.Io(), server_.Config().relay_grace);
  timer->async_wait([this, player](const asio::error_code& error) {
    if (error || away_.count(player) == 0) return;
    away_.erase(player);
    // The match may have ended during the wait; Unseat then deals with the table in whatever phase
    // it is.
    if (server_.FindPlayer(player) != nullptr) return;
    Unseat(player);
    LeaveRoom(player);
  });
}

void Arena::SignedIn(Session& session) {
  // Destroying the timer cancels its wait, so a player who returns in time keeps both seat and
  // room.
  away_.erase(*session.Player());
}

// Telling.

void Arena::SendTables(Session& session, int room) {
  for (const Table& table : rooms_[room - 1]) {
    const ArenaTableRules& rules = table.rules;
    session.Send("arena_table", {{"table", table.number},
                                 {"maxround", rules.maxround},
                                 {"trophy", rules.trophy},
                                 {"sceneindex", rules.sceneindex},
                                 {"initprize", rules.initprize},
                                 {"mutipower", rules.mutipower}});
    SendSeats(session, table);
  }
}

void Arena::SendSeats(Session& to, const Table& table) {
  // The keys carry the chair's number from 1, as in head1 and name2. A player who left during a
  // match is still shown, because the chair keeps its player until the round is settled.
  json seats{{"table", table.number}, {"round", table.round}, {"cansit", CanSit(table)}};
  for (int c = 0; c < 2; ++c) {
    const Chair& chair = table.chairs[c];
    const std::string n = std::to_string(c + 1);
    const bool seated = chair.player != 0;
    seats["head" + n] = seated ? chair.head : 0;
    seats["name" + n] = seated ? chair.name : "";
    seats["country" + n] = seated ? chair.country : "";
    seats["rank_score" + n] = seated ? chair.rank_score : 0.0;
  }
  to.Send("arena_seats", std::move(seats));
}

void Arena::BroadcastSeats(const Table& table) {
  // The seated players are members of the room as well, so they receive the change along with the
  // onlookers.
  for (const PlayerId player : members_[table.room - 1]) {
    if (Session* session = server_.FindPlayer(player)) SendSeats(*session, table);
  }
}

void Arena::TellRoom(int room, const protocol::Message& message) {
  for (const PlayerId player : members_[room - 1]) {
    if (Session* session = server_.FindPlayer(player)) session->Send(message);
  }
}

void Arena::TellArena(const protocol::Message& message, PlayerId except) {
  for (const auto& [player, room] : room_of_) {
    if (player == except) continue;
    if (Session* session = server_.FindPlayer(player)) session->Send(message);
  }
}

void Arena::Tell(PlayerId player, std::string_view kind, json fields) {
  // 0 stands for an empty chair, so callers may pass a chair's player untested. A message for a
  // player without a session is dropped, not kept for later.
  if (player == 0) return;
  if (Session* session = server_.FindPlayer(player)) session->Send(kind, std::move(fields));
}

}  // namespace server
