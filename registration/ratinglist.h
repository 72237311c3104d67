#pragma once
// The files registration reads beside the tournament: the national rating list "PLAYER.DBF"
// (a dBase table, read only), the club list ("CLUBS.DAT" in Belgian mode, "CLUBSNED.DAT" in
// Dutch mode, appended to) and the federation list "COUNTRY.DAT". A missing or unreadable file
// is never an error: it gives empty lists, empty names or "not found".
//
// Country mode (`countryMode` of the tournament): 0 Belgian, 1 Dutch.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PlayerRecord;

// One player of the rating list, as the dialog uses him.
struct RatingListEntry {
    std::string name;      // whole name field, upper case, blank padded as stored
    char sex = ' ';        // 'F' female, 'M' male, anything else unknown
    int club = 0;          // club number, 0 = none
    std::string birthDate; // "DD-MM-YYYY" built from the dBase date, may hold blanks
    int rating = 0;        // national rating, 0 = none
    std::string titleCode; // the three characters of the title field
};

// Searches a rating-list image for the national number `number` (Belgian form, with its check
// digit). The header size, record length, descriptor count and every used field length are
// checked against the bytes present; a table that fails any check, a record marked deleted or
// a number of 0 or less give false.
bool findInRatingList(const uint8_t* data, size_t size, int32_t number, RatingListEntry& found);
// The same on the file at `path`; false when it cannot be read.
bool lookupPlayerInFile(const std::string& path, int32_t number, RatingListEntry& found);
// The same on the rating list of the settings (`ratingListPath`), with the wait cursor.
bool lookupPlayer(int32_t number, RatingListEntry& found);

// A name of the rating list as the player dialog shows it: every letter that follows a letter
// in lower case, trailing blanks removed.
std::string ratingListNameToDisplay(const std::string& name);

// Title index 0..8 of a three-character title code; 0 when the code is unknown. Only a pasted
// line knows "** " (internationally rated, index 1); the rating list does not.
int titleFromCode(const char* code, bool acceptRatedMark);

struct ClubEntry {
    int number = 0;   // club number as read (may exceed the 16 bits a player stores)
    std::string name; // at most 64 characters, without the line end
};
struct CountryEntry {
    std::string code; // the first three characters of the line
    std::string name; // at most 64 characters, without the line end
};

// Parsers of the two list formats, for images already in memory.
std::vector<ClubEntry> parseClubs(const uint8_t* data, size_t size);
std::vector<CountryEntry> parseCountries(const uint8_t* data, size_t size);

// File name of the club list of a country mode: "CLUBS.DAT" (0) or "CLUBSNED.DAT" (other).
const char* clubFileName(int countryMode);
// Full paths in the program directory.
std::string clubFilePath(int countryMode);
std::string countryFilePath();

// The club list of the tournament's country mode (empty when it cannot be read).
std::vector<ClubEntry> readClubs();
// Name of club `number` in that list: empty for 0 or less or when the number is not listed.
std::string clubName(int number);
// Appends "number<TAB>name<CR><LF>" to the club list of the tournament's country mode (the file
// is created when missing). False when the file cannot be written.
bool appendClub(int number, const std::string& name);
// The same on an explicit file.
bool appendClubToFile(const std::string& path, int number, const std::string& name);

// The federation list (empty when it cannot be read).
std::vector<CountryEntry> readCountries();
// Name of the player's federation, or his three-character code itself when the list lacks it.
std::string countryName(const PlayerRecord& player);
// The same for a bare code of up to three characters.
std::string countryNameOfCode(const std::string& code);

struct Dialog;
struct DialogMessage;
// Dialog procedure of the country-mode dialog (template "SETCOUNTRY", command 141): radio 680
// Belgian, 681 Dutch; OK stores the choice in `countryMode` and sets `settingsChanged` when it
// differs; Cancel leaves it.
int SETCOUNTRY(Dialog& dialog, const DialogMessage& message);
// Runs it; returns 1 when confirmed.
int runSetCountryDialog();
