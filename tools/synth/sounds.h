#pragma once
// Every sound the game names, each made from nothing but its seed. A one-shot is a mono buffer
// with quiet ends; a loop is exactly one period long and joins its own start.

#include "synth/dsp.h"

namespace synth {

// On the table.
Samples BallClick();    // two balls touch: a short, bright, resonant knock
Samples PocketDrop();   // a ball falls into a pocket: a soft thud, then a rattle down the chute
Samples CueStrike();    // the cue's leather tip meets the cue ball: a woody tock
Samples BallPlaced();   // a ball set down on the cloth
Samples BallRolling();  // loop: a ball rolling round a track

// Rewards.
Samples Chips();      // coins arriving: a few clinking coins
Samples Bill();       // a note of paper money flicked
Samples Winnings();   // a chest opens or winnings are paid: a shower of coins and a bright arpeggio
Samples Success();    // the prize wheel stops on a prize
Samples WheelSpin();  // loop: the wheel's pointer ticking over its pegs

// The interface.
Samples ClickBright();  // a firm button click
Samples ClickSoft();    // a lighter button click
Samples Message();      // a chat line or an emoticon arrives
Samples Found();        // an opponent is found, an upgrade succeeds
Samples Combo();        // a potted ball counted on the screen
Samples Turn();         // the turn passes
Samples Refused();      // not enough money or items
Samples Countdown();    // loop: one calm tick a second
Samples Searching();    // loop: a patient figure while an opponent is sought

// Fanfares and the crowd.
Samples Win();
Samples Lose();
Samples LevelUp();
Samples Champion();
Samples Rise();
Samples Applause();
Samples Disbelief();  // the crowd's "ooh"

}  // namespace synth
