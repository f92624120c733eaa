/*
 * Keeps profiles, cue lists, ladder tiers and weekly prize sums in the server's store, and answers
 * the messages that write or read them. The constructor creates the tables, loads the tiers,
 * prepares the statements and then registers the handlers. An upload gets its tier as it is
 * stored, so that a ladder is a plain query on one column. The handlers share the prepared
 * statements, and each use first goes through Fresh. One column list shapes the profile table, the
 * upsert, the select and the outgoing message, which keeps their order the same.
 */
#include "server/profiles.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <vector>

namespace server {
namespace {

using nlohmann::json;

// A profile's columns, each under the name its field has on the wire.
struct Column {
  // The name serves both as the SQL column and as the message field, so it has to be valid as
  // both.
  std::string_view name;
  bool text = false;
};
// Values are bound and read by position in this order. A column added here reaches new databases
// only: CREATE TABLE IF NOT EXISTS leaves an existing profiles table as it is.
constexpr std::array kShared{
    Column{"name", true},    Column{"head"},         Column{"exp"},           Column{"game_win"},
    Column{"game_total"},    Column{"balls_potted"}, Column{"total_winning"}, Column{"win_streak"},
    Column{"country", true}, Column{"cue", true},    Column{"rank_score"},    Column{"vipexp"},
    Column{"trophy"},        Column{"total_trophy"}, Column{"champion"},
};

constexpr std::string_view kNoCountry = "ZZ";
constexpr double kNewRankScore = 1000;  // a player who never uploaded is matched as a new one
constexpr std::int64_t kSecondsADay = 86400;
constexpr std::int64_t kThursdayToMonday = 3;  // 1970-01-01 was a Thursday

std::string SharedColumns() {
  std::string out;
  for (const Column& c : kShared) out += std::string(out.empty() ? "" : ", ") + std::string(c.name);
  return out;
}

// Every statement here can run again on a database that has its tables already, so this is called
// at each start.
void MakeTables(Store& store) {
  std::string profiles = "CREATE TABLE IF NOT EXISTS profiles (player INTEGER PRIMARY KEY";
  for (const Column& c : kShared)
    profiles += ", " + std::string(c.name) + (c.text ? " TEXT NOT NULL" : " REAL NOT NULL");
  profiles +=
      ", coins REAL NOT NULL, crystals REAL NOT NULL, flags TEXT NOT NULL,"
      " tier INTEGER NOT NULL, updated INTEGER NOT NULL)";
  store.Exec(profiles);
  // The column order matches the ladder's filter and sort, so SQLite can read a tier's best rows
  // from the index without sorting the whole tier.
  store.Exec(
      "CREATE INDEX IF NOT EXISTS profiles_by_tier ON profiles (tier, rank_score DESC, player)");
  store.Exec("CREATE INDEX IF NOT EXISTS profiles_by_score ON profiles (rank_score DESC, player)");
  store.Exec(
      "CREATE TABLE IF NOT EXISTS cue_lists (player INTEGER PRIMARY KEY, cues TEXT NOT NULL)");
  store.Exec(
      "CREATE TABLE IF NOT EXISTS ladder_tiers (place INTEGER PRIMARY KEY CHECK (place BETWEEN 0 "
      "AND 5), minscore REAL NOT NULL, maxscore REAL NOT NULL)");
  // The key of week and player gives each player one row a week, and add_prize relies on that
  // conflict to add to the row.
  store.Exec(
      "CREATE TABLE IF NOT EXISTS week_scores (week INTEGER NOT NULL, player INTEGER NOT NULL,"
      " score REAL NOT NULL, PRIMARY KEY (week, player))");
  store.Exec(
      "CREATE INDEX IF NOT EXISTS week_scores_by_score ON week_scores (week, score DESC, player)");
}

// Builds an upsert: a player's first upload inserts a row, and later ones overwrite every column
// of it but the key.
std::string PutSql() {
  std::string columns = "player, " + SharedColumns() + ", coins, crystals, flags, tier, updated";
  std::string values = "?";
  std::string update;
  // The 5 are coins, crystals, flags, tier and updated. With the 15 shared columns and the player,
  // that makes 21 placeholders for 21 columns.
  for (std::size_t i = 0; i < kShared.size() + 5; ++i) values += ", ?";
  for (const Column& c : kShared)
    update += std::string(c.name) + " = excluded." + std::string(c.name) + ", ";
  update +=
      "coins = excluded.coins, crystals = excluded.crystals, flags = excluded.flags,"
      " tier = excluded.tier, updated = excluded.updated";
  return "INSERT INTO profiles (" + columns + ") VALUES (" + values +
         ") ON CONFLICT (player) DO UPDATE SET " + update;
}

const std::string& ProfileSelect() {
  static const std::string select =
      "SELECT player, " + SharedColumns() + ", coins, crystals FROM profiles ";
  return select;
}

// Two capital letters, or "ZZ".
std::string CountryOf(const std::string& text) {
  // The length is counted in bytes. "fr" becomes "FR", while "FRA" and "F1" both become the
  // fallback.
  if (text.size() != 2) return std::string(kNoCountry);
  std::string out;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return std::string(kNoCountry);
    out += c;
  }
  return out;
}

bool OnlyOf(std::string_view text, std::string_view allowed) {
  // An empty text passes, since it holds no character outside the allowed ones.
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

// The weekly row's name: "_" separates the row's fields, so a name keeps none.
std::string RowName(std::string name) {
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int TierOf(double rank_score, const std::array<TierRange, kTiers>& tiers) {
  const double whole = std::floor(rank_score);
  for (int i = 0; i < kTiers; ++i) {
    const TierRange& t = tiers[static_cast<std::size_t>(i)];
    if (t.minscore <= whole && whole <= t.maxscore) return i + 1;
  }
  return 1;
}

// Numbers the weeks from Monday to Monday in UTC. Day 0 is shifted to 3 and lies in week 0; Monday
// 5 January 1970 is day 4, shifted to 7, and begins week 1. Times before 1970 take the other
// branches, because integer division rounds toward zero and would otherwise merge the days or
// weeks on both sides of it.
std::int64_t WeekOf(std::int64_t unix_seconds) {
  const std::int64_t day = unix_seconds >= 0 ? unix_seconds / kSecondsADay
                                             : -((-unix_seconds + kSecondsADay - 1) / kSecondsADay);
  const std::int64_t shifted = day + kThursdayToMonday;
  return shifted >= 0 ? shifted / 7 : -((-shifted + 6) / 7);
}

// The statements are compiled once, when this is made, so the tables they name must exist by then.
// They are used again for every message.
struct Profiles::Statements {
  explicit Statements(SQLite::Database& db)
      : put(db, PutSql()),
        get(db, ProfileSelect() + "WHERE player = ?"),
        above(db, ProfileSelect() +
                      "WHERE rank_score >= ? AND player != ? ORDER BY rank_score LIMIT ?"),
        below(db, ProfileSelect() +
                      "WHERE rank_score < ? AND player != ? ORDER BY rank_score DESC, player "
                      "LIMIT ?"),
        get_cues(db, "SELECT cues FROM cue_lists WHERE player = ?"),
        put_cues(db,
                 "INSERT INTO cue_lists (player, cues) VALUES (?, ?)"
                 " ON CONFLICT (player) DO UPDATE SET cues = excluded.cues"),
        add_prize(db,
                  "INSERT INTO week_scores (week, player, score) VALUES (?, ?, ?)"
                  " ON CONFLICT (week, player) DO UPDATE SET score = score + excluded.score"),
        drop_weeks(db, "DELETE FROM week_scores WHERE week < ?"),
        ladder(db,
               "SELECT player, name, rank_score, game_total, game_win, country FROM profiles"
               " WHERE tier = ? ORDER BY rank_score DESC, player LIMIT ?"),
        week(db,
             "SELECT w.player, p.name, p.country, w.score FROM week_scores w"
             " JOIN profiles p ON p.player = w.player"
             " WHERE w.week = ? ORDER BY w.score DESC, w.player LIMIT ?"),
        global(db,
               "SELECT player, name, rank_score, country FROM profiles"
               " ORDER BY rank_score DESC, player LIMIT ?") {}

  SQLite::Statement put, get, above, below, get_cues, put_cues, add_prize, drop_weeks, ladder, week,
      global;
};

namespace {

// A statement ready for new values.
SQLite::Statement& Fresh(SQLite::Statement& statement) {
  // SQLite refuses to bind to a statement that has been stepped and not reset. Clearing the
  // bindings as well keeps a value of the last call from slipping into this one.
  statement.reset();
  statement.clearBindings();
  return statement;
}

// The profile message of the row a statement stands on.
json ProfileOf(SQLite::Statement& row, std::string_view purpose) {
  // The purpose tells the game why the profile came: "own", "opponent" or "card". Columns are read
  // by position, so the row must come from ProfileSelect.
  json out{{"for", purpose}, {"player", row.getColumn(0).getInt64()}};
  int at = 1;
  for (const Column& c : kShared) {
    const SQLite::Column value = row.getColumn(at++);
    if (c.text) {
      out[std::string(c.name)] = value.getString();
    } else if (c.name == "head") {
      // The column is stored as REAL like the other numbers, but this field is sent as a whole
      // number.
      out[std::string(c.name)] = value.getInt();
    } else {
      out[std::string(c.name)] = value.getDouble();
    }
  }
  // After the shared columns come coins and then crystals, as ProfileSelect lists them. The
  // message calls them cash and crystal.
  out["cash"] = row.getColumn(at++).getDouble();
  out["crystal"] = row.getColumn(at).getDouble();
  return out;
}

}  // namespace

// An empty clock means the system's time; a caller can pass its own to choose the week and the
// upload times.
Profiles::Profiles(Server& server, Clock now)
    : server_(server), now_(now ? std::move(now) : Clock(SystemSeconds)) {
  Store& store = server_.Data();
  MakeTables(store);
  SQLite::Database& db = store.Db();
  {
    // The default tiers go in together or not at all: without the commit, the transaction rolls
    // back when it is destroyed. OR IGNORE leaves a place that has a row already as it is, so
    // edited bounds survive a restart.
    SQLite::Transaction seed(db);
    SQLite::Statement insert(
        db, "INSERT OR IGNORE INTO ladder_tiers (place, minscore, maxscore) VALUES (?, ?, ?)");
    for (int i = 0; i < kTiers; ++i) {
      Fresh(insert).bind(1, i);
      insert.bind(2, kDefaultTiers[static_cast<std::size_t>(i)].minscore);
      insert.bind(3, kDefaultTiers[static_cast<std::size_t>(i)].maxscore);
      insert.exec();
    }
    seed.commit();
  }
  // The place serves as the array index; the table's CHECK keeps it from 0 to 5.
  SQLite::Statement read(db, "SELECT place, minscore, maxscore FROM ladder_tiers ORDER BY place");
  while (read.executeStep()) {
    // A bound below 0 holds no score; it is sent as 0, the least a tier message carries.
    tiers_[static_cast<std::size_t>(read.getColumn(0).getInt())] = {
        std::max(0.0, read.getColumn(1).getDouble()), std::max(0.0, read.getColumn(2).getDouble())};
  }
  // The tiers may have been edited since the profiles were stored: every tier is worked out
  // again by the rule of TierOf (a score is never negative, so the cast rounds it down).
  store.Exec(
      "UPDATE profiles SET tier = COALESCE((SELECT place + 1 FROM ladder_tiers WHERE minscore <="
      " CAST(profiles.rank_score AS INTEGER) AND CAST(profiles.rank_score AS INTEGER) <= maxscore"
      " ORDER BY place LIMIT 1), 1)");
  // Made before any handler is registered, since most of them use these statements.
  sql_ = std::make_unique<Statements>(db);

  using Access = Server::Access;
  // Wraps a member function as a handler, for the kinds whose method reads the message.
  const auto on = [this](std::string_view kind, auto member) {
    server_.On(kind, Access::signed_in,
               [this, member](Session& s, const protocol::Message& m) { (this->*member)(s, m); });
  };
  on("profile_put", &Profiles::Put);
  on("profile_get", &Profiles::Get);
  on("profile_of", &Profiles::Of);
  on("cues_put", &Profiles::PutCues);
  on("week_prize", &Profiles::AddPrize);
  on("board_get", &Profiles::SendBoard);
  server_.On("cues_get", Access::signed_in,
             [this](Session& s, const protocol::Message&) { GetCues(s); });
  server_.On("tiers_get", Access::signed_in,
             [this](Session& s, const protocol::Message&) { SendTiers(s); });
}

// Defined here, where Statements is a complete type, as the pointer that owns it needs in order to
// delete it.
Profiles::~Profiles() = default;

// Binds in the order of PutSql's column list; a value bound out of turn would land in another
// column. Reading a const json by key needs the key to be there, so the message must have been
// checked for its fields before it comes here.
void Profiles::Put(Session& session, const protocol::Message& message) {
  const json& f = message.fields;
  SQLite::Statement& put = Fresh(sql_->put);
  int at = 1;
  put.bind(at++, *session.Player());
  for (const Column& c : kShared) {
    const json& value = f[std::string(c.name)];
    if (c.name == "country") {
      put.bind(at++, CountryOf(value.get<std::string>()));
    } else if (c.text) {
      put.bind(at++, value.get<std::string>());
    } else {
      put.bind(at++, value.get<double>());
    }
  }
  const std::string flags = f["flags"].get<std::string>();
  // Names change on the way in: the upload's jeton is stored as coins and its cash as crystals. In
  // the profile sent back, cash carries the coins.
  put.bind(at++, f["jeton"].get<double>());
  put.bind(at++, f["cash"].get<double>());
  // Flags with any other character are stored as empty; the rest of the upload is still kept.
  put.bind(at++, OnlyOf(flags, "01") ? flags : std::string());
  // The tier is fixed at upload, from the tiers loaded at the start. Bounds edited in the database
  // while the server runs take effect at its next start.
  put.bind(at++, TierOf(f["rank_score"].get<double>(), tiers_));
  put.bind(at, now_());
  put.exec();
}

void Profiles::Get(Session& session, const protocol::Message& message) {
  const PlayerId player = *session.Player();
  if (!message.fields["own"].get<bool>()) return SendOpponents(session, player);
  SQLite::Statement& get = Fresh(sql_->get);
  get.bind(1, player);
  // A player who never uploaded has no profile to restore: the game keeps its own.
  if (get.executeStep()) session.Send("profile", ProfileOf(get, "own"));
}

void Profiles::SendOpponents(Session& session, PlayerId player) {
  double score = kNewRankScore;
  SQLite::Statement& own = Fresh(sql_->get);
  own.bind(1, player);
  if (own.executeStep()) score = own.getColumn("rank_score").getDouble();
  // The score has been copied out, so the statement need not stay on its row during the two
  // searches.
  own.reset();
  // The players nearest the own score, alternately from above and from below.
  std::vector<json> above, below;
  // Each side may give up to kOpponents rows, so that one side can fill the list when the other
  // has few. Equal scores count as above, and the player is left out of both.
  for (auto [statement, out] : {std::pair{&sql_->above, &above}, std::pair{&sql_->below, &below}}) {
    SQLite::Statement& s = Fresh(*statement);
    s.bind(1, score);
    s.bind(2, player);
    s.bind(3, kOpponents);
    while (s.executeStep()) out->push_back(ProfileOf(s, "opponent"));
  }
  std::vector<json> nearest;
  // With three above and one below, the order is above, below, above, above: a side that runs out
  // is skipped.
  for (std::size_t i = 0; i < above.size() || i < below.size(); ++i) {
    if (i < above.size()) nearest.push_back(std::move(above[i]));
    if (i < below.size()) nearest.push_back(std::move(below[i]));
  }
  if (nearest.size() > kOpponents) nearest.resize(kOpponents);
  for (json& profile : nearest) session.Send("profile", std::move(profile));
}

void Profiles::Of(Session& session, const protocol::Message& message) {
  SQLite::Statement& get = Fresh(sql_->get);
  // The id comes from the message and may be another player's. An id without a profile gets no
  // answer.
  get.bind(1, message.fields["player"].get<std::int64_t>());
  if (get.executeStep()) session.Send("profile", ProfileOf(get, "card"));
}

void Profiles::GetCues(Session& session) {
  SQLite::Statement& get = Fresh(sql_->get_cues);
  get.bind(1, *session.Player());
  // An answer goes out even when the player has no stored list.
  session.Send("cues", {{"cues", get.executeStep() ? get.getColumn(0).getString() : ""}});
}

void Profiles::PutCues(Session& session, const protocol::Message& message) {
  const std::string cues = message.fields["cues"].get<std::string>();
  if (!OnlyOf(cues, "0123456789/_.-")) return;  // not a cue list: the stored one stays
  SQLite::Statement& put = Fresh(sql_->put_cues);
  put.bind(1, *session.Player());
  put.bind(2, cues);
  put.exec();
}

void Profiles::SendTiers(Session& session) {
  for (int i = 0; i < kTiers; ++i) {
    const TierRange& t = tiers_[static_cast<std::size_t>(i)];
    session.Send("tier", {{"place", i}, {"minscore", t.minscore}, {"maxscore", t.maxscore}});
  }
}

// The current week's number. The first call in a new week also deletes the older weeks' rows, so
// they go when a prize or the weekly board is next asked for, and not at midnight.
std::int64_t Profiles::CurrentWeek() {
  const std::int64_t week = WeekOf(now_());
  if (week_ != week) {
    SQLite::Statement& drop = Fresh(sql_->drop_weeks);
    drop.bind(1, week);
    drop.exec();
    // Remembered only after the delete has run: if that throws, the next call tries again.
    week_ = week;
  }
  return week;
}

void Profiles::AddPrize(Session& session, const protocol::Message& message) {
  const double score = message.fields["score"].get<double>();
  // A prize of zero or less adds nothing and makes no row.
  if (score <= 0) return;
  SQLite::Statement& add = Fresh(sql_->add_prize);
  // CurrentWeek may run its delete here, between two binds; that is a separate statement, so this
  // one is not disturbed. Prizes of 50 and 30 in one week add up to 80 in the row.
  add.bind(1, CurrentWeek());
  add.bind(2, *session.Player());
  add.bind(3, score);
  add.exec();
}

void Profiles::SendBoard(Session& session, const protocol::Message& message) {
  const std::string list = message.fields["list"].get<std::string>();
  const int tier = message.fields["tier"].get<int>();
  // A ladder request with a tier below 1 falls through to the last branch, like an unknown list. A
  // tier above the last one passes, finds no rows and gets only the end message.
  if (list == "ladder" && tier >= 1) {
    SendLadder(session, tier);
  } else if (list == "week") {
    SendWeek(session);
  } else if (list == "global") {
    SendGlobal(session);
  } else {
    // Returns before the end message, so board_end follows only a list that was served.
    return session.Drop("no board " + list + " " + std::to_string(tier));
  }
  // Marks the end of the rows, also when there were none. For the week and global lists the tier
  // plays no part and is only echoed.
  session.Send("board_end", {{"list", list}, {"tier", tier}});
}

void Profiles::SendLadder(Session& session, int tier) {
  SQLite::Statement& rows = Fresh(sql_->ladder);
  rows.bind(1, tier);
  // Players with equal scores are ordered by id, so the cut at kBoardRows falls at the same place
  // each time.
  rows.bind(2, kBoardRows);
  while (rows.executeStep()) {
    session.Send("ladder_row", {{"tier", tier},
                                {"player", rows.getColumn(0).getInt64()},
                                {"name", rows.getColumn(1).getString()},
                                {"score", rows.getColumn(2).getDouble()},
                                {"game_total", rows.getColumn(3).getDouble()},
                                {"game_win", rows.getColumn(4).getDouble()},
                                {"country", rows.getColumn(5).getString()}});
  }
}

void Profiles::SendWeek(Session& session) {
  // The query joins the profiles, so a player who won prizes but never uploaded a profile is not
  // listed.
  SQLite::Statement& rows = Fresh(sql_->week);
  rows.bind(1, CurrentWeek());
  rows.bind(2, kBoardRows);
  while (rows.executeStep()) {
    // Joins name, country and player id: player 7, named "a_b" and from FR, gives "a b_FR_7".
    const std::string row = RowName(rows.getColumn(1).getString()) + "_" +
                            rows.getColumn(2).getString() + "_" +
                            std::to_string(rows.getColumn(0).getInt64());
    session.Send("week_row", {{"row", row}, {"score", rows.getColumn(3).getDouble()}});
  }
}

void Profiles::SendGlobal(Session& session) {
  // Ranks the profiles of all tiers in one list by rank score.
  SQLite::Statement& rows = Fresh(sql_->global);
  rows.bind(1, kBoardRows);
  while (rows.executeStep()) {
    session.Send("global_row", {{"player", rows.getColumn(0).getInt64()},
                                {"name", rows.getColumn(1).getString()},
                                {"score", rows.getColumn(2).getDouble()},
                                {"country", rows.getColumn(3).getString()}});
  }
}

}  // namespace server
