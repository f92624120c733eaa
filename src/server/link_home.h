#pragma once
// Where the server's links live. A link does its socket and TLS work on one home from its start
// to its end, and only that home's thread ever touches it; the server's handlers stay on the
// server's one thread and reach a link through its home by posting to it. What a link takes in
// goes back to the server's thread in batches, already decoded and checked.
//
// A server keeps its links on a few homes with threads of their own, so that the bytes of many
// players (the kernel's work, TLS, the frames and the JSON) are spread over several cores, while
// the server's state has one thread and no locks. A link made elsewhere (the tests') lives at
// home on the server's own io_context.

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "protocol/link.h"
#include "protocol/message.h"
#include "protocol/tls.h"

namespace server {

using SessionId = std::uint64_t;

// A session's allowance of messages: this many a second on average, and this many at once after
// a quiet spell.
struct MessageRate {
  double per_second = 200;
  double burst = 400;
};

class LinkHome {
 public:
  // Told on the server's thread: the messages that arrived on a session's link, in order; and
  // that a link has closed, with its reason, after the last of its messages.
  using Arrived = std::function<void(SessionId, std::vector<protocol::Message>&)>;
  using Left = std::function<void(SessionId, const std::string& fault)>;

  // A home whose links work on `io`, reporting to the server's `server_io`.
  LinkHome(asio::io_context& io, asio::io_context& server_io, MessageRate rate, Arrived arrived,
           Left left);
  ~LinkHome();
  LinkHome(const LinkHome&) = delete;
  LinkHome& operator=(const LinkHome&) = delete;

  asio::io_context& Io() { return io_; }

  // From the server's thread. A link on an accepted socket, which moves to this home's
  // io_context, speaking TLS on `tls`; or a link made already on this home's io_context.
  void Carry(SessionId id, asio::ip::tcp::socket socket, protocol::TlsContext tls,
             protocol::LinkTiming timing);
  void Carry(SessionId id, std::unique_ptr<protocol::Link> link);
  void Send(SessionId id, protocol::Message message);
  void Close(SessionId id, std::string reason);
  // Sends a last message, then closes once it is written.
  void Finish(SessionId id, protocol::Message last, std::string reason);

 private:
  // What the server's thread asks of a link, and what a link tells it. Each way they wait in one
  // list, which is handed over whole: under load a thread takes many at each turn, not one.
  struct Order {
    enum class What { send, close, finish } what;
    SessionId id;
    protocol::Message message;
    std::string reason;
  };
  struct Report {
    SessionId id;
    std::vector<protocol::Message> messages;
    std::string fault;  // the link closed after these messages
  };
  struct Carried {
    std::unique_ptr<protocol::Link> link;
    double allowance = -1;  // messages; below zero until the first one fills it to the burst
    std::chrono::steady_clock::time_point counted = std::chrono::steady_clock::now();
  };
  void Ask(Order order);
  void Tell(Report report);
  // On the server's thread: what the links told.
  void Deliver();
  // On the home's thread.
  void Obey();
  void Take(SessionId id, std::unique_ptr<protocol::Link> link);
  void Pump(SessionId id);
  bool Spend(Carried& carried, std::chrono::steady_clock::time_point now) const;

  asio::io_context& io_;
  asio::io_context& server_io_;
  MessageRate rate_;
  Arrived arrived_;
  Left left_;
  std::unordered_map<SessionId, Carried> links_;
  std::mutex orders_mutex_;
  std::vector<Order> orders_;
  bool orders_posted_ = false;  // a turn that takes them is on its way
  std::mutex reports_mutex_;
  std::vector<Report> reports_;
  bool reports_posted_ = false;
  // What is posted to the server's thread finds the home gone, and does nothing, once this is.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A home on a thread of its own; it stops, and lets its links go, when it is destroyed.
class LinkThread {
 public:
  LinkThread(asio::io_context& server_io, MessageRate rate, LinkHome::Arrived arrived,
             LinkHome::Left left);
  ~LinkThread();
  LinkThread(const LinkThread&) = delete;
  LinkThread& operator=(const LinkThread&) = delete;

  LinkHome& Home() { return *home_; }

 private:
  asio::io_context io_;
  std::unique_ptr<LinkHome> home_;
  std::thread thread_;
};

}  // namespace server
