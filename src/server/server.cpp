/*
 * Links are accepted here and their messages routed to the handlers registered by kind, with one
 * session object kept for each link until it is forgotten. A link's home reports a batch to
 * Arrived, which passes the messages one by one to Dispatch. A session can end from this side,
 * through Drop or DropAfter, or from the link's side, through Left; both ways meet in Forget,
 * which runs the leave handlers and erases the session. Handlers should be registered before their
 * kinds arrive, since an unknown kind drops its sender.
 */
#include "server/server.h"

#include <algorithm>
#include <asio/ip/address.hpp>
#include <asio/post.hpp>

namespace server {

Session::Session(SessionId id, LinkHome& home, std::function<void(SessionId)> closed)
    : id_(id), home_(home), closed_(std::move(closed)) {}

bool Session::Send(std::string_view kind, nlohmann::json fields) {
  return Send(protocol::Message{std::string(kind), std::move(fields)});
}

// True means only that the message was handed to the link's home, not that the other side received
// it.
bool Session::Send(protocol::Message message) {
  if (!IsOpen()) return false;
  home_.Send(id_, std::move(message));
  return true;
}

// Lost comes first, so the session already counts as closed when the home and the callback run; a
// second Drop returns at once and the callback runs once.
void Session::Drop(const std::string& reason) {
  if (!IsOpen()) return;
  Lost(reason);
  home_.Close(id_, reason);
  if (closed_) closed_(id_);
}

void Session::DropAfter(std::string_view kind, nlohmann::json fields, const std::string& reason) {
  if (!IsOpen()) return;
  Lost(reason);
  home_.Finish(id_, protocol::Message{std::string(kind), std::move(fields)}, reason);
  if (closed_) closed_(id_);
}

// The first reason stays. An empty one becomes "closed", because an empty fault_ is what marks a
// session as open.
void Session::Lost(const std::string& fault) {
  if (fault_.empty()) fault_ = fault.empty() ? "closed" : fault;
}

Server::Server(asio::io_context& io, ServerConfig config)
    : io_(io),
      config_(std::move(config)),
      store_(config_.data),
      own_home_(
          io_, io_, MessageRate{config_.messages_per_second, config_.message_burst},
          [this](SessionId id, std::vector<protocol::Message>& messages) { Arrived(id, messages); },
          [this](SessionId id, const std::string& fault) { Left(id, fault); }),
      sweep_(io) {}

Server::~Server() {
  // The threads stop first: nothing they carry reports to a server half gone.
  link_threads_.clear();
  sweep_.cancel();
}

// Registering a kind again replaces its earlier handler.
void Server::On(std::string_view kind, Access access, Handler handler) {
  routes_[std::string(kind)] = Route{access, std::move(handler)};
}

void Server::OnLeave(LeaveHandler handler) {
  leave_handlers_.push_back(std::move(handler));
}

void Server::OnSignedIn(LeaveHandler handler) {
  signed_in_handlers_.push_back(std::move(handler));
}

// Returns nothing on success. The steps that can be refused with a reason come before the link
// threads are made, so such a return leaves no thread running and no accept pending.
std::optional<std::string> Server::Start() {
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(config_.host, error);
  if (error) return "no address " + config_.host;
  std::string problem;
  tls_ = protocol::ServerTlsContext(config_.data, &problem);
  if (!tls_) return problem;
  try {
    acceptor_ = std::make_unique<asio::ip::tcp::acceptor>(
        io_, asio::ip::tcp::endpoint(address, config_.port));
  } catch (const std::exception& e) {
    return "cannot listen on " + config_.host + ":" + std::to_string(config_.port) + ": " +
           e.what();
  }
  const MessageRate rate{config_.messages_per_second, config_.message_burst};
  for (std::size_t i = 0; i < config_.link_threads; ++i) {
    link_threads_.push_back(std::make_unique<LinkThread>(
        io_, rate,
        [this](SessionId id, std::vector<protocol::Message>& messages) { Arrived(id, messages); },
        [this](SessionId id, const std::string& fault) { Left(id, fault); }));
  }
  Accept();
  SweepLater();
  return std::nullopt;
}

void Server::Accept() {
  acceptor_->async_accept([this, alive = std::weak_ptr<bool>(alive_)](
                              const asio::error_code& error, asio::ip::tcp::socket socket) {
    // The expiry test must stay first: once the server is gone, acceptor_ may not be touched.
    if (alive.expired() || !acceptor_->is_open()) return;
    if (!error) {
      LinkHome& home = NextHome();
      home.Carry(Open(home).Id(), std::move(socket), tls_, protocol::LinkTiming{});
    }
    // Waits for the next link after a failed accept too, so one error does not end the listening.
    Accept();
  });
}

LinkHome& Server::NextHome() {
  if (link_threads_.empty()) return own_home_;
  // The index moves before it is used: with three threads the links go to 1, 2, 0, 1 and so on.
  next_thread_ = (next_thread_ + 1) % link_threads_.size();
  return link_threads_[next_thread_]->Home();
}

Session& Server::Open(LinkHome& home) {
  const SessionId id = next_id_++;
  // Forgetting is posted, not done at once, because Drop can be called from the session's own
  // handler or from a loop over sessions_; erasing there would destroy an object still in use or
  // break the loop.
  auto session = std::make_unique<Session>(id, home, [this](SessionId gone) {
    asio::post(io_, [this, alive = std::weak_ptr<bool>(alive_), gone] {
      if (!alive.expired()) Forget(gone);
    });
  });
  Session& opened = *session;
  sessions_.emplace(id, std::move(session));
  return opened;
}

void Server::SweepLater() {
  sweep_.expires_after(std::chrono::seconds(1));
  sweep_.async_wait([this](const asio::error_code& error) {
    if (error) return;
    const auto now = std::chrono::steady_clock::now();
    // The test runs once a second, so a session can outlast its limit by about that long: with a
    // limit of 10 s, one aged 9.6 s at one sweep goes at the next, aged about 10.6 s.
    for (auto& [id, session] : sessions_) {
      if (session->IsOpen() && !session->Player() && now - session->Made() > config_.sign_in_within)
        session->Drop("no sign-in in time");
    }
    SweepLater();
  });
}

// Gives the port actually bound, which matters when the config asks for port 0 and the system
// picks one; 0 before the acceptor exists.
unsigned short Server::Port() const {
  return acceptor_ ? acceptor_->local_endpoint().port() : 0;
}

// A dropped session stays in the map until its posted Forget runs, so a closed one is answered as
// absent.
Session* Server::Find(SessionId id) {
  const auto found = sessions_.find(id);
  return found == sessions_.end() || !found->second->IsOpen() ? nullptr : found->second.get();
}

Session* Server::FindPlayer(PlayerId player) {
  const auto found = by_player_.find(player);
  return found == by_player_.end() || !found->second->IsOpen() ? nullptr : found->second;
}

// Call this after Session::SignIn; without a player it does nothing.
void Server::NoteSignedIn(Session& session) {
  if (!session.Player()) return;
  // A player signed in twice keeps the newer session; the older one is told nothing more.
  const auto [it, inserted] = by_player_.try_emplace(*session.Player(), &session);
  if (!inserted && it->second != &session) {
    Session* older = it->second;
    // The entry names the newer session from here on, so when the older one is forgotten, Forget
    // sees that the entry is not its own and leaves it.
    it->second = &session;
    older->Drop("signed in elsewhere");
  }
  for (const LeaveHandler& handler : signed_in_handlers_) handler(session);
}

// An adopted link is carried by the server's own home, even when link threads exist.
Session& Server::Adopt(std::unique_ptr<protocol::Link> link) {
  Session& adopted = Open(own_home_);
  own_home_.Carry(adopted.Id(), std::move(link));
  return adopted;
}

void Server::Dispatch(Session& session, const protocol::Message& message) {
  // Once a message gets its session dropped, the rest of the same batch ends here.
  if (!session.IsOpen()) return;
  const auto route = routes_.find(message.kind);
  if (route == routes_.end())
    return session.Drop("nothing takes a message of kind " + message.kind);
  if (route->second.access == Access::signed_in && !session.Player())
    return session.Drop(message.kind + " before signing in");
  // A handler that fails (a full disk, a database that is locked) fails this session alone.
  try {
    route->second.handler(session, message);
  } catch (const std::exception& e) {
    session.Drop(std::string("the server could not take a message of kind ") + message.kind + ": " +
                 e.what());
  }
}

void Server::Arrived(SessionId id, std::vector<protocol::Message>& messages) {
  const auto found = sessions_.find(id);
  if (found == sessions_.end()) return;
  // The iterator stays valid through the batch, since a drop inside Dispatch only posts the
  // erasure.
  for (const protocol::Message& message : messages) Dispatch(*found->second, message);
}

void Server::Left(SessionId id, const std::string& fault) {
  const auto found = sessions_.find(id);
  if (found == sessions_.end()) return;
  // Marks the session closed before the leave handlers run, so FindPlayer no longer returns it to
  // them. If it was dropped earlier, that reason is kept.
  found->second->Lost(fault);
  Forget(id);
}

// May be reached twice for one session, from Left and from a posted drop; the second call finds
// nothing, so the leave handlers run once.
void Server::Forget(SessionId id) {
  const auto found = sessions_.find(id);
  if (found == sessions_.end()) return;
  Session& session = *found->second;
  // The handlers need the session alive and its player known, so the erasure comes last.
  for (const LeaveHandler& leave : leave_handlers_) leave(session);
  if (session.Player()) {
    const auto mine = by_player_.find(*session.Player());
    if (mine != by_player_.end() && mine->second == &session) by_player_.erase(mine);
  }
  sessions_.erase(found);
}

}  // namespace server
