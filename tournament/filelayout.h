/*
 * Fixes where each named field lies in the program's binary files, as tables of name, byte offset
 * and byte length that start at 0 and run without gaps. The header table ends with room for the
 * selection block, whose own offsets count from that block's start, so a selection field lies at
 * 100 plus its offset in the file. The settings table stands apart: it repeats several header
 * names at other offsets, such as clubAvoidance at 18 in the header and at 170 in the settings. A
 * changed length moves every later offset in its table and the size constant below it.
 */
#pragma once
// Byte layouts of the tournament file's header, the event block and the selection block in the
// current version, and of the settings file ("3.07"). Offsets are written once, here; the
// encoders take them from these tables and a compile-time check proves that the fields tile
// each layout exactly. Older versions leave fields out (tournament/file.cpp, settings.cpp).

#include "tournament/records.h"

// Header of the tournament file, up to the player records.
inline constexpr FieldLayout tournamentHeaderLayout[] = {
    {"version", 0, 4},
    {"countryMode", 4, 2},
    {"dateBaseYear", 6, 2},
    {"playerCount", 8, 2},
    {"americanHandicap", 10, 2},
    {"numberingOrder", 12, 2},
    {"swissMethod", 14, 2},
    {"americanBonus", 16, 2},
    {"clubAvoidance", 18, 2},
    {"ignoreColours", 20, 2},
    {"pairBySection", 22, 2},
    {"ratingChoice", 24, 2},
    {"alternateColoursOnRematch", 26, 2},
    {"maxMeetings", 28, 2},
    {"keizerMaxDistance", 30, 2},
    {"keizerFromBothEnds", 32, 2},
    {"roundsBetweenMeetings", 34, 2},
    {"keizerCountedAbsences", 36, 2},
    {"specialPoints", 38, 14},
    {"buchholzOptions", 52, 6},
    {"namePoolLength", 58, 2},
    {"roundsPaired", 60, 2},
    {"roundCapacity", 62, 2},
    {"playerCapacity", 64, 2},
    {"orderCount", 66, 2},
    {"roundCount", 68, 2},
    {"boardCount", 70, 2},
    {"pairingCapacity", 72, 2},
    {"cellCount", 74, 4},
    {"clubRankingByClub", 78, 2},
    {"groupCountedPlayers", 80, 2},
    {"groupMinPlayers", 82, 2},
    {"randomSeed", 84, 2},
    {"teamCount", 86, 2},
    {"teamNamePoolLength", 88, 2},
    {"tieBreakOrder", 90, 10},
    {"selection", 100, 42},
};
// The last entry gives the size: selection starts at 100 and takes 42 bytes, 142 in all. That 42
// has to follow selectionSize when the selection block changes. The 4-byte cellCount starts at 74,
// which is no multiple of 4, so a plain struct laid over these bytes would usually be padded and
// not match.
constexpr int tournamentHeaderSize = 142;

// Offsets count from the start of this block, not of the file. Text lengths include the
// terminator: a field of 80 bytes written with ByteWriter::text holds at most 79 characters'
// bytes.
inline constexpr FieldLayout eventBlockLayout[] = {
    {"eventName", 0, 80},        {"place", 80, 50},           {"timeControl", 130, 50},
    {"hostFederation", 180, 32}, {"arbiterText", 212, 128},   {"plannedRounds", 340, 2},
    {"expectedPlayers", 342, 2}, {"ratedEvent", 344, 2},      {"startDate", 346, 2},
    {"endDate", 348, 2},         {"reportPlace", 350, 36},    {"firstPeriodText", 386, 32},
    {"secondPeriodText", 418, 32}, {"unratedRating", 450, 2}, {"pairingSystem", 452, 2},
    {"rankByBoardPoints", 454, 2}, {"boardsPerTeam", 456, 2}, {"teamTournament", 458, 2},
};
constexpr int eventBlockSize = 460;

// Nineteen fields of 2 bytes and the 4-byte federationCode make 42 bytes; federationCode therefore
// takes two of the block's 21 int16 values.
inline constexpr FieldLayout selectionLayout[] = {
    {"sexFilter", 0, 2},          {"excludeAbsent", 2, 2},   {"ageFilterOn", 4, 2},
    {"minAge", 6, 2},             {"maxAge", 8, 2},          {"ratingFilterOn", 10, 2},
    {"minRating", 12, 2},         {"maxRating", 14, 2},      {"excludeRated", 16, 2},
    {"excludeTitled", 18, 2},     {"federationFilterOn", 20, 2}, {"federationCode", 22, 4},
    {"clubFilterOn", 26, 2},      {"clubNumber", 28, 2},     {"sectionFilterOn", 30, 2},
    {"sectionNumber", 32, 2},     {"leaveOutAbsent", 34, 2}, {"scoreFilterOn", 36, 2},
    {"minScore", 38, 2},          {"maxScore", 40, 2},
};
constexpr int selectionSize = 42;

inline constexpr FieldLayout settingsLayout[] = {
    {"version", 0, 4},
    {"countryMode", 4, 2},
    {"protectAbsence", 6, 2},
    {"unplayedCountHalf", 8, 2},
    {"presetTieBreaks", 10, 2},
    {"numberingLocked", 12, 2},
    {"advanceAfterResult", 14, 2},
    {"showResultHelp", 16, 2},
    {"numberingOrder", 18, 2},
    {"listOptions", 20, 58},
    {"ageRule", 78, 2},
    {"ratingChoice", 80, 2},
    {"listFont", 82, 50},
    {"americanHandicap", 132, 2},
    {"swissMethod", 134, 2},
    {"americanBonus", 136, 2},
    {"standingsLineSpacing", 138, 2},
    {"pairingLineSpacing", 140, 2},
    {"marginMm", 142, 2},
    {"sheetsPerPage", 144, 2},
    {"sheetOrder", 146, 2},
    {"exportSeparator", 148, 2},
    {"nameByRound", 150, 2},
    {"ratingListLookup", 152, 2},
    {"languageModule", 154, 16},
    {"clubAvoidance", 170, 2},
    {"ignoreColours", 172, 2},
    {"pairBySection", 174, 2},
    {"alternateColoursOnRematch", 176, 2},
    {"maxMeetings", 178, 2},
    {"keizerMaxDistance", 180, 2},
    {"keizerFromBothEnds", 182, 2},
    {"roundsBetweenMeetings", 184, 2},
    {"keizerCountedAbsences", 186, 2},
    {"inputChecking", 188, 2},
    {"teamColoursSwapped", 190, 2},
    {"toolbarShown", 192, 2},
    {"ratingListPath", 194, 64},
    {"recentFiles", 258, 256},
    {"senderText", 514, 128},
    {"belgianReportNumber", 642, 2},
    {"currentDrive", 644, 2},
    {"currentDirectory", 646, 64},
};
// Here currentDirectory closes the table: 646 + 64 = 710.
constexpr int settingsFileSize = 710;


// Tiling catches a length changed alone: with place at 60 bytes it would end at 140 while
// timeControl still starts at 130, and the build stops. Two names of equal length that are swapped
// still tile, so the order of meaning needs care by hand.
static_assert(layoutTiles(tournamentHeaderLayout, tournamentHeaderSize));
static_assert(layoutTiles(eventBlockLayout, eventBlockSize));
static_assert(layoutTiles(selectionLayout, selectionSize));
static_assert(layoutTiles(settingsLayout, settingsFileSize));
