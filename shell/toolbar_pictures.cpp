// The toolbar's own pictures, drawn for it: the 14 tool pictures as pixel art, the result
// pictures composed from a small pixel font (a board result on one line; an encounter's score as
// two lines, white's side over black's), and the raised and pressed button frames. They make the
// program's resource module of the strip together with its empty template "TOOLBAR".
#include "shell/toolbar.h"

#include "results/teamresults.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// One colour of the pixel art: a character of the pictures and what it paints.
struct Ink {
    char key;
    Colour colour;
};

// '.' is the button face, so that a picture sits on its button without an edge.
// clang-format off
constexpr Ink palette[] = {
    {'.', buttonFaceColour}, {'k', 0x000000}, {'g', 0x808080}, {'l', 0xC0C0C0}, {'w', 0xFFFFFF},
    {'y', 0xF8D040}, {'o', 0xC09018}, {'b', 0x3870D8}, {'n', 0x1C3C80}, {'r', 0xD83030},
    {'m', 0x801818}, {'e', 0x30A848}, {'f', 0x186828}, {'t', 0xF0C8A0}, {'u', 0x906040},
    {'L', 0xF0D9B5}, {'D', 0xB58863},
};

// Tool buttons 540-553, in that order.
const char* const toolPictures[14][16] = {
    {   // 540 new tournament: a blank sheet with a spark
        "............o...",
        "...........oyo..",
        ".kkkkkkkkkoyyyo.",
        ".kwwwwwwwoyyyyyo",
        ".kwwwwwwwkoyyyo.",
        ".kwwwwwwwk.oyo..",
        ".kwwwwwwwk..o...",
        ".kwwwwwwwk......",
        ".kwwwwwwwk......",
        ".kwwwwwwwk......",
        ".kwwwwwwwk......",
        ".kwwwwwwwk......",
        ".kwwwwwwwk......",
        ".kwwwwwwwk......",
        ".kkkkkkkkk......",
        "................",
    },
    {   // 541 open: an open folder
        "................",
        "................",
        "................",
        ".kkkk...........",
        "kooook..........",
        "koooookkkkkkk...",
        "kooooooooooook..",
        "kooooooooooook..",
        "kooookkkkkkkkkkk",
        "koookyyyyyyyyyk.",
        "kookyyyyyyyyyk..",
        "kokyyyyyyyyyk...",
        "kkyyyyyyyyyk....",
        "kkkkkkkkkkk.....",
        "................",
        "................",
    },
    {   // 542 save: a floppy disk
        "................",
        ".kkkkkkkkkkkkk..",
        ".knnlllllllnnnk.",
        ".knnllllgllnnnk.",
        ".knnllllgllnnnk.",
        ".knnllllgllnnnk.",
        ".knnlllllllnnnk.",
        ".knnnnnnnnnnnnk.",
        ".knnnnnnnnnnnnk.",
        ".knwwwwwwwwwwnk.",
        ".knwggggggggwnk.",
        ".knwwwwwwwwwwnk.",
        ".knwggggggggwnk.",
        ".knwwwwwwwwwwnk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    },
    {   // 543 save as: a floppy disk and a pencil
        "kkkkkkkkkkk.....",
        "knnllllgnnnk....",
        "knnllllgnnnk....",
        "knnlllllnnnk....",
        "knnnnnnnnnnk....",
        "knwwwwwwwwnk....",
        "knwggggggwnk..kk",
        "knwwwwwwwwnk.krk",
        "knwggggggwnkkrrk",
        "kkkkkkkkkkkkykk.",
        "..........kyyk..",
        ".........kyyk...",
        "........kyyk....",
        ".......ktyk.....",
        ".......kkk......",
        "................",
    },
    {   // 544 new player: a player and a plus
        "................",
        "....kkk.........",
        "...kttttk.......",
        "..ktttttk.......",
        "..ktttttk.......",
        "...kttttk.......",
        "....kkk.........",
        "...kbbbbk.......",
        "..kbbbbbbk...ee.",
        ".kbbbbbbbbk..ee.",
        ".kbbbbbbbbk.eeee",
        ".kbbbbbbbbk.eeee",
        ".kbbbbbbbbk..ee.",
        ".kbbbbbbbbk..ee.",
        ".kkkkkkkkkk.....",
        "................",
    },
    {   // 545 edit player: a player and a pencil
        "................",
        "....kkk.........",
        "...kttttk.......",
        "..ktttttk.......",
        "..ktttttk.....kk",
        "...kttttk....krk",
        "....kkk.....krrk",
        "...kbbbbk..kykk.",
        "..kbbbbbbkkyyk..",
        ".kbbbbbbbkyyk...",
        ".kbbbbbbkyyk....",
        ".kbbbbbbktyk....",
        ".kbbbbbbkkk.....",
        ".kbbbbbbbbk.....",
        ".kkkkkkkkkk.....",
        "................",
    },
    {   // 546 pair a round: a white and a black pawn face to face
        "................",
        "..kkk...........",
        ".kwwwk.....kkk..",
        ".kwwwk....kgkkk.",
        ".kwwwk....kkkkk.",
        "..kkk.....kkkkk.",
        ".kwwwk.....kkk..",
        "..kwk.....kkkkk.",
        "..kwk......kkk..",
        ".kwwwk.....kkk..",
        "kwwwwwk...kgkkk.",
        "kwwwwwk..kgkkkkk",
        "kkkkkkk..kkkkkkk",
        "................",
        "................",
        "................",
    },
    {   // 547 current round: a board
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kLLLDDDLLLDDDk.",
        ".kLLLDDDLLLDDDk.",
        ".kLLLDDDLLLDDDk.",
        ".kDDDLLLDDDLLLk.",
        ".kDDDLLLDDDLLLk.",
        ".kDDDLLLDDDLLLk.",
        ".kLLLDDDLLLDDDk.",
        ".kLLLDDDLLLDDDk.",
        ".kLLLDDDLLLDDDk.",
        ".kDDDLLLDDDLLLk.",
        ".kDDDLLLDDDLLLk.",
        ".kDDDLLLDDDLLLk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    },
    {   // 548 players by pairing number: numbered lines
        ".kkkkkkkkkkkkkk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwnwwwwwwwwwk.",
        ".kwnnwwggggggwk.",
        ".kwwnwwwwwwwwwk.",
        ".kwwnwwggggggwk.",
        ".kwnnnwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwnnwwwwwwwwwk.",
        ".kwwwnwggggggwk.",
        ".kwwnwwwwwwwwwk.",
        ".kwnwwwggggggwk.",
        ".kwnnnwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    },
    {   // 549 players in alphabetical order: A to Z
        "................",
        "...nn......ee...",
        "..nnnn.....ee...",
        ".nn..nn....ee...",
        ".nnnnnn....ee...",
        ".nn..nn....ee...",
        ".nn..nn....ee...",
        "...........ee...",
        ".nnnnnn....ee...",
        "....nn.....ee...",
        "...nn....eeeeee.",
        "..nn......eeee..",
        ".nn........ee...",
        ".nnnnnn.........",
        "................",
        "................",
    },
    {   // 550 standings: a podium
        "................",
        "................",
        "................",
        ".....kkkkkk.....",
        ".....kyyyyk.....",
        ".....kyyoyk.....",
        ".....kyooyk.....",
        ".kkkkkyyoyk.....",
        ".klllkyyoyk.....",
        ".klllkyyoykkkkk.",
        ".klllkyoookuuuk.",
        ".klllkyyyykuuuk.",
        ".klllkyyyykuuuk.",
        ".klllkyyyykuuuk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    },
    {   // 551 standings with tie-breaks: a cup
        "................",
        "..kkkkkkkkkkkk..",
        ".kkyyyyyyyyyokk.",
        "k.kyyyyyyyyyok.k",
        "k.kyyyyyyyyyok.k",
        ".kkyyyyyyyyyokk.",
        "...kyyyyyyyok...",
        "....kyyyyyok....",
        ".....kyyyok.....",
        "......kyok......",
        "......kyok......",
        ".....kyyook.....",
        "....kkkkkkkk....",
        "....knnnnnnk....",
        "....kkkkkkkk....",
        "................",
    },
    {   // 552 print: a printer with its sheet
        "................",
        "....kkkkkkk.....",
        "....kwwwwwkk....",
        "....kwggggwk....",
        "....kwwwwwwk....",
        "..kkkkkkkkkkkk..",
        ".kllllllllllllk.",
        ".kllllllllllelk.",
        ".kllllllllllllk.",
        ".kggggggggggggk.",
        ".kkkwwwwwwwwkkk.",
        "...kwggggggwk...",
        "...kwwwwwwwwk...",
        "...kwggggggwk...",
        "...kkkkkkkkkk...",
        "................",
    },
    {   // 553 export the list: a sheet and an arrow out of it
        "................",
        ".kkkkkkkkk......",
        ".kwwwwwwwk......",
        ".kwggggwwk......",
        ".kwwwwwwwk......",
        ".kwggggwwk..e...",
        ".kwwwwwwwk..ee..",
        ".kwggggeeeeeeee.",
        ".kwwwwweeeeeeeee",
        ".kwggggeeeeeeee.",
        ".kwwwwwwwk..ee..",
        ".kwggggwwk..e...",
        ".kwwwwwwwk......",
        ".kwwwwwwwk......",
        ".kkkkkkkkk......",
        "................",
    },
};

// clang-format on

// The clear button (result type 0, or an encounter's score taken away).
const char* const clearPicture[16] = {
    "................", "................", "..rr........rr..", "..rrr......rrr..",
    "...rrr....rrr...", "....rrr..rrr....", ".....rrrrrr.....", "......rrrr......",
    "......rrrr......", ".....rrrrrr.....", "....rrr..rrr....", "...rrr....rrr...",
    "..rrr......rrr..", "..rr........rr..", "................", "................",
};

// The pixel font of the result pictures, 7 pixels high; 'h' is the half.
struct Glyph {
    char character;
    const char* rows[7];
};
const Glyph glyphs[] = {
    {'0', {".kk.", "k..k", "k..k", "k..k", "k..k", "k..k", ".kk."}},
    {'1', {".k.", "kk.", ".k.", ".k.", ".k.", ".k.", "kkk"}},
    {'2', {".kk.", "k..k", "...k", "..k.", ".k..", "k...", "kkkk"}},
    {'3', {"kkk.", "...k", "...k", ".kk.", "...k", "...k", "kkk."}},
    {'4', {"...k", "..kk", ".k.k", "k..k", "kkkk", "...k", "...k"}},
    {'5', {"kkkk", "k...", "kkk.", "...k", "...k", "k..k", ".kk."}},
    {'6', {".kk.", "k...", "k...", "kkk.", "k..k", "k..k", ".kk."}},
    {'7', {"kkkk", "...k", "..k.", "..k.", ".k..", ".k..", ".k.."}},
    {'8', {".kk.", "k..k", "k..k", ".kk.", "k..k", "k..k", ".kk."}},
    {'h', {".k...", "kk..k", ".k.k.", "..k..", ".k.kk", "k..k.", "..kkk"}},
    {'-', {"...", "...", "...", "kkk", "...", "...", "..."}},
    {'+', {".....", "..k..", "..k..", "kkkkk", "..k..", "..k..", "....."}},
};
constexpr int glyphHeight = 7;

// A picture as characters of the palette, row by row.
using Picture = std::array<std::string, toolbarPictureSize>;

Picture blankPicture() {
    Picture p;
    p.fill(std::string(toolbarPictureSize, '.'));
    return p;
}

Picture pictureOf(const char* const rows[toolbarPictureSize]) {
    Picture p;
    for (int r = 0; r < toolbarPictureSize; ++r)
        p[r] = rows[r];
    return p;
}

// `text` in the pixel font with `ink`: one column between the characters, none when the text
// would not fit the picture otherwise.
std::vector<std::string> lettering(const std::string& text, char ink) {
    std::vector<const Glyph*> line;
    int width = 0;
    for (char c : text)
        for (const Glyph& g : glyphs)
            if (g.character == c) {
                line.push_back(&g);
                width += static_cast<int>(std::string(g.rows[0]).size());
            }
    const int gap = width + static_cast<int>(line.size()) - 1 <= toolbarPictureSize ? 1 : 0;
    std::vector<std::string> rows(glyphHeight);
    for (size_t i = 0; i < line.size(); ++i)
        for (int r = 0; r < glyphHeight; ++r) {
            std::string part = line[i]->rows[r];
            for (char& c : part)
                if (c == 'k') c = ink;
            rows[r] += part;
            if (i + 1 < line.size()) rows[r] += std::string(gap, '.');
        }
    return rows;
}

void put(Picture& p, int top, int left, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int y = top + static_cast<int>(r), x = left + static_cast<int>(c);
            if (rows[r][c] != '.' && y >= 0 && y < toolbarPictureSize && x >= 0 && x < toolbarPictureSize)
                p[y][x] = rows[r][c];
        }
}

// A board result on one line; `notPlayed` underlines it with dots.
Picture boardResultPicture(const std::string& text, char ink, bool notPlayed) {
    Picture p = blankPicture();
    const std::vector<std::string> rows = lettering(text, ink);
    put(p, (toolbarPictureSize - glyphHeight) / 2,
        (toolbarPictureSize - static_cast<int>(rows[0].size())) / 2, rows);
    if (notPlayed)
        for (int x = 2; x < toolbarPictureSize - 1; x += 2)
            p[13][x] = ink;
    return p;
}

// Half points as the lists write them: "3h" is three and a half, "h" a half.
std::string pointsText(int halfPoints) {
    std::string s = halfPoints >= 2 || halfPoints == 0 ? std::to_string(halfPoints / 2) : "";
    if (halfPoints % 2) s += 'h';
    return s;
}

// An encounter's score: white's side on the upper line, black's on the lower, each behind a
// square of its colour.
Picture encounterPicture(const std::string& white, const std::string& black) {
    Picture p = blankPicture();
    put(p, 2, 0, {"kkk", "kwk", "kwk", "kwk", "kkk"});
    put(p, 10, 0, {"kkk", "kkk", "kkk", "kkk", "kkk"});
    const std::vector<std::string> upper = lettering(white, 'k'), lower = lettering(black, 'k');
    put(p, 1, 4 + (12 - static_cast<int>(upper[0].size())) / 2, upper);
    put(p, 9, 4 + (12 - static_cast<int>(lower[0].size())) / 2, lower);
    return p;
}

// The 11 result pictures: board results (boards 0), or the encounter scores of the result
// buttons for that many boards; a button without an entry shows an empty picture.
std::vector<Picture> resultPictures(int boards) {
    std::vector<Picture> pictures;
    if (boards == 0) {
        // Result types 1-10 after the clear button: played, forfeited, not played.
        struct Lettered {
            const char* text;
            char ink;
            bool notPlayed;
        };
        static const Lettered types[] = {
            {"1-0", 'k', false}, {"h-h", 'k', false}, {"0-1", 'k', false}, {"+-", 'm', false},
            {"-+", 'm', false},  {"--", 'm', false},  {"1-1", 'n', true},  {"1-h", 'n', true},
            {"h-1", 'n', true},  {"h-h", 'n', true},
        };
        pictures.push_back(pictureOf(clearPicture));
        for (const Lettered& t : types)
            pictures.push_back(boardResultPicture(t.text, t.ink, t.notPlayed));
        return pictures;
    }
    for (int button = 0; button <= lastToolbarButton - firstResultButton; ++button) {
        int white = 0, black = 0;
        if (!encounterScoreOfResultButton(button, boards, white, black))
            pictures.push_back(blankPicture());
        else if (white == moveHalfGamePoint)
            pictures.push_back(encounterPicture("+h", "-h"));
        else if (black < 0)
            pictures.push_back(pictureOf(clearPicture));
        else
            pictures.push_back(encounterPicture(pointsText(white), pointsText(black)));
    }
    return pictures;
}

Colour inkColour(char key) {
    for (const Ink& ink : palette)
        if (ink.key == key) return ink.colour;
    return buttonFaceColour;
}

// The pictures side by side in one strip, 16 pixels high.
Bitmap stripOf(const std::vector<Picture>& pictures) {
    Bitmap b;
    b.width = toolbarPictureSize * static_cast<int>(pictures.size());
    b.height = toolbarPictureSize;
    b.pixels.resize(static_cast<size_t>(b.width) * b.height);
    for (size_t i = 0; i < pictures.size(); ++i)
        for (int y = 0; y < toolbarPictureSize; ++y)
            for (int x = 0; x < toolbarPictureSize; ++x)
                b.pixels[static_cast<size_t>(y) * b.width + i * toolbarPictureSize + x] =
                    inkColour(pictures[i][y][x]);
    return b;
}

// The button's frame: light above and left, shadow below and right, the other way round while
// pressed.
Bitmap frameBitmap(bool pressed) {
    constexpr Colour light = 0xFFFFFF, shadow = 0x808080, dark = 0x303030;
    Bitmap b;
    b.width = toolbarButtonWidth;
    b.height = toolbarButtonHeight;
    b.pixels.assign(static_cast<size_t>(b.width) * b.height, buttonFaceColour);
    auto set = [&](int x, int y, Colour c) { b.pixels[static_cast<size_t>(y) * b.width + x] = c; };
    const int right = b.width - 1, bottom = b.height - 1;
    for (int x = 0; x <= right; ++x) {
        set(x, 0, pressed ? dark : light);
        set(x, bottom, pressed ? light : dark);
        if (x > 0 && x < right) {
            set(x, 1, pressed ? shadow : buttonFaceColour);
            set(x, bottom - 1, pressed ? buttonFaceColour : shadow);
        }
    }
    for (int y = 0; y <= bottom; ++y) {
        set(0, y, pressed ? dark : light);
        set(right, y, pressed ? light : dark);
        if (y > 0 && y < bottom) {
            set(1, y, pressed ? shadow : buttonFaceColour);
            set(right - 1, y, pressed ? buttonFaceColour : shadow);
        }
    }
    return b;
}

ResourceModule buildResources() {
    ResourceModule m;
    DialogTemplate strip;
    strip.name = "TOOLBAR";
    strip.width = 100;
    strip.height = 50;
    strip.insideMainWindow = true;
    m.dialogs.emplace(strip.name, strip);
    m.bitmaps.emplace("button1", frameBitmap(false));
    m.bitmaps.emplace("button2", frameBitmap(true));
    std::vector<Picture> tools;
    for (const auto& rows : toolPictures)
        tools.push_back(pictureOf(rows));
    m.bitmaps.emplace("toolsbar", stripOf(tools));
    m.bitmaps.emplace("resultsbar", stripOf(resultPictures(0)));
    m.bitmaps.emplace("result4bar", stripOf(resultPictures(4)));
    m.bitmaps.emplace("result6bar", stripOf(resultPictures(6)));
    m.bitmaps.emplace("result8bar", stripOf(resultPictures(8)));
    return m;
}

// A greyed copy: the face stays, everything else fades towards it by its brightness.
Bitmap greyed(const Bitmap& source) {
    Bitmap b = source;
    for (Colour& c : b.pixels) {
        if (c == buttonFaceColour) continue;
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, bl = c & 0xFF;
        const int level = 0x90 + (r * 30 + g * 59 + bl * 11) / 100 * 0x40 / 0xFF;
        c = static_cast<Colour>(level << 16 | level << 8 | level);
    }
    return b;
}

} // namespace

const ResourceModule& toolbarResources() {
    static const ResourceModule resources = buildResources();
    return resources;
}

const Bitmap& greyedStrip(const std::string& name) {
    static std::map<std::string, Bitmap> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    const Bitmap* source = toolbarResources().bitmap(name);
    return made.emplace(name, source ? greyed(*source) : Bitmap{}).first->second;
}
