// The two writers of an export: text with padded, comma or tab separated columns, and a web page.

#include "views/export.h"

#include "platform/text.h"
#include "platform/texts.h"
#include "views/exporttexts.h"

#include <algorithm>

namespace {

// ---- Text ----------------------------------------------------------------------------------

// The run of fill characters of the padded columns.
const std::string& fillText() {
    // The text is loaded anew on each call; the static only keeps the returned reference valid,
    // and the next call overwrites what it refers to.
    static std::string fill;
    fill = loadText(144);
    // WriteSeparator takes its index modulo the length of this text, so an empty one would be a
    // division by zero.
    if (fill.empty()) fill = " ";
    return fill;
}

// A text with neither a comma nor a quote comes back unchanged. Otherwise Open "A", East becomes
// "Open ""A"", East" with its outer quotes.
std::string commaField(const std::string& text) {
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Writes the cells up to the last one that has text, so a line carries no trailing fill or
// separators and a row of empty cells adds nothing. The caller ends the line.
void writeCells(std::string& out, const std::vector<ExportCell>& cells, int separator) {
    int last = -1;
    for (int i = 0; i < int(cells.size()); ++i)
        if (!cells[size_t(i)].text.empty()) last = i;
    const size_t lineStart = out.size();
    int start = 0; // character column where the cell starts (padded columns)
    for (int i = 0; i <= last; ++i) {
        const ExportCell& c = cells[size_t(i)];
        if (i > 0) {
            const ExportCell& before = cells[size_t(i - 1)];
            if (separator == separatorPadded) {
                // Counted from the start of the line, because `out` also holds the lines before
                // it. Code page 1252 has one byte a character, so bytes are columns. With a first
                // cell of width 5, the text "abc" gets 2 fill characters; "abcdef" is already past
                // column 5 and gets 1.
                int written = int(out.size() - lineStart);
                // A text wider than its column still keeps one fill character before the next.
                int width = std::max(start - written, written > 0 && out.back() != ' ' && !c.text.empty() ? 1 : 0);
                WriteSeparator(out, width, separator);
            } else {
                // A heading over three columns is followed by three separators, which puts the
                // next heading in the field of the fourth column.
                for (int k = 0; k < before.span; ++k) WriteSeparator(out, 0, separator);
            }
        }
        out += separator == separatorComma ? commaField(c.text) : c.text;
        // Adds the declared width and not the length of the text, so the columns after an overlong
        // cell fall back into place as soon as there is room.
        start += c.width;
    }
}

// ---- Web page ------------------------------------------------------------------------------

std::string escaped(const std::string& cp1252) {
    // The conversion comes first. Bytes of a multi-byte UTF-8 character never equal an ASCII
    // character, so the loop can replace byte by byte. The double quote is included because the
    // result also goes into attribute values.
    std::string text = utf8FromCp1252(cp1252), out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr const char* styleSheet =
    "body{font-family:system-ui,-apple-system,\"Segoe UI\",Roboto,sans-serif;margin:1.5rem;color:#111;background:#fff}\n"
    "h1{font-size:1.4rem;margin:0 0 .3rem}header p{margin:.1rem 0}\n"
    "table{border-collapse:collapse;margin:1rem 0 1.5rem}\n"
    "caption{font-weight:bold;font-size:1.1rem;text-align:left;padding:.3rem 0}\n"
    "th,td{padding:.15rem .6rem;text-align:left;white-space:nowrap}\n"
    "thead th{border-bottom:2px solid #333;vertical-align:bottom}\n"
    "tbody tr:nth-child(even){background:#f0f0f0}\n"
    ".n{text-align:right;font-variant-numeric:tabular-nums}\n"
    "tr.match td{font-weight:bold;background:#dde3ea}\n"
    "tbody+tbody{border-top:.8rem solid #fff}\n"
    ".sr{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap}\n"
    "@media print{body{margin:0}tbody tr:nth-child(even){background:none}}\n";

// The page under construction. `caption` holds a list title, already escaped, until a table opens
// and takes it. Between calls an open table has an open tbody: whoever calls openTable must write
// that tag, and closeTable ends both.
struct PageWriter {
    std::string out;
    bool inTable = false;
    std::string caption;

    void openTable() {
        if (inTable) return;
        out += "<table>\n";
        if (!caption.empty()) out += "<caption>" + caption + "</caption>\n";
        // Emptied once used, so a caption still present later means that no table followed its
        // title.
        caption.clear();
        inTable = true;
    }
    void closeTable() {
        if (inTable) out += "</tbody>\n</table>\n";
        inTable = false;
    }
    void headings(const ExportLine& l) {
        // Column headings start a table of their own. Without this call openTable would return at
        // once and a second thead would land inside the running tbody.
        closeTable();
        openTable();
        out += "<thead>\n<tr>";
        for (const ExportCell& c : l.cells) {
            out += "<th scope=\"col\"";
            if (c.span > 1) out += " colspan=\"" + std::to_string(c.span) + "\"";
            if (c.numeric) out += " class=\"n\"";
            out += ">";
            // Three cases: a text with a different label becomes an abbreviation that carries the
            // label, a text alone is written as it is, and an empty text with a label gets a span
            // that the style sheet hides from view but a screen reader still says.
            std::string text = trimmed(c.text);
            if (!text.empty() && !c.label.empty() && c.label != text)
                out += "<abbr title=\"" + escaped(c.label) + "\">" + escaped(text) + "</abbr>";
            else if (!text.empty()) out += escaped(text);
            else if (!c.label.empty()) out += "<span class=\"sr\">" + escaped(c.label) + "</span>";
            out += "</th>";
        }
        out += "</tr>\n</thead>\n<tbody>\n";
    }
    void row(const ExportLine& l) {
        // A list without column headings gets its table from its first row.
        if (!inTable) {
            openTable();
            out += "<tbody>\n";
        }
        out += l.kind == ExportLineKind::group ? "<tr class=\"match\">" : "<tr>";
        for (const ExportCell& c : l.cells) {
            out += c.numeric ? "<td class=\"n\">" : "<td>";
            out += escaped(trimmed(c.text)) + "</td>";
        }
        out += "</tr>\n";
    }
};

} // namespace

void WriteSeparator(std::string& out, int width, int separator) {
    if (separator == separatorComma) {
        out += ',';
    } else if (separator == separatorTab) {
        out += '\t';
    } else {
        const std::string& fill = fillText();
        // Each gap starts again at the first fill character, and a width of 0 or less writes
        // nothing.
        for (int k = 0; k < width; ++k) out += fill[size_t(k) % fill.size()];
    }
}

std::string exportText(const ExportDocument& document, int separator) {
    std::string out;
    for (const ExportLine& l : document.lines) {
        // Skipped before the line end is written, so that no empty line is left in its place.
        if (l.webOnly) continue;
        switch (l.kind) {
        case ExportLineKind::header:
            // Header cells ignore widths and the chosen separator; what stands between them comes
            // from their own `trail`.
            for (const ExportCell& c : l.cells) out += c.text + c.trail;
            break;
        case ExportLineKind::gap:
        case ExportLineKind::blank: break;
        default: writeCells(out, l.cells, separator);
        }
        out += "\r\n";
    }
    return out;
}

std::string exportHtml(const ExportDocument& document) {
    PageWriter page;
    std::string language = loadText(textExportLanguage);
    if (language.empty()) language = "en";
    const std::string title = document.pageTitle.empty() ? loadText(2) : document.pageTitle;
    page.out = "<!DOCTYPE html>\n<html lang=\"" + escaped(language) +
               "\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
               escaped(title) + "</title>\n<style>\n" + styleSheet + "</style>\n</head>\n<body>\n";

    // The header block first; the lists follow in the main part.
    bool header = false;
    // Header lines are gathered in a pass of their own, wherever they stand in the document. The
    // header element opens at the first cell with text, so a document without any gets no empty
    // element.
    for (const ExportLine& l : document.lines) {
        if (l.kind != ExportLineKind::header) continue;
        std::string rest;
        for (size_t k = 0; k < l.cells.size(); ++k) {
            std::string text = trimmed(l.cells[k].text);
            if (text.empty()) continue;
            if (!header) page.out += "<header>\n";
            header = true;
            // Written at once while the other cells wait in `rest`, so the heading precedes the
            // paragraph even when its cell is not the first of the line.
            if (l.cells[k].lead) {
                page.out += "<h1>" + escaped(text) + "</h1>\n";
                continue;
            }
            rest += (rest.empty() ? "" : ", ") + escaped(text);
        }
        if (!rest.empty()) page.out += "<p>" + rest + "</p>\n";
    }
    if (header) page.out += "</header>\n";

    page.out += "<main>\n";
    for (const ExportLine& l : document.lines) {
        switch (l.kind) {
        case ExportLineKind::header: break;
        case ExportLineKind::title: {
            page.closeTable();
            // A title without a table (a list without rows) still says what was exported.
            if (!page.caption.empty()) page.out += "<h2>" + page.caption + "</h2>\n";
            std::string text;
            for (const ExportCell& c : l.cells) {
                std::string part = trimmed(c.text);
                if (!part.empty()) text += (text.empty() ? "" : " ") + escaped(part);
            }
            page.caption = text;
            break;
        }
        case ExportLineKind::heading: page.headings(l); break;
        case ExportLineKind::row:
        case ExportLineKind::group: page.row(l); break;
        case ExportLineKind::gap:
            // A gap splits the rows into two bodies of the same table, and the style sheet draws
            // the space between them. Outside a table it has no effect.
            if (page.inTable) page.out += "</tbody>\n<tbody>\n";
            break;
        case ExportLineKind::blank: page.closeTable(); break;
        case ExportLineKind::note: {
            page.closeTable();
            std::string text;
            // The cells are joined as they are and trimmed only as a whole, which keeps the spaces
            // between the parts of a footnote.
            for (const ExportCell& c : l.cells) text += c.text;
            page.out += "<p>" + escaped(trimmed(text)) + "</p>\n";
            break;
        }
        }
    }
    page.closeTable();
    // A title without a table (a list without rows) still says what was exported.
    if (!page.caption.empty()) page.out += "<h2>" + page.caption + "</h2>\n";
    page.out += "</main>\n</body>\n</html>\n";
    return page.out;
}
