#pragma once
// A TCP proxy on loopback that makes a link bad on purpose: every piece of data waits a delay
// before it goes on, the proxy can stall (hold everything back for a while) and cut (close every
// connection through it at once, as a network that drops out). It runs on a thread of its own, so
// that the two sides of a test and the proxy do not wait on each other.

#include <asio/io_context.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace testing_support {

class NetProxy {
 public:
  // Listens on a free loopback port and hands every connection on to `to` ("HOST:PORT").
  explicit NetProxy(const std::string& to, std::chrono::milliseconds delay = {});
  ~NetProxy();
  NetProxy(const NetProxy&) = delete;
  NetProxy& operator=(const NetProxy&) = delete;

  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  unsigned short Port() const { return port_; }

  // Each of these takes effect on the proxy's thread at once.
  void SetDelay(std::chrono::milliseconds delay);
  // Nothing goes on for that long; what arrives meanwhile waits, in order.
  void Stall(std::chrono::milliseconds how_long);
  // Every connection through the proxy closes now; new ones are still taken.
  void Cut();
  // While refusing, new connections are closed as they come.
  void Refuse(bool refusing);
  // Connections taken so far.
  int Connections() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  unsigned short port_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
