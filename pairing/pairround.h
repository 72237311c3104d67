// Pairing a round: the operation behind commands 80 (pair the next round) and 81 (pair the
// current round again), shared by the main window and the command line. It checks that the
// round may be paired, creates or grows the round tables, asks for the first board's colour
// before round 1, withdraws the byes of a round paired again, recomputes the Keizer values and
// hands the round to the engine of the tournament's pairing system. Questions are asked through
// the platform's dialogs and message boxes, so a screenless caller answers them by script.
#pragma once

enum class PairRoundStatus {
    nothing,   // command 81 before any round was paired
    refused,   // a check failed (a message was shown)
    cancelled, // the user said no, or cancelled a dialog that may end the command
    failed,    // the round tables could not be created or grown (a message was shown)
    paired,    // the round was paired; `roundsPaired` and `shownRound` are its 1-based number
};

// How the engine had to get to its pairing, for the round paired last.
struct PairingFallbacks {
    int timedOut = 0;   // sections completed sequentially after the time budget ran out
    int sequential = 0; // sections paired by the sequential method after the search failed
    int secondSearch = 0; // Keizer sections paired by the end-alternating search
    int listOrder = 0;  // sections given the last resort: the pairing that breaks the fewest rules
};
extern PairingFallbacks lastPairingFallbacks;

// Whether the last pairing needed a fallback that may break a rule (the Keizer second search
// keeps every rule, so it does not count).
inline bool neededFallback(const PairingFallbacks& f) { return f.timedOut || f.sequential || f.listOrder; }

// When 0 or 1, the first board's colour before round 1 is taken from here instead of asking
// (the command line's option, the generator); -1 (the start value) asks.
extern int presetFirstBoardColour;

// Runs command 80 or 81. Leaves the window's own follow-up (menu, pairing mode, repaint) to the
// caller. Any other command value does nothing.
PairRoundStatus pairRound(int command);
