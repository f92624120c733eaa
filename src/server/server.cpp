#include "server/server.h"

#include <algorithm>
#include <asio/ip/address.hpp>
#include <asio/post.hpp>

namespace server {

Session::Session(SessionId id, std::unique_ptr<protocol::Link> link,
                 std::function<void(SessionId)> closed)
    : id_(id), link_(std::move(link)), closed_(std::move(closed)) {}

bool Session::Send(std::string_view kind, nlohmann::json fields) {
  return Send(protocol::Message{std::string(kind), std::move(fields)});
}

bool Session::Send(const protocol::Message& message) {
  return link_->Send(message);
}

void Session::Drop(const std::string& reason) {
  if (!link_->IsOpen()) return;
  link_->Close(reason);
  if (closed_) closed_(id_);
}

void Session::DropAfter(std::string_view kind, nlohmann::json fields, const std::string& reason) {
  if (!link_->IsOpen()) return;
  link_->Send(protocol::Message{std::string(kind), std::move(fields)});
  link_->Finish(reason);
  if (closed_) closed_(id_);
}

bool Session::IsOpen() const {
  return link_->IsOpen();
}

const std::string& Session::Fault() const {
  return link_->Fault();
}

bool Session::Spend(std::chrono::steady_clock::time_point now, double per_second, double burst) {
  if (allowance_ < 0) allowance_ = burst;
  const double seconds = std::chrono::duration<double>(now - counted_).count();
  counted_ = now;
  allowance_ = std::min(burst, allowance_ + seconds * per_second);
  if (allowance_ < 1) return false;
  allowance_ -= 1;
  return true;
}

Server::Server(asio::io_context& io, ServerConfig config)
    : io_(io), config_(std::move(config)), store_(config_.data), sweep_(io) {}

Server::~Server() {
  sweep_.cancel();
  if (listener_) listener_->SetWake(nullptr);
  for (auto& [id, session] : sessions_) session->Link().SetWake(nullptr);
}

void Server::On(std::string_view kind, Access access, Handler handler) {
  routes_[std::string(kind)] = Route{access, std::move(handler)};
}

void Server::OnLeave(LeaveHandler handler) {
  leave_handlers_.push_back(std::move(handler));
}

void Server::OnSignedIn(LeaveHandler handler) {
  signed_in_handlers_.push_back(std::move(handler));
}

std::optional<std::string> Server::Start() {
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(config_.host, error);
  if (error) return "no address " + config_.host;
  std::string problem;
  protocol::TlsContext tls = protocol::ServerTlsContext(config_.data, &problem);
  if (!tls) return problem;
  try {
    listener_ =
        std::make_unique<protocol::Listener>(io_, asio::ip::tcp::endpoint(address, config_.port),
                                             protocol::LinkTiming{}, std::move(tls));
  } catch (const std::exception& e) {
    return "cannot listen on " + config_.host + ":" + std::to_string(config_.port) + ": " +
           e.what();
  }
  listener_->SetWake([this] { Accept(); });
  SweepLater();
  return std::nullopt;
}

void Server::SweepLater() {
  sweep_.expires_after(std::chrono::seconds(1));
  sweep_.async_wait([this](const asio::error_code& error) {
    if (error) return;
    const auto now = std::chrono::steady_clock::now();
    for (auto& [id, session] : sessions_) {
      if (session->IsOpen() && !session->Player() && now - session->Made() > config_.sign_in_within)
        session->Drop("no sign-in in time");
    }
    SweepLater();
  });
}

unsigned short Server::Port() const {
  return listener_ ? listener_->Port() : 0;
}

Session* Server::Find(SessionId id) {
  const auto found = sessions_.find(id);
  return found == sessions_.end() || !found->second->IsOpen() ? nullptr : found->second.get();
}

Session* Server::FindPlayer(PlayerId player) {
  const auto found = by_player_.find(player);
  return found == by_player_.end() || !found->second->IsOpen() ? nullptr : found->second;
}

void Server::NoteSignedIn(Session& session) {
  if (!session.Player()) return;
  // A player signed in twice keeps the newer session; the older one is told nothing more.
  const auto [it, inserted] = by_player_.try_emplace(*session.Player(), &session);
  if (!inserted && it->second != &session) {
    Session* older = it->second;
    it->second = &session;
    older->Drop("signed in elsewhere");
  }
  for (const LeaveHandler& handler : signed_in_handlers_) handler(session);
}

Session& Server::Adopt(std::unique_ptr<protocol::Link> link) {
  const SessionId id = next_id_++;
  auto session = std::make_unique<Session>(id, std::move(link), [this](SessionId gone) {
    asio::post(io_, [this, gone] { Forget(gone); });
  });
  Session& adopted = *session;
  sessions_.emplace(id, std::move(session));
  // The wake goes with the session: Forget takes it away before the session is.
  adopted.Link().SetWake([this, &adopted] { Drain(adopted); });
  // Messages may already wait, sent before the link was adopted.
  asio::post(io_, [this, id] {
    if (const auto found = sessions_.find(id); found != sessions_.end()) Drain(*found->second);
  });
  return adopted;
}

void Server::Accept() {
  while (std::unique_ptr<protocol::Link> link = listener_->Take()) Adopt(std::move(link));
}

void Server::Dispatch(Session& session, const protocol::Message& message) {
  if (!session.IsOpen()) return;
  if (!session.Spend(std::chrono::steady_clock::now(), config_.messages_per_second,
                     config_.message_burst))
    return session.Drop("too many messages for too long");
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

void Server::Drain(Session& session) {
  while (session.IsOpen()) {
    std::optional<protocol::Message> message = session.Link().Take();
    if (!message) break;
    Dispatch(session, *message);
  }
  // A closed session is forgotten after the work in hand, never inside a handler's call.
  if (!session.IsOpen()) asio::post(io_, [this, id = session.Id()] { Forget(id); });
}

void Server::Forget(SessionId id) {
  const auto found = sessions_.find(id);
  if (found == sessions_.end()) return;
  Session& session = *found->second;
  for (const LeaveHandler& leave : leave_handlers_) leave(session);
  if (session.Player()) {
    const auto mine = by_player_.find(*session.Player());
    if (mine != by_player_.end() && mine->second == &session) by_player_.erase(mine);
  }
  session.Link().SetWake(nullptr);
  sessions_.erase(found);
}

}  // namespace server
