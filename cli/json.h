/*
 * Builds JSON text in one string through chained calls that append in the order they are made. A
 * value method or key() first calls comma(), which decides on a separator from hasItems, a stack
 * with one flag per open level, and from afterKey; then it appends its own text. Opening an object
 * or array pushes a level and closing it pops one, so the caller must pair begins with ends and
 * put a key before each value inside an object.
 */
#pragma once
// A small JSON writer for the command line's output. Texts of the program are code page 1252
// and come out as UTF-8; paths are the file system's bytes and come out as their own characters.

#include "platform/paths.h"
#include "platform/text.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
  public:
    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }

    JsonWriter& key(std::string_view k) {
        comma();
        quoted(k);
        out += ": ";
        afterKey = true;
        return *this;
    }
    JsonWriter& text(std::string_view cp1252) {
        comma();
        quoted(utf8FromCp1252(cp1252));
        return *this;
    }
    JsonWriter& path(std::string_view path) {
        comma();
        quoted(pathUtf8(path));
        return *this;
    }
    JsonWriter& number(long v) {
        comma();
        out += std::to_string(v);
        return *this;
    }
    // Half points as a decimal number of points (3 -> 1.5).
    JsonWriter& points(int halfPoints) {
        comma();
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", halfPoints / 2.0);
        out += b;
        return *this;
    }
    JsonWriter& boolean(bool v) {
        comma();
        out += v ? "true" : "false";
        return *this;
    }
    JsonWriter& null() {
        comma();
        out += "null";
        return *this;
    }
    // Takes integers and enums. The text and bool overloads below win over it when the type
    // matches exactly; without the const char* one a string literal would land here and come out
    // as its address.
    template <typename T> JsonWriter& field(std::string_view k, T v) { return key(k).number(long(v)); }
    JsonWriter& field(std::string_view k, std::string_view v) { return key(k).text(v); }
    JsonWriter& field(std::string_view k, const char* v) { return key(k).text(v); }
    JsonWriter& field(std::string_view k, const std::string& v) { return key(k).text(v); }
    JsonWriter& field(std::string_view k, bool v) { return key(k).boolean(v); }
    JsonWriter& pathField(std::string_view k, std::string_view path) { return key(k).path(path); }

    std::string str() const { return out + "\n"; }

  private:
    std::string out;
    std::vector<bool> hasItems; // per open level: something was written
    bool afterKey = false;

    // For {"a": 1, "b": 2}: key a finds false and only sets the flag, number 1 clears afterKey and
    // adds nothing, key b finds true and writes the comma.
    void comma() {
        if (afterKey) {
            afterKey = false;
            return;
        }
        if (!hasItems.empty()) {
            if (hasItems.back()) out += ", ";
            hasItems.back() = true;
        }
    }
    JsonWriter& open(char c) {
        comma();
        out += c;
        hasItems.push_back(false);
        return *this;
    }
    JsonWriter& close(char c) {
        out += c;
        if (!hasItems.empty()) hasItems.pop_back();
        return *this;
    }
    void quoted(std::string_view s) {
        out += '"';
        // Unsigned, because a signed byte of a UTF-8 character would be negative, count as a
        // control character below 0x20 and be escaped.
        for (unsigned char c : s) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    out += b;
                } else {
                    out += char(c);
                }
            }
        }
        out += '"';
    }
};
