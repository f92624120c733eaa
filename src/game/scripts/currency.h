#pragma once
// Coins and crystals: held here, added and paid for everyone, and the grants of products. Adding
// and paying never save; the caller saves when its whole change is done.

namespace game {

class Game;

class Currency {
 public:
  explicit Currency(Game& game) : game_(game) {}

  // Coins and crystals rounded down, as shown and compared.
  long long GetCash() const;
  long long GetCrystal() const;

  // With `show_box`, plays "chip" and opens the reward box with the amount.
  void AddCash(double amount, bool show_box = false);
  void AddCrystal(double amount, bool show_box = false);

  // Takes the amount when it is held (unrounded); false and no change otherwise.
  bool PayCash(double amount);
  bool PayCrystal(double amount);
  // Arena trophies; a shortfall opens the info dialog that says so.
  bool PayTrophy(double count);

  // Asks the store for a product; the store grants it through OnPurchased when taken.
  void BuyIap(int id);
  void OnPurchased(int id);
  // Grants again the lasting part of a gift pack taken earlier.
  void OnRestored(int id);

  double m_cash = 500;
  double m_crystal = 0;

 private:
  void Redraw(const char* page);

  Game& game_;
};

}  // namespace game
