// One player's result form (132), title certificate (134) and rating certificate (135): the
// player, one line a round with the opponent and the game, and the totals the arbiters sign.
// The two certificates go to the international federation and are always in English.

#include "platform/resources.h"
#include "platform/texts.h"
#include "results/norms.h"
#include "results/ratings.h"
#include "tournament/dates.h"
#include "tournament/tournament.h"
#include "views/formtext.h"
#include "views/forms.h"
#include "views/listcolumns.h"
#include "views/listframe.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// Lays out a single page for the player certificatePlayer() returns, reading the global tournament
// and drawing on the frame's canvas. DrawCertificate settles the language first, because loadText
// looks the numbers below up in the module in use at that moment. drawCertificate then works
// strictly downwards with one running y: heading, personal fields, rounds, totals. The round loop
// also gathers the score, the number of rated games and the sum of their ratings, so the totals
// can only be drawn after it.
constexpr int textWhite = 80;
constexpr int textBlack = 81;
constexpr int textMale = 82;
constexpr int textFemale = 83;
constexpr int textBirthDate = 84;
constexpr int textRating = 85;
constexpr int textName = 86;
constexpr int textTitle = 89;
constexpr int textResultHeading = 175;
constexpr int textTitles = 180; // + title code
constexpr int textFirstName = 192;
constexpr int textSex = 193;
constexpr int textIdentification = 194;
constexpr int textFederation = 196;
constexpr int textTotal = 205;
constexpr int textGames = 206;
constexpr int textAverage = 207;
constexpr int textPerformance = 208;
constexpr int textSignature = 209;

// The English module for the time of a drawing; the module in use before comes back after it.
// The modules lie side by side: the English one is looked for beside the module in use first.
class EnglishTexts {
  public:
    EnglishTexts() : saved(languageModulePath()) {
        const size_t slash = saved.rfind('/');
        // A module path without a slash leaves this empty, which leads straight to moduleFileName
        // below.
        std::string beside = slash == std::string::npos ? std::string() : saved.substr(0, slash + 1) + englishModule;
        // With an error code, exists() reports a path it cannot examine as false instead of
        // throwing, so the fallback is taken.
        std::error_code error;
        if (beside.empty() || !std::filesystem::exists(beside, error)) beside = moduleFileName(englishModule);
        setLanguageModulePath(beside);
    }
    // Runs on every way out of the scope, so the user's language also comes back when
    // drawCertificate returns early for want of a player.
    ~EnglishTexts() { setLanguageModulePath(saved); }

  private:
    std::string saved;
};

// Works byte by byte on Windows-1252 text, so the length never changes. Accented letters lie 32
// above their capitals (0xE9 becomes 0xC9), except the division sign 0xF7, which must stay; three
// letters in the 0x9x range lie 16 above theirs, and 0xFF has its capital at 0x9F.
std::string upperCase(std::string_view text) {
    std::string s(text);
    for (char& ch : s) {
        // Where char is signed, accented letters are negative and would fail the comparisons with
        // 0xE0 and above.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') c -= 32;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 32;
        else if (c == 0x9A || c == 0x9C || c == 0x9E) c -= 16;
        else if (c == 0xFF) c = 0x9F;
        ch = static_cast<char>(c);
    }
    return s;
}

// The field holds up to three letters and need not end in a null when all three are used, hence
// the bounded length.
std::string federation(const PlayerRecord& p) { return std::string(p.federation, strnlen(p.federation, 3)); }

// An opponent's title on a round line, in `room` pixels: the module's text, or, when that is
// longer ("nationaal meester"), the initials the lists show; the words for no title or a rating
// alone ("sans classement") are left out then, the rating column tells it.
std::string roundTitle(Canvas& canvas, int title, int room) {
    const std::string text = loadText(textTitles + title);
    if (canvas.textExtent(text).width <= room) return text;
    return fitted(canvas, listTitleText(title), room);
}

// Scores are kept in half points: 7 gives "3.5".
std::string pointsText(int halfPoints) { return formatted("%3.1f", halfPoints / 2.0); }

