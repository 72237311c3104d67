#pragma once
// Language texts of the exports and the rating reports that the lists themselves do not have:
// the names a web page gives to columns without a heading, and the reports' refusals.

constexpr int textExportBoard = 3500;        // column of the board numbers
constexpr int textExportWhite = 3501;
constexpr int textExportBlack = 3502;
constexpr int textExportResult = 3503;
constexpr int textExportColour = 3504;
constexpr int textExportPlace = 3505;
constexpr int textExportOverallPlace = 3506;
constexpr int textExportAbsent = 3507;       // the column of the absence mark
constexpr int textExportClubNumber = 3508;
constexpr int textExportScore = 3509;
constexpr int textExportFloats = 3510;
constexpr int textExportTotal = 3511;
constexpr int textExportLanguage = 3512;     // the web page's language code: "en", "nl", "fr"

// The reports' refusals.
constexpr int textBelgianStartDate = 3520;  // the start date lacks its day or month
constexpr int textBelgianEndDate = 3521;
constexpr int textBelgianRoundDate = 3522;  // followed by the round number
constexpr int textFideValueTooLong = 3523;  // followed by the player's name
constexpr int textFideTeamsOnly = 3524;     // the entrants of an individual match system are teams
