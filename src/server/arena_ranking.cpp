/*
 * Keeps trophies, places and rewards in SQLite, through one set of prepared statements that the
 * constructor builds once the tables exist. Won trophies are added to the row of the period
 * holding the current time, and places are worked out from those rows on demand. Settling turns
 * the top rows of each ended period into reward rows and marks the period in one transaction.
 * Rewards then leave one by one: a map in memory remembers which was sent to whom, and the
 * acknowledgement deletes the row and sends the next.
 */
#include "server/arena_ranking.h"

#include <chrono>

namespace server {
namespace {

constexpr std::string_view kNoCountry = "ZZ";
constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kCountryBytes = 8;
// With the current period at 10, SettlePeriods deletes the rows of periods below 6, so 6 to 9 stay
// beside the current one.
constexpr std::int64_t kPeriodsKept = 4;  // the trophies of older periods are dropped
// Periods are counted from Monday 1970-01-05 00:00 UTC, so that a week's period begins on a
// Monday, as the weekly list does.
constexpr std::int64_t kFirstMonday = 4 * 86400;

// At most `bytes` bytes of a text, cut before a code point that would not fit.
std::string Clipped(std::string text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // text[end] is the first byte to be dropped; if it continues a code point, the cut moves back to
  // that code point's lead byte. With a limit of 64 and a three-byte character at bytes 62 to 64,
  // the text is cut to 62 bytes.
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

// Prepared once and reused, so each method resets its statement after use and reads the columns
// before that reset.
struct ArenaRanking::Statements {
  // `places` and `place` must rank alike: more trophies first, then the earlier `reached`, then
  // the lower player number. If players 7 and 9 both hold 5 trophies, reached at 100 and 90,
  // player 9 is ahead. `unsettled` finds periods through their trophy rows, so a period in which
  // nobody won any is not listed.
  explicit Statements(SQLite::Database& db)
      : add(db,
            "INSERT INTO arena_trophies (period, player, name, country, trophies, reached)"
            " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (period, player) DO UPDATE SET"
            " trophies = trophies + excluded.trophies, name = excluded.name,"
            " country = excluded.country, reached = excluded.reached"),
        trophies(db, "SELECT trophies FROM arena_trophies WHERE period = ? AND player = ?"),
        places(db,
               "SELECT player, name, country, trophies FROM arena_trophies"
               " WHERE period = ? AND trophies > 0 ORDER BY trophies DESC, reached, player"
               " LIMIT ?"),
        place(db,
              "SELECT COUNT(*) FROM arena_trophies AS t, arena_trophies AS me"
              " WHERE me.period = ?1 AND me.player = ?2 AND t.period = ?1 AND t.trophies > 0"
              " AND (t.trophies > me.trophies OR (t.trophies = me.trophies AND"
              " (t.reached < me.reached OR (t.reached = me.reached AND t.player < me.player))))"),
        unsettled(db,
                  "SELECT DISTINCT period FROM arena_trophies WHERE period < ?"
                  " AND period NOT IN (SELECT period FROM arena_periods) ORDER BY period"),
        grant(db,
              "INSERT OR IGNORE INTO arena_rewards (player, period, place, kind, amount)"
              " VALUES (?, ?, ?, ?, ?)"),
        settled(db, "INSERT OR IGNORE INTO arena_periods (period) VALUES (?)"),
        prune(db, "DELETE FROM arena_trophies WHERE period < ?"),
        next_reward(db,
                    "SELECT reward, place, kind, amount FROM arena_rewards WHERE player = ?"
                    " ORDER BY reward LIMIT 1"),
        collect(db, "DELETE FROM arena_rewards WHERE reward = ? AND player = ?") {}

  SQLite::Statement add, trophies, places, place, unsettled, grant, settled, prune, next_reward,
      collect;
  std::optional<SQLite::Statement> profile;  // the profiles area's table, when the server has it
};

// `settings` is held by reference and must outlive this object.
ArenaRanking::ArenaRanking(Server& server, const ArenaSettings& settings, Clock now)
    : server_(server), settings_(settings), now_(std::move(now)) {
  Store& store = server_.Data();
  store.Exec(
      "CREATE TABLE IF NOT EXISTS arena_trophies (period INTEGER NOT NULL, player INTEGER NOT "
      "NULL, name TEXT NOT NULL, country TEXT NOT NULL, trophies REAL NOT NULL, reached INTEGER "
      "NOT NULL, PRIMARY KEY (period, player))");
  store.Exec(
      "CREATE INDEX IF NOT EXISTS arena_trophies_by_place ON arena_trophies"
      " (period, trophies DESC, reached, player)");
  // AUTOINCREMENT never gives a deleted reward's number out again, so a late or repeated
  // acknowledgement cannot remove a newer reward.
  store.Exec(
      "CREATE TABLE IF NOT EXISTS arena_rewards (reward INTEGER PRIMARY KEY AUTOINCREMENT,"
      " player INTEGER NOT NULL, period INTEGER NOT NULL, place INTEGER NOT NULL,"
      " kind TEXT NOT NULL, amount REAL NOT NULL, UNIQUE (period, player))");
  store.Exec(
      "CREATE INDEX IF NOT EXISTS arena_rewards_by_player ON arena_rewards (player, reward)");
  // The mark of a settled period has to be a row of its own: collected rewards are deleted, so
  // their absence does not show that a period is still to be rewarded.
  store.Exec("CREATE TABLE IF NOT EXISTS arena_periods (period INTEGER PRIMARY KEY)");
  // Preparing a statement fails when its table does not exist, so this comes after the tables are
  // created.
  sql_ = std::make_unique<Statements>(store.Db());
  try {
    sql_->profile.emplace(store.Db(), "SELECT name, country FROM profiles WHERE player = ?");
  } catch (const SQLite::Exception&) {
    // A server without profiles names its players by number.
  }
}

ArenaRanking::~ArenaRanking() = default;

std::int64_t ArenaRanking::PeriodOf(std::int64_t unix_seconds) const {
  const std::int64_t length = settings_.period.count();
  const std::int64_t since = unix_seconds - kFirstMonday;
  // Integer division rounds towards zero, so moments before the first Monday are rounded down by
  // hand. With a week of 604800 seconds, one second before it gives -((1 + 604799) / 604800) = -1,
  // not 0.
  return since >= 0 ? since / length : -((-since + length - 1) / length);
}

// Runs from the full period length at its first second down to 1 at its last; it is never 0,
// because the next second already belongs to the next period.
std::int64_t ArenaRanking::SecondsLeft(std::int64_t unix_seconds) const {
  return kFirstMonday + (PeriodOf(unix_seconds) + 1) * settings_.period.count() - unix_seconds;
}

double ArenaRanking::Trophies(PlayerId player) {
  SQLite::Statement& trophies = sql_->trophies;
  trophies.bind(1, PeriodOf(Now()));
  trophies.bind(2, player);
  const double held = trophies.executeStep() ? trophies.getColumn(0).getDouble() : 0;
  trophies.reset();
  return held;
}

std::optional<int> ArenaRanking::PlaceOf(PlayerId player) {
  // Without this check a player with no row would match nothing in the query, count 0 better
  // players and come out first.
  if (Trophies(player) <= 0) return std::nullopt;
  SQLite::Statement& place = sql_->place;
  place.bind(1, PeriodOf(Now()));
  place.bind(2, player);
  const int better = place.executeStep() ? place.getColumn(0).getInt() : 0;
  place.reset();
  return better + 1;
}

// The first win of a period inserts the row; later ones add to its trophies and overwrite name,
// country and `reached`. `reached` is thus the time of the latest addition, which decides ties.
void ArenaRanking::AddTrophies(PlayerId player, const std::string& name, const std::string& country,
                               double trophies) {
  SQLite::Statement& add = sql_->add;
  add.bind(1, PeriodOf(Now()));
  add.bind(2, player);
  add.bind(3, name);
  add.bind(4, country);
  add.bind(5, trophies);
  add.bind(6, Now());
  add.exec();
  add.reset();
}

std::vector<PlayerId> ArenaRanking::Places(std::int64_t period, int rows) {
  std::vector<PlayerId> players;
  if (rows <= 0) return players;
  SQLite::Statement& places = sql_->places;
  places.bind(1, period);
  places.bind(2, rows);
  while (places.executeStep()) players.push_back(places.getColumn(0).getInt64());
  places.reset();
  return players;
}

void ArenaRanking::SendRanking(Session& session) {
  // The clock is read once, so the seconds left and the rows belong to the same period even at a
  // boundary.
  const std::int64_t now = Now();
  session.Send("arena_ranking", {{"kinds", JoinedKinds(settings_.prizes)},
                                 {"amounts", JoinedAmounts(settings_.prizes)},
                                 {"seconds", SecondsLeft(now)}});
  SQLite::Statement& places = sql_->places;
  places.bind(1, PeriodOf(now));
  places.bind(2, settings_.ranking_rows);
  int place = 0;
  while (places.executeStep()) {
    session.Send("arena_rank", {{"place", ++place},
                                {"player", places.getColumn(0).getInt64()},
                                {"name", places.getColumn(1).getString()},
                                {"country", places.getColumn(2).getString()},
                                {"trophy", places.getColumn(3).getDouble()}});
  }
  places.reset();
}

// Ended periods are gathered first and the query is reset before anything is written, so the list
// does not shift while periods are being marked.
bool ArenaRanking::SettlePeriods() {
  Statements& sql = *sql_;
  const std::int64_t current = PeriodOf(Now());
  std::vector<std::int64_t> ended;
  sql.unsettled.bind(1, current);
  while (sql.unsettled.executeStep()) ended.push_back(sql.unsettled.getColumn(0).getInt64());
  sql.unsettled.reset();
  if (ended.empty()) return false;

  // A period's rewards are granted whole, with the mark that they are, or not at all.
  SQLite::Transaction transaction(server_.Data().Db());
  for (const std::int64_t period : ended) {
    // The limit is the number of prizes, so prizes[i] below stays in range. Three players and ten
    // prizes make three rewards; with no prizes there are none, yet the period is still marked.
    const std::vector<PlayerId> places = Places(period, static_cast<int>(settings_.prizes.size()));
    for (std::size_t i = 0; i < places.size(); ++i) {
      const ArenaPrize& prize = settings_.prizes[i];
      sql.grant.bind(1, places[i]);
      sql.grant.bind(2, period);
      sql.grant.bind(3, static_cast<int>(i + 1));
      sql.grant.bind(4, prize.kind);
      sql.grant.bind(5, prize.amount);
      sql.grant.exec();
      sql.grant.reset();
    }
    sql.settled.bind(1, period);
    sql.settled.exec();
    sql.settled.reset();
  }
  // Pruning comes after the grants: by now each ended period found above is marked, so no rows are
  // dropped before their places were read.
  sql.prune.bind(1, current - kPeriodsKept);
  sql.prune.exec();
  sql.prune.reset();
  transaction.commit();
  return true;
}

// Rewards go out one at a time: the next only once the game has acknowledged the last, so that a
// reward the player has not collected is never replaced by another.
void ArenaRanking::DeliverReward(Session& session) {
  // The session must have a signed-in player, as its number is dereferenced unchecked. With
  // nothing waiting, nothing is sent or noted.
  const PlayerId player = *session.Player();
  if (reward_out_.count(player) != 0) return;
  SQLite::Statement& next = sql_->next_reward;
  next.bind(1, player);
  if (next.executeStep()) {
    const std::int64_t reward = next.getColumn(0).getInt64();
    session.Send("arena_reward", {{"reward", reward},
                                  {"place", next.getColumn(1).getInt()},
                                  {"prize", next.getColumn(2).getString()},
                                  {"amount", AmountText(next.getColumn(3).getDouble())}});
    reward_out_[player] = reward;
  }
  next.reset();
}

void ArenaRanking::Acknowledge(Session& session, std::int64_t reward) {
  const PlayerId player = *session.Player();
  // Only the player's own reward goes.
  SQLite::Statement& collect = sql_->collect;
  // The row goes even if this reward is not noted as out, for example after Forget has cleared the
  // note.
  collect.bind(1, reward);
  collect.bind(2, player);
  collect.exec();
  collect.reset();
  const auto out = reward_out_.find(player);
  // Only the acknowledgement of the reward that is out releases the next; a repeated or mismatched
  // one stops here.
  if (out == reward_out_.end() || out->second != reward) return;
  reward_out_.erase(out);
  // The row is deleted and the note erased by now, so this finds the following reward rather than
  // the same one.
  DeliverReward(session);
}

// Each part falls back separately: a profile with a name but an empty country gives that name with
// "ZZ".
std::pair<std::string, std::string> ArenaRanking::NameOf(PlayerId player) {
  std::pair<std::string, std::string> named{"player " + std::to_string(player),
                                            std::string(kNoCountry)};
  if (!sql_->profile) return named;
  SQLite::Statement& profile = *sql_->profile;
  profile.bind(1, player);
  if (profile.executeStep()) {
    if (!profile.getColumn(0).getString().empty())
      named.first = Clipped(profile.getColumn(0).getString(), kNameBytes);
    if (!profile.getColumn(1).getString().empty())
      named.second = Clipped(profile.getColumn(1).getString(), kCountryBytes);
  }
  profile.reset();
  return named;
}

}  // namespace server
