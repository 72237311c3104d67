#pragma once
// The messages the model shows when a table is full (language text numbers, caption text 0).

#include <string_view>

constexpr int textMatrixFull = 5;      // the players do not fit the round matrix
constexpr int textRoundsNoMemory = 6;  // the matrix cannot grow for more rounds
constexpr int textOutOfMemory = 11;    // the round tables cannot be allocated
constexpr int textRoundLimit = 158;    // followed by the highest number of rounds possible
constexpr int textNamePoolFull = 940;  // a name does not fit the name pool
constexpr int textLineUpFull = 941;    // the line-ups do not fit the line-up table
constexpr int textTableFull = 942;     // the player or team table is full

// An error box with language text `text` followed by `tail`, caption text 0.
void modelMessage(int text, std::string_view tail = {});
