#pragma once
// The server: it takes the players' links on one port, reads each message on its one thread and
// hands it to the area that declared a handler for its kind. The areas (accounts, profiles and
// boards, the duel search, the arena) are objects of their own that register their handlers
// when they are made; they share the store and the sessions and nothing else.
//
// A session that sends a kind no handler takes, or a kind that needs a signed-in player before it
// signed in, is dropped: it is out of order, and nothing of it reaches an area. The link itself
// drops a side that floods, stops reading, breaks the protocol or falls silent. One session's
// fault never touches another's. Beyond what the link drops, the server drops a session that
// sends faster than its configured rate, however valid its messages, and one that has not signed
// in within its configured time.
//
// Every link is TLS, on the identity the server makes in its data folder at its first start. The
// links do their socket and TLS work on the server's link threads (link_home.h); a session is the
// server thread's handle on one of them.

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "protocol/link.h"
#include "protocol/message.h"
#include "protocol/tls.h"
#include "server/config.h"
#include "server/link_home.h"
#include "server/store.h"

namespace server {

using PlayerId = std::int64_t;

// One connected game.
class Session {
 public:
  // A session whose link lives on `home`; `closed` is told when this side drops the session, so
  // that its server forgets it.
  Session(SessionId id, LinkHome& home, std::function<void(SessionId)> closed);

  SessionId Id() const { return id_; }
  // The player this session signed in as; nothing before it has.
  std::optional<PlayerId> Player() const { return player_; }
  void SignIn(PlayerId player) { player_ = player; }
  // The game's protocol version and build, from its hello.
  int version = 0;
  std::string build;

  // False when the session is gone. The message goes out on the link's thread, in the order
  // sent; one that would not pass the protocol goes nowhere.
  bool Send(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
  bool Send(protocol::Message message);
  // Closes the link; the areas hear of it as of any session that leaves.
  void Drop(const std::string& reason);
  // Sends a last message and then closes, as Drop does; a refusal is told this way.
  void DropAfter(std::string_view kind, nlohmann::json fields, const std::string& reason);
  bool IsOpen() const { return fault_.empty(); }
  // Why the session closed; empty while it is open.
  const std::string& Fault() const { return fault_; }
  // The link closed by itself, for `fault`.
  void Lost(const std::string& fault);

  std::chrono::steady_clock::time_point Made() const { return made_; }

 private:
  SessionId id_;
  LinkHome& home_;
  std::function<void(SessionId)> closed_;
  std::string fault_;
  std::optional<PlayerId> player_;
  std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
};

class Server {
 public:
  enum class Access { anyone, signed_in };
  using Handler = std::function<void(Session&, const protocol::Message&)>;
  using LeaveHandler = std::function<void(Session&)>;

  Server(asio::io_context& io, ServerConfig config);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // The handler of a kind; a kind has one handler.
  void On(std::string_view kind, Access access, Handler handler);
  // Called for every session that closes, whatever closed it, before it is forgotten.
  void OnLeave(LeaveHandler handler);
  // Called for every session once it has signed in as a player.
  void OnSignedIn(LeaveHandler handler);

  // Listens on the config's address; the reason when it cannot.
  std::optional<std::string> Start();
  unsigned short Port() const;

  Store& Data() { return store_; }
  const ServerConfig& Config() const { return config_; }
  ServerConfig& MutableConfig() { return config_; }
  asio::io_context& Io() { return io_; }

  Session* Find(SessionId id);
  // The open session of a signed-in player; nothing when the player is away.
  Session* FindPlayer(PlayerId player);
  std::size_t SessionCount() const { return sessions_.size(); }
  template <typename F>
  void ForEachSession(F&& f) {
    for (auto& [id, session] : sessions_) {
      if (session->IsOpen()) f(*session);
    }
  }

  // Sessions that have signed in as a player: the accounts area keeps this up.
  void NoteSignedIn(Session& session);

  // Takes a link that was made elsewhere (the in-process server of the game, tests) as a session.
  Session& Adopt(std::unique_ptr<protocol::Link> link);
  // Hands one message to its handler as if the session had sent it: the reading of every session
  // goes through here.
  void Dispatch(Session& session, const protocol::Message& message);

 private:
  struct Route {
    Access access;
    Handler handler;
  };
  void Accept();
  // The home of the next link: the link threads in turn, or the server's own io_context.
  LinkHome& NextHome();
  Session& Open(LinkHome& home);
  void Arrived(SessionId id, std::vector<protocol::Message>& messages);
  void Left(SessionId id, const std::string& fault);
  // Drops, once a second, the sessions that have not signed in in time.
  void SweepLater();
  void Forget(SessionId id);

  asio::io_context& io_;
  ServerConfig config_;
  Store store_;
  std::map<std::string, Route, std::less<>> routes_;
  std::vector<LeaveHandler> leave_handlers_;
  std::vector<LeaveHandler> signed_in_handlers_;
  // The links' homes: the threads first, to be stopped before anything they report to goes.
  LinkHome own_home_;
  std::vector<std::unique_ptr<LinkThread>> link_threads_;
  std::size_t next_thread_ = 0;
  std::unique_ptr<asio::ip::tcp::acceptor> acceptor_;
  protocol::TlsContext tls_;
  asio::steady_timer sweep_;
  std::map<SessionId, std::unique_ptr<Session>> sessions_;
  // The newest session of each signed-in player; a session leaves it before it is forgotten.
  std::unordered_map<PlayerId, Session*> by_player_;
  SessionId next_id_ = 1;
  // What is posted to the server's own thread finds the server gone, and does nothing, once this
  // is.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace server
