#pragma once
// Rooms on the local network, found by UDP broadcast. A room's host announces it every
// kAnnouncePeriod, to the network's broadcast address and to loopback's, so that two games on one
// machine find each other too. A browser listens on the same port, which any number of games
// share, and keeps each room it heard within kForgetAfter, one room an address and port.

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

inline constexpr unsigned short kLanPort = 47080;
inline constexpr double kAnnouncePeriod = 1.0;  // seconds
inline constexpr double kForgetAfter = 3.5;     // seconds: three announcements missed

struct LanRoom {
  std::string title;
  int level = 1;        // the city
  int playercount = 0;  // players in the room
  int playertotal = 0;  // seats
  std::string address;  // where the host's match port is, as the browser heard it
  unsigned short port = 0;
};

// Announces one room while it lives.
class LanAnnouncer {
 public:
  LanAnnouncer(asio::io_context& io, unsigned short discovery_port = kLanPort);
  ~LanAnnouncer();
  // The room as it now stands; `port` is the host's match port.
  void SetRoom(const LanRoom& room) { room_ = room; }
  // Announces the room when a period has passed since the last time; `now` in seconds.
  void Update(double now);

 private:
  struct State;
  std::shared_ptr<State> state_;
  LanRoom room_;
  double last_ = -1e9;
};

// Hears the rooms announced on the local network.
class LanBrowser {
 public:
  LanBrowser(asio::io_context& io, unsigned short discovery_port = kLanPort);
  ~LanBrowser();
  // Forgets rooms unheard for kForgetAfter; `now` in seconds, on the clock given to Update.
  void Update(double now);
  // The rooms heard, in the order first heard.
  const std::vector<LanRoom>& Rooms() const;
  // False when the port could not be shared: no room will be heard.
  bool Listening() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine::net
