#pragma once
// Results typed on the keyboard or clicked on the result bar, for the selected board of the
// shown pairing list. In the match systems of an individual tournament the digit is the game points of the
// encounter's first side (with the half-point key, half a point more); everywhere else it is
// the board result type (results/scoring.h), keys 7 to 9 counting half a point each when
// unplayed games count half.

enum class KeyEntry {
    ignored, // nothing for this key on this board (a bye line, a score the encounter cannot have)
    entered, // the result was entered; the tournament is modified
    refused, // clearing a result of an earlier round: refused with a warning
};

// Digit `digit` (0-9) on entry `entry` of the shown pairing list of round `roundIndex`
// (0-based), `halfPoint` when the half-point key was pressed before it.
KeyEntry enterResultOfKey(int roundIndex, int entry, int digit, bool halfPoint);

// Result-bar button `button` (0-10, 0 clears) on entry `entry` of the shown pairing list of
// round `roundIndex` (0-based): the encounter score of the button in the match systems of an
// individual tournament (results/teamresults.h), everywhere else the board result type of that
// number. Clearing a board of an earlier round is refused with its warning.
KeyEntry enterResultOfButton(int roundIndex, int entry, int button);
