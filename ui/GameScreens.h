#pragma once
// Makes the game's screens, popups and UI singletons nameable by templates ("GameUI") and by UI layouts
// (a node's "gameUI": {} block adds the screen to it), and tells UIController which screens fill its
// default slots.

class GameScreens {
 public:
  /// Registers every type once; safe to call again.
  static void Register();
};
