/*
 * Puts one room into a framed protocol message, sends it as a UDP datagram, and turns such
 * datagrams back into a list of rooms. The announcer encodes its room afresh whenever an Update is
 * due. The browser keeps one receive pending; its handler runs inside the io_context and changes
 * the heard entries, and the browser's Update then drops stale ones and rebuilds the list that
 * Rooms returns. The io_context must therefore run as well as Update, and on the same thread,
 * since nothing here is locked.
 */
#include "engine/net/lan_rooms.h"

#include <algorithm>
#include <array>
#include <random>

#include "protocol/frame.h"
#include "protocol/message.h"

namespace engine::net {
namespace {

using asio::ip::udp;

const std::array kBroadcasts{asio::ip::address_v4::broadcast(),
                             asio::ip::make_address_v4("127.255.255.255")};

// The room's address is not sent: the receiver takes it from the datagram's sender.
protocol::Message RoomMessage(const LanRoom& room, int host) {
  return {"room",
          {{"host", host},
           {"title", room.title},
           {"level", room.level},
           {"playercount", room.playercount},
           {"playertotal", room.playertotal},
           {"port", room.port}}};
}

struct HeardRoom {
  int host;
  LanRoom room;
};

// The room a datagram holds: exactly one whole frame with a room message in it.
std::optional<HeardRoom> RoomOf(std::string_view datagram, const udp::endpoint& from) {
  // A new reader for each datagram, so a cut one leaves no bytes behind to be joined to the next.
  protocol::FrameReader reader;
  reader.Feed(datagram);
  const std::optional<std::string> body = reader.Next();
  if (!body || reader.Held() != 0) return std::nullopt;
  const std::optional<protocol::Message> message = protocol::Decode(*body);
  if (!message || message->kind != "room") return std::nullopt;
  const nlohmann::json& f = message->fields;
  // The address is the sender's, but the port comes from the message, because the announcing
  // socket's own port is not the match port.
  LanRoom room{f["title"].get<std::string>(), f["level"].get<int>(),
               f["playercount"].get<int>(),   f["playertotal"].get<int>(),
               from.address().to_string(),    f["port"].get<unsigned short>()};
  return HeardRoom{f["host"].get<int>(), std::move(room)};
}

}  // namespace

struct LanAnnouncer::State {
  State(asio::io_context& io, unsigned short discovery_port)
      : socket(io), port(discovery_port), host(DrawHost()) {
    asio::error_code error;
    socket.open(udp::v4(), error);
    if (!error) socket.set_option(asio::socket_base::broadcast(true), error);
  }
  // Drawn once per announcer. The copies of a room that arrive by both broadcasts carry the same
  // number, which is how the browser knows them for one room.
  static int DrawHost() {
    std::random_device source;
    return std::uniform_int_distribution<int>(1, 2147483647)(source);
  }

  udp::socket socket;
  unsigned short port;
  int host;
};

LanAnnouncer::LanAnnouncer(asio::io_context& io, unsigned short discovery_port)
    : state_(std::make_shared<State>(io, discovery_port)) {}

LanAnnouncer::~LanAnnouncer() {
  asio::error_code ignored;
  state_->socket.close(ignored);
}

void LanAnnouncer::Update(double now) {
  // The first Update announces at once, because last_ starts far in the past. With Updates at
  // 10.0, 10.4 and 11.0 the room goes out at 10.0 and 11.0. A socket that failed to open makes
  // this do nothing.
  if (now - last_ < kAnnouncePeriod || !state_->socket.is_open()) return;
  last_ = now;
  const std::optional<std::string> body = protocol::Encode(RoomMessage(room_, state_->host));
  if (!body) return;
  const std::optional<std::string> frame = protocol::EncodeFrame(*body);
  if (!frame) return;
  // A network without a broadcast route still reaches loopback: each send stands alone.
  for (const asio::ip::address_v4& to : kBroadcasts) {
    asio::error_code ignored;
    state_->socket.send_to(asio::buffer(*frame), udp::endpoint(to, state_->port), 0, ignored);
  }
}

struct LanBrowser::State : std::enable_shared_from_this<LanBrowser::State> {
  struct Heard {
    int host = 0;
    LanRoom room;
    double at = 0;
  };

  State(asio::io_context& io, unsigned short discovery_port) : socket(io) {
    asio::error_code error;
    socket.open(udp::v4(), error);
    // Must be set before the bind, or a second game on the same machine could not take the port.
    if (!error) socket.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) socket.bind(udp::endpoint(asio::ip::address_v4::any(), discovery_port), error);
    listening = !error;
  }

  void Receive() {
    socket.async_receive_from(
        asio::buffer(datagram), from,
        [self = shared_from_this()](const asio::error_code& error, std::size_t n) {
          // Closing the socket ends the chain here. After another error the browser goes on
          // listening.
          if (error == asio::error::operation_aborted) return;
          if (!error) self->Arrived(std::string_view(self->datagram.data(), n));
          self->Receive();
        });
  }

  void Arrived(std::string_view bytes) {
    std::optional<HeardRoom> got = RoomOf(bytes, from);
    if (!got) return;
    const auto it = std::find_if(heard.begin(), heard.end(),
                                 [&](const Heard& h) { return h.host == got->host; });
    if (it == heard.end()) {
      heard.push_back({got->host, std::move(got->room), now});
    } else {
      // Heard over loopback and over the network: the network's address reaches it from anywhere.
      const bool keep_address = from.address().is_loopback() && !it->room.address.empty();
      // Copied before the whole room is overwritten below.
      const std::string address = it->room.address;
      it->room = std::move(got->room);
      if (keep_address) it->room.address = address;
      // The time is that of the last Update, not of the datagram itself.
      it->at = now;
    }
    changed = true;
  }

  udp::socket socket;
  udp::endpoint from;
  std::array<char, protocol::kHeaderSize + 512> datagram{};  // a room fits many times over
  std::vector<Heard> heard;
  std::vector<LanRoom> rooms;
  double now = 0;
  bool changed = false;
  bool listening = false;
};

LanBrowser::LanBrowser(asio::io_context& io, unsigned short discovery_port)
    : state_(std::make_shared<State>(io, discovery_port)) {
  // Started here and not in State's constructor, since shared_from_this needs a shared_ptr that
  // already owns the state.
  if (state_->listening) state_->Receive();
}

LanBrowser::~LanBrowser() {
  asio::error_code ignored;
  state_->socket.close(ignored);
}

void LanBrowser::Update(double now) {
  State& s = *state_;
  s.now = now;
  // A room last heard at 10.0 is still kept at 13.5 and goes at 13.6.
  const auto gone = [&](const State::Heard& h) { return now - h.at > kForgetAfter; };
  if (std::any_of(s.heard.begin(), s.heard.end(), gone)) {
    std::erase_if(s.heard, gone);
    s.changed = true;
  }
  if (!s.changed) return;
  // The list changes only here, so positions in Rooms hold from one Update to the next.
  s.rooms.clear();
  for (const State::Heard& h : s.heard) s.rooms.push_back(h.room);
  s.changed = false;
}

const std::vector<LanRoom>& LanBrowser::Rooms() const {
  return state_->rooms;
}

bool LanBrowser::Listening() const {
  return state_->listening;
}

}  // namespace engine::net
