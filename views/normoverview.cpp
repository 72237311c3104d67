// The title-norm overview: every present player whose projected result is a norm, with what each
// norm still open asks of him in the remaining rounds (title, average rating of the remaining
// opponents, points, titled opponents). A scrolling list on the screen and on paper.

#include "platform/texts.h"
#include "results/norms.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/formtext.h"
#include "views/forms.h"
#include "views/listcolumns.h"
#include "views/listframe.h"

namespace {

constexpr int textHeading = 169;    // the title of the overview
constexpr int textName = 86;
constexpr int textTitle = 89;
constexpr int textAverage = 214;
constexpr int textPoints = 91;
constexpr int textTitled = 215;

} // namespace

std::vector<NormOverviewLine> normOverviewLines() {
    const Tournament& t = tournament;
    std::vector<NormOverviewLine> lines;
    for (int row = 0; row < t.orderCount; ++row) {
        const int p = t.order[row];
        if (p < 0 || p >= t.playerCount || t.players[p].absent) continue;
        if (CheckTitleNorms(p, true, true) < normWimAll) continue;
        bool first = true;
        for (const OpenNorm& e : OpenNormTable) {
            if (e.title < 1) continue;
            lines.push_back(NormOverviewLine{first ? p : -1, e});
            first = false;
        }
    }
    return lines;
}

void DrawNormOverview(ListFrame& f) {
    Canvas& canvas = *f.canvas;
    int32_t y = drawHeaderLine(f);
    y += 3 * f.lineHeight;
    f.textIfVisible(f.left, y, loadText(textHeading));
    y += f.lineHeight;
    const int titleX = f.left + f.nameColumnWidth;
    if (f.visible(y)) {
        f.text(f.left, y, firstChars(loadText(textName), 4));
        f.text(titleX, y, firstChars(loadText(textTitle), 5));
        f.text(titleX + f.chars(6), y, firstChars(loadText(textAverage), 6));
        f.text(titleX + f.chars(13), y, firstChars(loadText(textPoints), 4));
        f.text(titleX + f.chars(18), y, firstChars(loadText(textTitled), 8));
    }
    f.reach(titleX + f.chars(26));

    for (const NormOverviewLine& line : normOverviewLines()) {
        const OpenNorm& e = line.norm;
        y += f.lineHeight;
        if (!f.visible(y)) continue;
        if (line.player >= 0) f.text(f.left, y, fitted(canvas, playerName(line.player), f.nameColumnWidth - f.charWidth));
        f.text(titleX, y, listTitleText(e.title));
        f.text(titleX + f.chars(6), y, formatted("%4d", e.averageNeeded));
        f.text(titleX + f.chars(13), y, formatted("%4.1f", e.pointsNeeded / 2.0));
        f.text(titleX + f.chars(20), y, formatted("%d", e.titledNeeded));
        f.reach(titleX + f.chars(23));
    }
    listWidth = f.widest + f.leftMargin;
    listLines = f.lineHeight > 0 ? static_cast<int>((y - f.top) / f.lineHeight) + 1 : 0;
}
