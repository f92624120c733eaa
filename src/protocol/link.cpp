#include "protocol/link.h"

#include <openssl/ssl.h>

#include <array>
#include <asio/connect.hpp>
#include <asio/ssl/error.hpp>
#include <asio/ssl/stream.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <deque>

#include "protocol/frame.h"

namespace protocol {

const protocol::Message kPing{"ping", nlohmann::json::object()};
// How long a finishing link waits for its last messages to be written.
constexpr std::chrono::seconds kFinishWithin{3};
// Bytes of a write buffer kept for the next write; a larger one, after a burst such as a whole
// board, is given back so that thousands of idle links hold little.
constexpr std::size_t kKeptBuffer = 64 * 1024;

using TlsStream = asio::ssl::stream<asio::ip::tcp::socket>;

struct Link::State : std::enable_shared_from_this<Link::State> {
  State(asio::ip::tcp::socket s, Timing t, TlsContext c = nullptr)
      : plain(std::move(s)),
        timing(t),
        ping(plain.get_executor()),
        silence(plain.get_executor()),
        context(std::move(c)) {
    if (context) tls = std::make_unique<TlsStream>(std::move(plain), *context);
  }

  asio::ip::tcp::socket& Socket() { return tls ? tls->next_layer() : plain; }
  // Calls `f` with the stream that carries the frames: TLS over the socket, or the socket.
  template <typename F>
  void WithStream(F&& f) {
    if (tls) {
      f(*tls);
    } else {
      f(plain);
    }
  }

  // The owner is woken when the link closes by itself, never when the owner closes it.
  void Close(const std::string& reason, bool wake_owner = true) {
    if (!fault.empty()) return;
    fault = reason.empty() ? "closed" : reason;
    asio::error_code ignored;
    Socket().close(ignored);
    ping.cancel();
    silence.cancel();
    outbox.clear();
    queued = 0;
    if (wake_owner) Wake();
  }

  void Wake() {
    if (wake) wake();
  }

  // Takes nothing more in, writes what is queued, then closes.
  void Finish(const std::string& reason) {
    if (!fault.empty() || !finishing.empty()) return;
    finishing = reason.empty() ? "closed" : reason;
    inbox.clear();
    ping.cancel();
    if (outbox.empty() && !writing) return Close(finishing, false);
    // The silence watch gives way to the finishing one.
    silence.expires_after(kFinishWithin);
    silence.async_wait([self = shared_from_this()](const asio::error_code& error) {
      if (!error) self->Close(self->finishing, false);
    });
  }

  // Sends a ping whenever the link has sent nothing for a period.
  void PingLater() {
    ping.expires_after(timing.ping_every);
    ping.async_wait([self = shared_from_this()](const asio::error_code& error) {
      if (error || !self->fault.empty() || !self->finishing.empty()) return;
      if (self->outbox.empty()) self->Queue(kPing);
      self->PingLater();
    });
  }

  // Closes the link when nothing has been heard for the silent period; each arrival starts it
  // again. An arrival only notes its time: the one timer in flight looks at that when it runs
  // out, and waits on for what is left of the period, so that a busy link arms no timer per read.
  void WatchSilence() {
    heard = std::chrono::steady_clock::now();
    if (watching) return;
    watching = true;
    WaitForSilence(heard + timing.silent_after);
  }

  void WaitForSilence(std::chrono::steady_clock::time_point until) {
    silence.expires_at(until);
    silence.async_wait([self = shared_from_this()](const asio::error_code& error) {
      self->watching = false;
      if (error || !self->fault.empty() || !self->finishing.empty()) return;
      const auto due = self->heard + self->timing.silent_after;
      if (std::chrono::steady_clock::now() >= due) return self->Close("the other side fell silent");
      self->watching = true;
      self->WaitForSilence(due);
    });
  }

  bool Queue(const protocol::Message& message) {
    const std::optional<std::string> body = protocol::Encode(message);
    if (!body) return false;
    std::optional<std::string> frame = protocol::EncodeFrame(*body);
    if (!frame) return false;
    if (queued + frame->size() > kMaxQueued) {
      Close("the other side reads nothing");
      return false;
    }
    queued += frame->size();
    outbox += *frame;
    Write();
    return true;
  }

