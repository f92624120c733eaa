#include "server/accounts.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>

namespace server {

std::string TokenHash(std::string_view token) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(token.data(), token.size(), digest.data(), &size, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

namespace {

// A token is exactly 64 hexadecimal digits: anything shorter could be guessed.
bool WellFormed(std::string_view token) {
  if (token.size() != 64) return false;
  for (char c : token) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

Accounts::Accounts(Server& server) : server_(server) {
  server_.Data().Exec(
      "CREATE TABLE IF NOT EXISTS accounts ("
      " player INTEGER PRIMARY KEY AUTOINCREMENT,"
      " token_hash TEXT NOT NULL UNIQUE,"
      " made INTEGER NOT NULL DEFAULT (strftime('%s','now')))");
  server_.On("hello", Server::Access::anyone,
             [this](Session& s, const protocol::Message& m) { Hello(s, m); });
  server_.On("sign_in", Server::Access::anyone,
             [this](Session& s, const protocol::Message& m) { SignIn(s, m); });
}

std::optional<PlayerId> Accounts::FindPlayer(std::string_view token) {
  SQLite::Statement find(server_.Data().Db(), "SELECT player FROM accounts WHERE token_hash = ?");
  find.bind(1, TokenHash(token));
  if (!find.executeStep()) return std::nullopt;
  return find.getColumn(0).getInt64();
}

void Accounts::Hello(Session& session, const protocol::Message& message) {
  if (session.version != 0) return session.Drop("a second hello");
  session.version = message.fields["version"].get<int>();
  session.build = message.fields["build"].get<std::string>();
  if (session.version < server_.Config().least_version) {
    return session.DropAfter("refused", {{"reason", "version"}}, "too old a game");
  }
  if (server_.Config().maintenance) {
    return session.DropAfter("refused", {{"reason", "maintenance"}}, "under maintenance");
  }
}

void Accounts::SignIn(Session& session, const protocol::Message& message) {
  if (session.version == 0) return session.Drop("signing in before the hello");
  if (session.Player()) return session.Drop("a second sign-in");
  const std::string token = message.fields["token"].get<std::string>();
  if (!WellFormed(token)) return session.Drop("a token that is not one");
  bool fresh = false;
  std::optional<PlayerId> player = FindPlayer(token);
  if (!player) {
    SQLite::Statement make(server_.Data().Db(), "INSERT INTO accounts (token_hash) VALUES (?)");
    make.bind(1, TokenHash(token));
    make.exec();
    player = server_.Data().Db().getLastInsertRowid();
    fresh = true;
  }
  session.SignIn(*player);
  // The game hears that it is signed in before anything the areas tell it on that news (that
  // the other player of its match is still there, a reward that waited): what it answers them
  // goes out on a link it knows is signed in.
  session.Send("signed_in", {{"player", *player}, {"fresh", fresh}});
  server_.NoteSignedIn(session);
}

}  // namespace server
