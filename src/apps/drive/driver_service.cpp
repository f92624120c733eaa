// What a server or a peer would tell the game, told by hand: a desktop event to the open pages,
// or a callback of the match manager with its arguments. For pictures of the online pages and for
// trying a page's answers; the game cannot tell these from the network match service's.

#include <functional>
#include <map>

#include "apps/drive/driver.h"
#include "apps/drive/driver_common.h"
#include "game/scripts/records/record_tree.h"
#include "platform/arena_lobby.h"
#include "platform/server_profiles.h"

namespace apps {

using nlohmann::json;

namespace {

// Recurses through objects, so the tree nests as deep as the JSON does. Whole numbers become
// doubles like the rest. An array or null has no branch and gives an empty tree, but its key is
// still written: {"a": [1]} yields a tree with an empty "a".
platform::Tree TreeOf(const json& j) {
  if (j.is_boolean()) return platform::Tree(j.get<bool>());
  if (j.is_number()) return platform::Tree(j.get<double>());
  if (j.is_string()) return platform::Tree(j.get<std::string>());
  if (j.is_object()) {
    platform::Tree tree;
    for (const auto& [key, value] : j.items()) tree[key] = TreeOf(value);
    return tree;
  }
  return {};
}

// A desktop event carries flat values, so nothing recurses here: an object, an array or null turns
// into the empty value, the same one Service uses for an argument that was not given.
platform::Value ValueOf(const json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  return {};
}

// Arguments are read by position and leniently: a missing one, or one of another kind, gives an
// empty string and no error, so a script may pass fewer than the callback takes. The size test has
// to come first, because operator[] on a const JSON array does not check the index.
std::string Text(const json& args, std::size_t i) {
  return i < args.size() && args[i].is_string() ? args[i].get<std::string>() : std::string();
}
// A missing argument and a written 0 look the same to the callback. Callers that need a whole
// number cast the result, which cuts the fraction: 2.9 arrives as 2.
double Number(const json& args, std::size_t i) {
  return i < args.size() && args[i].is_number() ? args[i].get<double>() : 0.0;
}

// A record argument: a JSON object read as a tree into the record's shape. The error, or empty.
template <typename T>
std::string Record(const json& args, std::size_t i, T& out) {
  // The message counts from one, so index 0 is reported as "argument 1". Service hands the text on
  // as the command's error.
  if (i >= args.size() || !args[i].is_object())
    return "argument " + std::to_string(i + 1) + " is not an object";
  return game::FromTree(TreeOf(args[i]), out);
}

// A field of an object argument: its value, or the fallback when it is absent or of another
// kind.
double NumberField(const json& object, const char* key, double fallback) {
  // Looks the key up with find, since operator[] on a const JSON object requires the key to exist.
  const auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<double>() : fallback;
}
// Goes through a double, which holds every 32-bit int exactly, so the fallback comes back
// unchanged. A fraction is cut towards zero: 3.7 gives 3.
int WholeField(const json& object, const char* key, int fallback) {
  return static_cast<int>(NumberField(object, key, fallback));
}
// Takes no fallback, so an absent text is written as an empty string, whatever the record held
// before.
std::string TextField(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}
// Strict about the kind: the number 1 or the text "true" reads as false, as does an absent key.
bool FlagField(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

// The arena's table records as the server sends them, as JSON objects with the records' field
// names; an absent field keeps the record's default.
std::string Description(const json& args, platform::TableDescription& out) {
  // The record is the second argument because these callbacks take a whole number ahead of it.
  // Each field below passes its own present value as the fallback, so {"maxround": 3} changes
  // maxround and leaves the other four as they were.
  if (args.size() < 2 || !args[1].is_object()) return "argument 2 is not an object";
  const json& d = args[1];
  out.maxround = WholeField(d, "maxround", out.maxround);
  out.trophy = NumberField(d, "trophy", out.trophy);
  out.sceneindex = WholeField(d, "sceneindex", out.sceneindex);
  out.initprize = NumberField(d, "initprize", out.initprize);
  out.mutipower = NumberField(d, "mutipower", out.mutipower);
  return {};
}
// The number fields fall back to what the record held, while cansit and the four texts are written
// on every call. An error leaves the record untouched, because the shape is checked before the
// first field.
std::string Seats(const json& args, platform::TableSeats& out) {
  if (args.size() < 2 || !args[1].is_object()) return "argument 2 is not an object";
  const json& s = args[1];
  out.round = WholeField(s, "round", out.round);
  out.cansit = FlagField(s, "cansit");
  out.head1 = WholeField(s, "head1", out.head1);
  out.head2 = WholeField(s, "head2", out.head2);
  out.name1 = TextField(s, "name1");
  out.name2 = TextField(s, "name2");
  out.country1 = TextField(s, "country1");
  out.country2 = TextField(s, "country2");
  out.rank_score1 = NumberField(s, "rank_score1", out.rank_score1);
  out.rank_score2 = NumberField(s, "rank_score2", out.rank_score2);
  return {};
}

using Callback = std::function<std::string(game::GameMgr&, const json&)>;

// The match manager's callbacks that a service calls, by name. Each answers an error, or empty.
const std::map<std::string, Callback, std::less<>>& Callbacks() {
  // Built at the first call and shared from then on. The lambdas capture nothing and receive the
  // manager with each call, so the table is tied to no particular game. A new callback needs just
  // an entry here: Service finds it by its key.
  static const std::map<std::string, Callback, std::less<>> table{
      {"GetLobblyRoomCount",
       [](game::GameMgr& m, const json& a) {
         m.GetLobblyRoomCount(static_cast<int>(Number(a, 0)), Number(a, 1), Number(a, 2));
         // Spelled out as std::string() here and below, because a lambda without a declared return
         // type cannot deduce one from {}.
         return std::string();
       }},
      {"AddRankList",
       [](game::GameMgr& m, const json& a) {
         m.AddRankList(Text(a, 0), Number(a, 1), Text(a, 2), Number(a, 3));
         return std::string();
       }},
      {"AddWeekRankList",
       [](game::GameMgr& m, const json& a) {
         m.AddWeekRankList(Text(a, 0), Number(a, 1));
         return std::string();
       }},
      {"AddLadderRank",
       [](game::GameMgr& m, const json& a) {
         platform::LadderRow row;
         // Seven arguments fill the row in the order index, name, score, game_total, game_win,
         // country, id. A shorter array leaves the tail at zero or empty: [1, "A", 50] sends a row
         // with no games, no country and no id.
         row.index = static_cast<int>(Number(a, 0));
         row.name = Text(a, 1);
         row.score = Number(a, 2);
         row.game_total = Number(a, 3);
         row.game_win = Number(a, 4);
         row.country = Text(a, 5);
         row.id = Text(a, 6);
         m.AddLadderRank(row);
         return std::string();
       }},
      {"RequestOver",
       [](game::GameMgr& m, const json&) {
         m.RequestOver();
         return std::string();
       }},
      {"ArenaRankReward",
       [](game::GameMgr& m, const json& a) {
         m.ArenaRankReward(Text(a, 0), Text(a, 1), Number(a, 2));
         return std::string();
       }},
      {"ArenaRank",
       [](game::GameMgr& m, const json& a) {
         m.ArenaRank(static_cast<int>(Number(a, 0)), Text(a, 1), Text(a, 2), Number(a, 3),
                     Number(a, 4));
         return std::string();
       }},
      {"MsgBuyCue",
       [](game::GameMgr& m, const json& a) {
         m.MsgBuyCue(Text(a, 0), Text(a, 1));
         return std::string();
       }},
      {"GetUserInfo",
       [](game::GameMgr& m, const json& a) {
         game::ServerProfile profile;
         // The one argument here that can be refused is the record. It is read before the manager
         // is called, so a malformed object ends the command without the game having seen a
         // half-filled profile.
         if (std::string error = Record(a, 0, profile.user); !error.empty()) return error;
         profile.id = Text(a, 1);
         m.GetUserInfo(profile);
         return std::string();
       }},
      {"VerMismatching",
       [](game::GameMgr& m, const json&) {
         m.VerMismatching();
         return std::string();
       }},
      {"ServerMaintain",
       [](game::GameMgr& m, const json&) {
         m.ServerMaintain();
         return std::string();
       }},
      {"OtherEnterBack",
       [](game::GameMgr& m, const json&) {
         m.OtherEnterBack();
         return std::string();
       }},
      {"OtherEnterFront",
       [](game::GameMgr& m, const json&) {
         m.OtherEnterFront();
         return std::string();
       }},
      {"GetLobblyRoomCountOver",
       [](game::GameMgr& m, const json&) {
         m.GetLobblyRoomCountOver();
         return std::string();
       }},
      {"GetTableInfo",
       [](game::GameMgr& m, const json& a) {
         platform::TableDescription description;
         // Same order as for the user record: read first, call after. The number in front is not
         // checked, so ["x", {}] reaches the manager as 0 with a default description.
         if (std::string error = Description(a, description); !error.empty()) return error;
         m.GetTableInfo(static_cast<int>(Number(a, 0)), description);
         return std::string();
       }},
      {"UpdateTableInfo",
       [](game::GameMgr& m, const json& a) {
         platform::TableSeats seats;
         if (std::string error = Seats(a, seats); !error.empty()) return error;
         m.UpdateTableInfo(static_cast<int>(Number(a, 0)), seats);
         return std::string();
       }},
      {"OtherLeave",
       [](game::GameMgr& m, const json&) {
         m.OtherLeave();
         return std::string();
       }},
      {"LostServer",
       [](game::GameMgr& m, const json&) {
         m.LostServer();
         return std::string();
       }},
      {"LostNatServer",
       [](game::GameMgr& m, const json&) {
         m.LostNatServer();
         return std::string();
       }},
      {"MsgArenaRoundOver",
       [](game::GameMgr& m, const json& a) {
         // The third argument is a flag, for which there is no positional helper. The tests must
         // stand in this order: the index is checked before the element is read, and the kind
         // before the element is turned into a bool, since that conversion throws for any other
         // kind. Left out, the flag is false.
         m.MsgArenaRoundOver(Text(a, 0), Text(a, 1), a.size() > 2 && a[2].is_boolean() && a[2]);
         return std::string();
       }},
      {"MsgMaintenance",
       [](game::GameMgr& m, const json&) {
         m.MsgMaintenance();
         return std::string();
       }},
      {"MsgRankChange",
       [](game::GameMgr& m, const json& a) {
         m.MsgRankChange(Text(a, 0), static_cast<int>(Number(a, 1)));
         return std::string();
       }},
      {"GetAreanaReward",
       [](game::GameMgr& m, const json& a) {
         m.GetAreanaReward(static_cast<int>(Number(a, 0)), Text(a, 1), Text(a, 2));
         return std::string();
       }},
  };
  return table;
}

}  // namespace

// Takes one of two routes: "desktop" sends an event to the pages, and any other name is looked up
// among the callbacks. On success one frame runs before the answer, so the script's next command
// meets a game that has had a frame to react. Every error returns before that frame.
json Driver::Service(const std::string& what, const std::string& arguments) {
  json args = json::array();
  if (!arguments.empty()) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value, which
    // the next line tests. With no text at all the parse is skipped and args stays an empty array,
    // so a callback without arguments can be named alone.
    args = json::parse(arguments, nullptr, false);
    if (args.is_discarded() || !args.is_array()) return Error("the arguments are a JSON array");
  }
  if (what == "desktop") {
    if (args.empty() || !args[0].is_string()) return Error("desktop takes [EVENT, P0, P1]");
    const platform::Value p0 = args.size() > 1 ? ValueOf(args[1]) : platform::Value{};
    const platform::Value p1 = args.size() > 2 ? ValueOf(args[2]) : platform::Value{};
    // An event that nothing handled is not an error: the answer is still ok, with "handled" false,
    // and the script decides what that means.
    const int handled = game_.host.ui.SendDesktopEvent(args[0].get<std::string>(), p0, p1);
    Frame();
    json out = Ok();
    out["handled"] = handled != 0;
    return out;
  }
  const auto found = Callbacks().find(what);
  if (found == Callbacks().end()) return Error("no callback " + what);
  // The callback itself runs inside this condition. A text it returns becomes the command's error,
  // and the frame below is skipped.
  if (std::string error = found->second(game_.game_mgr, args); !error.empty()) return Error(error);
  Frame();
  return Ok();
}

}  // namespace apps
