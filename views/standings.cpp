// The list layout of the player, team and standings lists: title line, column headings, one
// row per shown entrant, the footnote of the absent mark.
#include "platform/texts.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/listcolumns.h"
#include "views/listviews.h"

#include <algorithm>
#include <string>

namespace {

void drawListLayout(ListFrame& f) {
    const Tournament& t = tournament;
    const int L = f.lineHeight;
    drawHeaderLine(f);
    char buffer[96];
    if (f.visible(f.top + 3 * L)) f.text(f.left, f.top + 3 * L, standingsTitleText(standingsTitle(), buffer));

    const ListColumns columns = listColumns();
    int starts[maxListColumns];
    // Columns advance in characters, the name column by its measured width.
    {
        int x = f.left;
        for (int i = 0; i < columns.count; ++i) {
            starts[i] = x;
            if (columns.column[i].kind == ListColumnKind::name) nameColumnX = x - (f.left - f.leftMargin);
            x += columns.column[i].kind == ListColumnKind::name ? f.nameColumnWidth : f.chars(columns.column[i].advance);
        }
        f.reach(x);
    }
    const int32_t headingY = f.top + 4 * L;
    if (f.visible(headingY)) {
        for (int i = 0; i < columns.count; ++i) {
            const ListColumn& c = columns.column[i];
            if (c.heading == 0) continue;
            std::string heading = loadText(c.heading);
            if (static_cast<int>(heading.size()) > c.headingChars) heading.resize(static_cast<size_t>(c.headingChars));
            f.text(starts[i], headingY, heading);
        }
    }

    compactOrderList();
    const ListCellContext context = listCellContext();
    const int n = std::clamp<int>(t.orderCount, 0, static_cast<int>(t.order.size()));
    bool marked = false;
    int32_t y = headingY;
    for (int k = 0; k < n; ++k) {
        y += L;
        const int e = t.order[static_cast<size_t>(k)];
        if (listsAbsentMark(e)) marked = true;
        if (!f.visible(y)) continue;
        for (int i = 0; i < columns.count; ++i) {
            std::string_view cell = listCellText(columns.column[i], e, k + 1, context, buffer);
            if (!cell.empty()) f.text(starts[i], y, cell);
        }
    }
    if (marked) {
        y += 2 * L;
        if (f.visible(y)) f.text(f.left, y, loadText(221));
    }
    listWidth = f.widest + f.leftMargin;
    listLines = static_cast<int>((y - f.top) / L) + 1;
}

} // namespace

void drawStandings(ListFrame& f) {
    if (ViewMode == 122 || standingsLayout == 0) drawListLayout(f);
    else if (standingsLayout == 1) drawRoundTable(f);
    else drawCrossTable(f);
}
