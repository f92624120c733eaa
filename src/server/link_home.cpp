/*
 * Carries work between the server's thread and the thread its links run on. Orders to the links
 * gather in one list and reports from them in another, each with its own mutex and a flag that
 * says a turn to empty it is already posted. A new link comes in through Carry, is put in the
 * table by Take, and wakes Pump when it has something to give. Apart from the destructor, links_
 * is touched only on the home's thread, so it has no lock.
 */
#include "server/link_home.h"

#include <unistd.h>

#include <algorithm>
#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <utility>

namespace server {

namespace {

// A descriptor on its way between two io_contexts, closed if it never arrives.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  // A posted handler that is destroyed without having run still closes its descriptor here.
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

LinkHome::LinkHome(asio::io_context& io, asio::io_context& server_io, MessageRate rate,
                   Arrived arrived, Left left)
    : io_(io),
      server_io_(server_io),
      rate_(rate),
      arrived_(std::move(arrived)),
      left_(std::move(left)) {}

LinkHome::~LinkHome() {
  // Each wake holds a pointer to this home, so it is taken off before the home goes.
  for (auto& [id, carried] : links_) carried.link->SetWake(nullptr);
}

void LinkHome::Carry(SessionId id, asio::ip::tcp::socket socket, protocol::TlsContext tls,
                     protocol::LinkTiming timing) {
  // The socket leaves the io_context that accepted it as a bare descriptor, and the link is made
  // on the home's thread, where all its work is done.
  asio::error_code error;
  // The protocol is read before the release, because afterwards the socket has no descriptor to
  // ask.
  const asio::ip::tcp protocol = socket.local_endpoint(error).protocol();
  if (error) return Tell({id, {}, "the connection was gone at once"});
  Descriptor handle{socket.release(error)};
  if (error) return Tell({id, {}, "the connection could not move: " + error.message()});
  asio::post(io_, [this, id, protocol, handle = std::move(handle), tls = std::move(tls),
                   timing]() mutable {
    asio::error_code made;
    asio::ip::tcp::socket here(io_);
    here.assign(protocol, handle.fd, made);
    if (made) return Tell({id, {}, "the connection could not move: " + made.message()});
    // The new socket owns the descriptor now; without this line the handle would close it a second
    // time.
    handle.fd = -1;
    Take(id, tls ? std::make_unique<protocol::Link>(std::move(here), std::move(tls), timing)
                 : std::make_unique<protocol::Link>(std::move(here), timing));
  });
}

void LinkHome::Carry(SessionId id, std::unique_ptr<protocol::Link> link) {
  asio::post(io_, [this, id, link = std::move(link)]() mutable { Take(id, std::move(link)); });
}

void LinkHome::Send(SessionId id, protocol::Message message) {
  Ask({Order::What::send, id, std::move(message), {}});
}

void LinkHome::Close(SessionId id, std::string reason) {
  Ask({Order::What::close, id, {}, std::move(reason)});
}

void LinkHome::Finish(SessionId id, protocol::Message last, std::string reason) {
  Ask({Order::What::finish, id, std::move(last), std::move(reason)});
}

void LinkHome::Ask(Order order) {
  std::lock_guard lock(orders_mutex_);
  orders_.push_back(std::move(order));
  // The turn already posted will take this order too, as it swaps the list out under the same
  // mutex.
  if (orders_posted_) return;
  orders_posted_ = true;
  asio::post(io_, [this] { Obey(); });
}

void LinkHome::Obey() {
  std::vector<Order> orders;
  {
    std::lock_guard lock(orders_mutex_);
    // The list is emptied and the flag cleared under one lock, so an order added later posts a new
    // turn. The links then work without the lock held.
    orders.swap(orders_);
    orders_posted_ = false;
  }
  for (Order& order : orders) {
    const auto found = links_.find(order.id);
    // The link may have closed while the order was on its way; the order is then dropped.
    if (found == links_.end()) continue;
    protocol::Link& link = *found->second.link;
    switch (order.what) {
      case Order::What::send:
        link.Send(order.message);
        break;
      case Order::What::close:
        link.Close(order.reason);
        links_.erase(found);
        break;
      case Order::What::finish:
        link.Send(order.message);
        // A finishing link lives on in its last write and closes by itself.
        link.Finish(order.reason);
        links_.erase(found);
        break;
    }
  }
}

void LinkHome::Tell(Report report) {
  std::lock_guard lock(reports_mutex_);
  reports_.push_back(std::move(report));
  if (reports_posted_) return;
  reports_posted_ = true;
  asio::post(server_io_, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) Deliver();
  });
}

