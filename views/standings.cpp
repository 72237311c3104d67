// The list layout of the player, team and standings lists: title line, column headings, one
// row per shown entrant, the footnote of the absent mark.
#include "platform/texts.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/listcolumns.h"
#include "views/listviews.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

void drawListLayout(ListFrame& f) {
    const int L = f.lineHeight;
    drawHeaderLine(f);
    ListLayout layout = listLayout();
    if (f.visible(f.top + 3 * L)) f.text(f.left, f.top + 3 * L, layout.state.title);

    // Where each column starts: the columns advance in characters, the name column by its width.
    std::vector<int> starts(layout.columns.size());
    int x = f.left;
    for (size_t i = 0; i < layout.columns.size(); ++i) {
        starts[i] = x;
        if (layout.columns[i].column == ListColumn::name) nameColumnX = x - (f.left - f.leftMargin);
        x += layout.columns[i].column == ListColumn::name ? f.nameColumnWidth : f.chars(layout.columns[i].advance);
    }
    f.reach(x);
    const int32_t headingY = f.top + 4 * L;
    if (f.visible(headingY))
        for (size_t i = 0; i < layout.columns.size(); ++i) {
            std::string heading = listHeadingText(layout.columns[i]);
            if (!heading.empty()) f.text(starts[i], headingY, heading);
        }

    const ListRows rows = listRows();
    compactOrderList(rows, &selectedRow, &rangeStart, &rangeEnd);
    std::string cell;
    int32_t y = headingY;
    for (const ListRow& row : rows.rows) {
        y += L;
        if (!f.visible(y)) continue;
        for (size_t i = 0; i < layout.columns.size(); ++i) {
            listCellText(layout, layout.columns[i], row, cell);
            if (!cell.empty()) f.text(starts[i], y, cell);
        }
    }
    if (rows.anyMarked) {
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