  void Read() {
    WithStream([this](auto& stream) {
      stream.async_read_some(asio::buffer(chunk), [self = shared_from_this()](
                                                      const asio::error_code& error,
                                                      std::size_t n) { self->Arrived(error, n); });
    });
  }

  void Arrived(const asio::error_code& error, std::size_t n) {
    if (!fault.empty() || !finishing.empty()) return;
    if (error) {
      const bool left = error == asio::error::eof || error == asio::ssl::error::stream_truncated;
      return Close(left ? "the other side left" : error.message());
    }
    reader.Feed(std::string_view(chunk.data(), n));
    WatchSilence();
    while (auto body = reader.Next()) {
      std::string problem;
      auto message = protocol::Decode(*body, &problem);
      if (!message) return Close("a message was refused: " + problem);
      if (message->kind == kPing.kind) continue;
      if (inbox.size() >= kMaxWaiting) return Close("too many messages at once");
      inbox.push_back(std::move(*message));
    }
    if (reader.Fault() != protocol::FrameFault::none) return Close("a frame was refused");
    if (!inbox.empty()) Wake();
    Read();
  }

  void Write() {
    if (writing || outbox.empty() || !connected || !fault.empty()) return;
    writing = true;
    // All that waits goes in one write, and over TLS in as few records as it fills; the two
    // buffers trade places so that neither is made again for the next write.
    sending.swap(outbox);
    outbox.clear();
    WithStream([this](auto& stream) {
      asio::async_write(stream, asio::buffer(sending),
                        [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                          self->Written(error);
                        });
    });
  }

  void Written(const asio::error_code& error) {
    writing = false;
    if (!fault.empty()) return;
    if (error) return Close(error.message());
    queued -= sending.size();
    sending.clear();
    if (sending.capacity() > kKeptBuffer) sending.shrink_to_fit();
    if (!finishing.empty() && outbox.empty()) return Close(finishing, false);
    Write();
  }

  // The TCP connection stands: over TLS the handshake comes first, and the caller's pin is checked
  // before anything is sent.
  void Reached(asio::ssl::stream_base::handshake_type side, std::string pin) {
    // Messages are small and each is wanted at once: none waits to be sent with the next.
    asio::error_code ignored;
    Socket().set_option(asio::ip::tcp::no_delay(true), ignored);
    if (!tls) return Connected();
    tls->async_handshake(side, [self = shared_from_this(), side,
                                pin = std::move(pin)](const asio::error_code& error) {
      if (!self->fault.empty()) return;
      if (error) return self->Close("no TLS handshake: " + error.message());
      if (side == asio::ssl::stream_base::client) {
        X509* certificate = SSL_get1_peer_certificate(self->tls->native_handle());
        self->peer_certificate = CertificateFingerprint(certificate);
        X509_free(certificate);
        if (self->peer_certificate.empty()) return self->Close("the server shows no certificate");
        if (!pin.empty() && self->peer_certificate != pin) return self->Close(kNotPinned);
      }
      self->Connected();
    });
  }

  void Connected() {
    asio::error_code ignored;
    Socket().set_option(asio::ip::tcp::no_delay(true), ignored);
    connected = true;
    Read();
    Write();
    PingLater();
    WatchSilence();
  }