void LinkHome::Deliver() {
  std::vector<Report> reports;
  {
    std::lock_guard lock(reports_mutex_);
    reports.swap(reports_);
    reports_posted_ = false;
  }
  for (Report& report : reports) {
    // Messages go before the fault, so the server handles what a link sent before it hears that
    // the link has left.
    if (!report.messages.empty()) arrived_(report.id, report.messages);
    if (!report.fault.empty()) left_(report.id, report.fault);
  }
}

void LinkHome::Take(SessionId id, std::unique_ptr<protocol::Link> link) {
  link->SetWake([this, id] { Pump(id); });
  links_.emplace(id, Carried{std::move(link)});
  // Messages may wait already, sent before the link came here.
  Pump(id);
}

void LinkHome::Pump(SessionId id) {
  const auto found = links_.find(id);
  if (found == links_.end()) return;
  Carried& carried = found->second;
  std::vector<protocol::Message> batch;
  // One time serves the whole batch: its first message collects the refill, and the others find no
  // time passed.
  const auto now = std::chrono::steady_clock::now();
  while (std::optional<protocol::Message> message = carried.link->Take()) {
    if (!Spend(carried, now)) {
      // The messages taken before the limit was reached are still reported, together with the
      // fault.
      carried.link->Close("too many messages for too long");
      break;
    }
    batch.push_back(std::move(*message));
  }
  std::string fault = carried.link->IsOpen() ? std::string() : carried.link->Fault();
  if (batch.empty() && fault.empty()) return;
  const bool left = !fault.empty();
  Tell({id, std::move(batch), std::move(fault)});
  // The link goes after the work in hand: this runs inside its own wake.
  if (left) asio::post(io_, [this, id] { links_.erase(id); });
}

// A bucket of messages, refilled by the time passed and never above the burst. At 200 a second
// with a burst of 400, a first batch may hold 400 messages and the 401st is refused; a tenth of a
// second after the bucket is empty, 20 more may pass.
bool LinkHome::Spend(Carried& carried, std::chrono::steady_clock::time_point now) const {
  if (carried.allowance < 0) carried.allowance = rate_.burst;
  const double seconds = std::chrono::duration<double>(now - carried.counted).count();
  carried.counted = now;
  carried.allowance = std::min(rate_.burst, carried.allowance + seconds * rate_.per_second);
  if (carried.allowance < 1) return false;
  carried.allowance -= 1;
  return true;
}

LinkThread::LinkThread(asio::io_context& server_io, MessageRate rate, LinkHome::Arrived arrived,
                       LinkHome::Left left)
    : home_(std::make_unique<LinkHome>(io_, server_io, rate, std::move(arrived), std::move(left))) {
  thread_ = std::thread([this] {
    // Without the guard, run() would return as soon as the home had no work, and links carried
    // later would never be served.
    auto work = asio::make_work_guard(io_);
    io_.run();
  });
}

LinkThread::~LinkThread() {
  // The thread is joined before the home is destroyed, so no handler is still using the links. The
  // home goes while io_ exists, since its links' sockets belong to it.
  io_.stop();
  thread_.join();
  home_.reset();
}

}  // namespace server
