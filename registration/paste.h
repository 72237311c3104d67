#pragma once
// Players as clipboard text, to move them between tournaments: a header line
// "Bravoni %3d %2d\r\n" (number of player lines n, name width w) followed by n lines of exactly
// w + 56 characters. A line holds, from its start: the name (w), the sex letter (1), the
// national rating (6), the FIDE rating (5), the birth date (11), the title text (3), the
// federation (5), the club (5), the FIDE number (11) and the national number with the line
// end (9). The reading tournament's country mode decides how the national number is read.

#include <string>
#include <vector>

// Characters of a player line after the name.
constexpr int playerLineTail = 56;

// The header line for n lines of name width w.
std::string clipboardHeader(int lines, int width);

// Name width of the copied players: the longest name + 1.
int clipboardNameWidth(const std::vector<int>& players);

// Appends the line of the player that stands at `row` of the order list.
void copyPlayerLine(std::string& text, int row, int width);
// The line of player p (0-based index).
std::string playerLineOf(int player, int width);

// Values read from one player line; numbers without digits read as 0.
struct PastedPlayer {
    std::string name;
    int sex = 0;             // 0 unknown, 1 male, 2 female
    int nationalRating = 0;
    int fideRating = 0;
    std::string birthDate;   // the ten characters of the date field
    int title = 0;           // 0..8
    char federation[3] = {}; // as in the line; trailing blanks become NUL
    int club = 0;
    long fideId = 0;
    long nationalNumber = 0; // as written: Dutch the whole number, Belgian with check digit
};

// The clipboard text's header: the byte count of the header line (up to its line feed), the
// number of lines and the name width. False when the text does not start with "Bravoni", has
// no line feed, or announces impossible counts or more lines than the text holds.
bool parseClipboardHeader(const std::string& text, int& headerLength, int& lines, int& width);

// Reads line b (0-based) of a checked clipboard text. Reads only within the line.
PastedPlayer readPlayerLine(const std::string& text, int headerLength, int line, int width);

struct Dialog;
struct DialogMessage;
// Dialog procedure of "PASTEPLAYER": the pasted name in 583; 580 add as new player, 581 write
// over the existing player, 582 skip; each ends the dialog with its own number.
int PASTEPLAYERDLG(Dialog& dialog, const DialogMessage& message);
// Runs it for `name`; returns the button (anything else means skip).
int runPastePlayerDialog(const std::string& name);

// Stores line b: as a new player, or over the first player of exactly the same name when
// PASTEPLAYERDLG answers 581. Returns the index of the player stored, -1 when the line was
// skipped, -2 when a new player does not fit any more (text 5 was shown).
int pastePlayerLine(const std::string& text, int headerLength, int line, int width);

// Command 72: the clipboard text of the players at the given rows of the order list (header
// and lines, rows taken in ascending order); marks the tournament as changed. Empty when no
// row is given.
std::string copyPlayers(std::vector<int> rows);

// Command 71: the text of the rows as copyPlayers gives it, then every copied player deleted
// with CONFIRMDELETE (a refused deletion keeps the player; Cancel keeps the rest).
std::string cutPlayers(std::vector<int> rows);

// Command 73: checks the clipboard text (warning text 213, caption 212, when it is not a text
// of player lines or is shorter than its header announces), makes room for the lines and
// stores each. Returns the index of the last player stored, or -1.
int pastePlayers(const std::string& text);