  asio::ip::tcp::socket plain;  // moved into the TLS stream when there is one
  Timing timing;
  asio::steady_timer ping;
  asio::steady_timer silence;
  TlsContext context;  // outlives the stream that uses it
  std::unique_ptr<TlsStream> tls;
  std::string peer_certificate;
  std::array<char, 16 * 1024> chunk{};
  protocol::FrameReader reader;
  std::deque<protocol::Message> inbox;
  std::string outbox;   // whole frames, waiting for the write in hand
  std::string sending;  // the frames of the write in hand
  std::size_t queued = 0;
  bool connected = false;
  bool writing = false;
  std::string fault;
  std::string finishing;  // the reason of a link that closes once its queue is written
  std::chrono::steady_clock::time_point heard;  // the last arrival, or the link's making
  bool watching = false;                        // a silence timer is in flight
  std::function<void()> wake;
};

Link::Link(asio::ip::tcp::socket socket, Timing timing)
    : state_(std::make_shared<State>(std::move(socket), timing)) {
  state_->Connected();
}

Link::Link(asio::ip::tcp::socket socket, TlsContext tls, Timing timing)
    : state_(std::make_shared<State>(std::move(socket), timing, std::move(tls))) {
  state_->WatchSilence();
  state_->Reached(asio::ssl::stream_base::server, {});
}

Link::Link(asio::io_context& io, const asio::ip::tcp::endpoint& to, Timing timing)
    : Link(io, to, TlsClient{}, timing) {}

Link::Link(asio::io_context& io, const asio::ip::tcp::endpoint& to, TlsClient tls, Timing timing)
    : state_(std::make_shared<State>(asio::ip::tcp::socket(io), timing, std::move(tls.context))) {
  state_->WatchSilence();
  state_->Socket().async_connect(
      to, [self = state_, pin = std::move(tls.pinned)](const asio::error_code& error) mutable {
        if (!self->fault.empty()) return;
        if (error) return self->Close("no connection: " + error.message());
        self->Reached(asio::ssl::stream_base::client, std::move(pin));
      });
}

Link::~Link() {
  state_->wake = nullptr;
  // A finishing link lives on in its last write, and closes by itself.
  if (state_->finishing.empty()) state_->Close("closed", false);
}

bool Link::Send(const protocol::Message& message) {
  return IsOpen() && message.kind != kPing.kind && state_->Queue(message);
}

std::optional<protocol::Message> Link::Take() {
  if (state_->inbox.empty()) return std::nullopt;
  protocol::Message message = std::move(state_->inbox.front());
  state_->inbox.pop_front();
  return message;
}

bool Link::IsOpen() const {
  return state_->fault.empty() && state_->finishing.empty();
}

const std::string& Link::Fault() const {
  return state_->fault.empty() ? state_->finishing : state_->fault;
}

void Link::Close(const std::string& reason) {
  state_->Close(reason, false);
}

void Link::Finish(const std::string& reason) {
  state_->Finish(reason);
}

void Link::SetWake(std::function<void()> wake) {
  state_->wake = std::move(wake);
}

const std::string& Link::PeerCertificate() const {
  return state_->peer_certificate;
}

struct Listener::State : std::enable_shared_from_this<Listener::State> {
  State(asio::io_context& io, const asio::ip::tcp::endpoint& at, Link::Timing t, TlsContext c)
      : acceptor(io, at), timing(t), tls(std::move(c)) {}

  void Accept() {
    acceptor.async_accept(
        [self = shared_from_this()](const asio::error_code& error, asio::ip::tcp::socket socket) {
          if (!self->acceptor.is_open()) return;
          if (!error) {
            self->arrived.push_back(
                self->tls ? std::make_unique<Link>(std::move(socket), self->tls, self->timing)
                          : std::make_unique<Link>(std::move(socket), self->timing));
            if (self->wake) self->wake();
          }
          self->Accept();
        });
  }

  asio::ip::tcp::acceptor acceptor;
  Link::Timing timing;
  TlsContext tls;
  std::deque<std::unique_ptr<Link>> arrived;
  std::function<void()> wake;
};

Listener::Listener(asio::io_context& io, const asio::ip::tcp::endpoint& at, Link::Timing timing,
                   TlsContext tls)
    : state_(std::make_shared<State>(io, at, timing, std::move(tls))) {
  state_->Accept();
}

Listener::~Listener() {
  state_->wake = nullptr;
  asio::error_code ignored;
  state_->acceptor.close(ignored);
}

unsigned short Listener::Port() const {
  return state_->acceptor.local_endpoint().port();
}

std::unique_ptr<Link> Listener::Take() {
  if (state_->arrived.empty()) return nullptr;
  std::unique_ptr<Link> link = std::move(state_->arrived.front());
  state_->arrived.pop_front();
  return link;
}

}  // namespace protocol

namespace protocol {

void Listener::SetWake(std::function<void()> wake) {
  state_->wake = std::move(wake);
}

}  // namespace protocol
