#pragma once
// A side of the server's link that writes whatever bytes a test gives it, over TLS, and reads
// nothing but whether the server has closed on it: the bad sides that a real link cannot be.

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ssl/stream.hpp>
#include <asio/write.hpp>
#include <memory>
#include <string>

#include "protocol/frame.h"
#include "protocol/message.h"
#include "protocol/tls.h"

namespace testing_support {

class RawClient {
 public:
  RawClient(asio::io_context& io, const asio::ip::tcp::endpoint& to, bool reads = true)
      : context_(protocol::ClientTlsContext()),
        stream_(std::make_shared<Stream>(io, *context_)),
        reads_(reads) {
    stream_->next_layer().async_connect(to, [this](const asio::error_code& error) {
      if (error) return void(closed_ = true);
      stream_->async_handshake(asio::ssl::stream_base::client, [this](const asio::error_code& e) {
        if (e) return void(closed_ = true);
        ready_ = true;
        if (reads_) Read();
        Flush();
      });
    });
  }
  ~RawClient() {
    asio::error_code ignored;
    stream_->next_layer().close(ignored);
  }

  // Bytes to write once the handshake is done, in order.
  void Write(std::string bytes) {
    pending_ += bytes;
    Flush();
  }
  void WriteMessage(const protocol::Message& message) {
    Write(*protocol::EncodeFrame(*protocol::Encode(message)));
  }
  void WriteBody(const std::string& body) { Write(*protocol::EncodeFrame(body)); }
  bool Ready() const { return ready_; }
  // The server closed the link (or it never stood).
  bool Closed() const { return closed_; }

 private:
  using Stream = asio::ssl::stream<asio::ip::tcp::socket>;

  void Read() {
    stream_->async_read_some(asio::buffer(chunk_), [this](const asio::error_code& e, std::size_t) {
      if (e) return void(closed_ = true);
      Read();
    });
  }
  void Flush() {
    if (!ready_ || writing_ || pending_.empty() || closed_) return;
    writing_ = true;
    out_ = std::move(pending_);
    pending_.clear();
    asio::async_write(*stream_, asio::buffer(out_), [this](const asio::error_code& e, std::size_t) {
      writing_ = false;
      if (e) return void(closed_ = true);
      Flush();
    });
  }

  protocol::TlsContext context_;
  std::shared_ptr<Stream> stream_;
  bool reads_;
  bool ready_ = false;
  bool closed_ = false;
  bool writing_ = false;
  std::string pending_, out_;
  std::array<char, 4096> chunk_{};
};

}  // namespace testing_support
