/*
 * Works out what goes on the printed forms: a page's share of the items, how many players pass a
 * test, and the player of the selected row, or -1 without a valid one.
 */
#include "views/forms.h"

#include "tournament/tournament.h"

#include <algorithm>

int resultSheetHeight = 0;

std::vector<int> itemsOnPage(int page, int pages, int perPage, int count, bool interleaved) {
    std::vector<int> items;
    if (page < 1 || perPage < 1) return items;
    if (interleaved) {
        // Page 2 of 3 with 8 items takes 1, 4 and 7. With `pages` at 0 the step would be 0 and the
        // loop endless.
        for (int i = page - 1; i < count && pages > 0; i += pages) items.push_back(i);
    } else {
        for (int i = (page - 1) * perPage; i < std::min(count, page * perPage); ++i) items.push_back(i);
    }
    return items;
}

int countPlayersWhere(bool (*test)(int player)) {
    int n = 0;
    for (int p = 0; p < tournament.playerCount; ++p)
        if (test(p)) ++n;
    return n;
}

int certificatePlayer() {
    const Tournament& t = tournament;
    if (selectedRow < 0 || selectedRow >= t.orderCount) return -1;
    const int p = t.order[selectedRow];
    return p >= 0 && p < t.playerCount ? p : -1;
}