void drawCertificate(ListFrame& f, int form, int normCode) {
    Canvas& canvas = *f.canvas;
    const Tournament& t = tournament;
    const int player = certificatePlayer();
    if (player < 0) return;
    const PlayerRecord& rec = t.players[player];
    // The two names mean positions in the stored name: the first part goes beside the name label,
    // the last word beside the first-name label. An empty last word drops its row, here and in the
    // line count.
    auto [first, last] = splitBeforeLastWord(playerName(player));
    // Everything on one page: an event of many rounds gets narrower lines.
    const int lines = 2 + (form == 134 ? 2 : 0) + 8 + (last.empty() ? 0 : 1) + t.roundCount + 1 +
                      (form == 134 ? 6 : form == 132 ? 6 : 5);
    int th = f.textHeight;
    const int lh = fitLineHeight(f, lines, f.lineHeight * 3 / 2, f.height, th);
    const int x0 = f.leftMargin, width = f.width, right = x0 + width;
    const int valueX = x0 + width / 5;
    // Multiplying before dividing keeps the remainder: with a width of 1003 the fourth fifth
    // starts at 802, not 800.
    auto fifth = [&](int n) { return x0 + width * n / 5; };
    int y = f.topMargin;

    const std::string heading = form == 134 ? " - TITLE CERTIFICATE" : loadText(textResultHeading);
    // Only the event name is shortened, so the heading keeps its full width. Capitals come first
    // because the fitting must measure the text as drawn.
    const std::string eventName = fitted(canvas, upperCase(fieldText(t.event.eventName)), width - canvas.textExtent(heading).width);
    drawCentred(canvas, x0, right, y, eventName + heading);
    y += 2 * lh;
    if (form == 134) {
        canvas.drawText(x0, y, std::string("Title Result for : ") + normTitleName(normCode));
        y += 2 * lh;
    }

    // Moves the shared y down one line per call, so the order of the calls is the order on the
    // page.
    auto field = [&](int label, const std::string& value) {
        canvas.drawText(x0, y, loadText(label));
        canvas.drawText(valueX, y, fitted(canvas, ": " + value, right - valueX));
        y += lh;
    };
    field(textName, first);
    if (!last.empty()) field(textFirstName, last);
    field(textSex, rec.sex == 2 ? loadText(textFemale) : rec.sex == 1 ? loadText(textMale) : "");
    field(textIdentification, rec.fideId != 0 ? formatted("%ld", static_cast<long>(rec.fideId)) : "");
    field(textBirthDate, FormatDate(rec.birthDate));
    field(textFederation, federation(rec));
    field(textTitle, loadText(textTitles + rec.title));
    field(textRating, formatted("%4d", form == 132 ? RatingForCalculation(player) : rec.fideRating));
    canvas.setPen(colourBlack, 1, PenStyle::solid);
    canvas.drawLine(x0, y + lh / 4, right, y + lh / 4);
    y += lh;

    // Opponents without a rating count on the certificates over all games with the substitute
    // the norm check gave them.
    const bool substitute = form == 134 && normCode % 2 == 1;
    const int substituteRating = normCode <= normWgmSelected ? 2000 : ratingFloor();
    int counted = 0, sum = 0, total = 0;
    for (int r = 0; r < t.roundCount; ++r) {
        canvas.drawText(x0, y, formatted("%2d", r + 1));
        // Rounds not yet paired still take a numbered line, but their cells are not read.
        if (r < t.roundsPaired) {
            const RoundCell& c = cell(player, r);
            const int half = c.result / 5;
            // Added before the opponent is examined, so points from a round shown as "none" still
            // enter the running score, though not the average.
            total += half;
            if (c.opponent < 0 || c.opponent >= t.playerCount || resultKind(c.result) != kindPlayed) {
                canvas.drawText(x0 + f.chars(7), y, "none");
            } else {
                const PlayerRecord& o = t.players[c.opponent];
                canvas.drawText(x0 + f.chars(3), y, formatted("%3d", o.pairingNumber));
                canvas.drawText(x0 + f.chars(7), y, fitted(canvas, playerName(c.opponent), fifth(2) - x0 - f.chars(8)));
                canvas.drawText(fifth(2), y, roundTitle(canvas, o.title, f.chars(10)));
                canvas.drawText(fifth(2) + f.chars(11), y, federation(o));
                // On the certificates the opponent's title code, not the rating figure, decides
                // whether the rating is printed and averaged; form 132 takes every played game.
                if (form == 132 || o.title >= 1) {
                    const int rating = form == 132 ? RatingForCalculation(c.opponent) : o.fideRating;
                    canvas.drawText(fifth(3), y, formatted("%4d", rating));
                    ++counted;
                    sum += rating;
                } else {
                    canvas.drawText(fifth(3), y, formatted(" %s", "--"));
                    if (substitute) {
                        ++counted;
                        sum += substituteRating;
                    }
                }
                const std::string colour = c.colour == 1 ? loadText(textWhite) : c.colour == -1 ? loadText(textBlack) : "-";
                canvas.drawText(fifth(3) + f.chars(6), y, fitted(canvas, colour, f.chars(8)));
                canvas.drawText(fifth(4), y, half >= 2 ? "1" : half == 1 ? "\xBD" : "0");
            }
            canvas.drawText(fifth(4) + f.chars(4), y, pointsText(total));
        }
        y += lh;
    }
    canvas.drawLine(x0, y + lh / 4, right, y + lh / 4);
    y += lh;

    // Without a counted game there is no average: a dash instead of a figure.
    const bool hasAverage = counted > 0;
    // Adding about half the count makes the integer division round: 21605 over 9 games becomes
    // 21610 / 9 = 2401 instead of 2400.
    const int average = hasAverage ? (sum + (counted + 1) / 2) / counted : 0;
    const std::string dash = "-";
    if (form == 134) {
        const int column = x0 + width / 2;
        auto norm = [&](const char* name, int level) {
            const std::string need = hasAverage ? pointsText(normPointsNeeded(counted, average, level)) : dash;
            return std::string(name) + " norm : " + need + " pts.";
        };
        // Relies on the women's norm codes being consecutive, from normWimAll up to
        // normWgmSelected.
        const bool women = normCode >= normWimAll && normCode <= normWgmSelected;
        std::string category = dash;
        if (hasAverage) {
            // Categories are bands of 25 points, capped at 16: averages 2251 to 2275 give 1 and
            // 2450 gives 224 / 25 = 8. The women's scale starts 200 lower, so 2250 gives "8W".
            const int c = std::min(16, (average - (women ? 2026 : 2226)) / 25);
            category = std::to_string(c) + (women ? "W" : "");
        }
        canvas.drawText(x0, y, "Total Score : " + pointsText(total));
        y += lh;
        const std::pair<std::string, std::string> lines[] = {
            {norm("IGM", 2600), "R(a) :  " + (hasAverage ? formatted("%4d", average) : dash)},
            {norm("IM", 2450), "Category : " + category},
            {norm("WGM", 2400), formatted("Number of games : %d", counted)},
            {norm("WIM", 2250), "Tournament System : Kavendo"},
            {"Certified by the arbiters", "Date :"},
        };
        for (const auto& [left, rightText] : lines) {
            canvas.drawText(x0, y, left);
            canvas.drawText(column, y, rightText);
            y += lh;
        }
    } else {
        canvas.drawText(x0, y, loadText(textTotal) + formatted("%3.1lf", total / 2.0));
        y += lh;
        // Counts the games in the average, not those scored: on form 135 a win against an opponent
        // with title code 0 raises the total but not this figure.
        canvas.drawText(x0, y, loadText(textGames) + formatted("%d", counted));
        y += lh;
        canvas.drawText(x0, y, loadText(textAverage) + (hasAverage ? formatted("%4d", average) : dash));
        y += lh;
        if (form == 132) {
            canvas.drawText(x0, y, loadText(textPerformance) + formatted("%4d", PerformanceRating(player)));
            y += lh;
        }
        y += lh;
        canvas.drawText(x0, y, loadText(textSignature));
    }
}

} // namespace

void DrawCertificate(ListFrame& frame, int viewMode, int normCode) {
    if (viewMode == 134 || viewMode == 135) {
        // Must stay a named object: a temporary would restore the old module before the drawing
        // starts.
        EnglishTexts english;
        drawCertificate(frame, viewMode, normCode);
    } else {
        drawCertificate(frame, viewMode, normCode);
    }
}
