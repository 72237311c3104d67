#pragma once
// Names of the program's values as the command line writes and reads them: pairing systems,
// board results, titles and dates.

#include "cli/command.h"
#include "tournament/tournament.h"

#include <string>
#include <vector>

// "swiss", "swiss-matches", ... for a pairing system value; "unknown" for others.
const char* systemName(int system);
// A pairing system by its name or value (usage failure for anything else).
int systemOf(const std::string& s);

// Board results as the lists write them, ASCII ("1-0", "1/2-1/2", ..., "bye", "half-bye").
const char* resultText(int type);
// A board result type 0-10 by its name or number (usage failure for anything else).
int resultTypeOf(const std::string& s);

// A title code 0-8 by its name or number (usage failure for anything else).
int titleOf(const std::string& s);

std::string dateText(PackedDate d);
// A date option: a whole, real date (day-month-year) in the years of the date base; usage
// failure for anything else. `fallback` when the option is not given.
PackedDate dateOption(const Args& a, const std::string& name, PackedDate fallback);
// The same for a date given in a list or another form; `what` names it in the refusal.
PackedDate dateOfText(const std::string& what, const std::string& text);

// The preferences' numbering order of equal ratings (alphabetical, lot, youngest, entry,
// entry-old, or 0-4) and rating choice (international, national, higher, or 0-2).
int numberingOrderOf(const std::string& s);
int ratingChoiceOf(const std::string& s);

// A plain decimal number as the dialogs' decimal fields read it: an optional minus sign, digits
// and at most one point ("-1.5", "2", "0.25"). An exponent, hexadecimal, "nan", "inf" or blanks
// (which the fields would read as another number) give false.
bool plainDecimal(const std::string& text, double& value);
// Points as the dialogs' point fields take them: a plain decimal of whole or half points from lo
// to hi, returned as the text to type; a usage failure naming `what` otherwise.
std::string halfPointsText(const std::string& what, const std::string& text, double lo, double hi);

// "3,5,8-10": pairing numbers and ranges of option `option`, each once (usage failure otherwise).
std::vector<int> numberList(const std::string& option, const std::string& text);
