#pragma once
// Little-endian field readers and writers for the program's binary files. A reader never
// reads past its bytes: a read beyond the end gives 0 and marks the reader failed, so a
// decoder can read a whole block and test `ok()` once.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct ByteReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bool failed = false;

    ByteReader(const uint8_t* d, size_t n) : data(d), size(n) {}

    bool ok() const { return !failed; }
    size_t remaining() const { return failed ? 0 : size - pos; }
    bool atEnd() const { return pos >= size; }

    // True when n more bytes are there; otherwise the reader fails.
    bool need(size_t n) {
        if (failed || n > size - pos) {
            failed = true;
            return false;
        }
        return true;
    }
    uint8_t u8() { return need(1) ? data[pos++] : 0; }
    int8_t i8() { return static_cast<int8_t>(u8()); }
    uint16_t u16() {
        if (!need(2)) return 0;
        uint16_t v = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        return v;
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() {
        if (!need(4)) return 0;
        uint32_t v = static_cast<uint32_t>(data[pos]) | (static_cast<uint32_t>(data[pos + 1]) << 8) |
                     (static_cast<uint32_t>(data[pos + 2]) << 16) | (static_cast<uint32_t>(data[pos + 3]) << 24);
        pos += 4;
        return static_cast<int32_t>(v);
    }
    void bytes(void* out, size_t n) {
        if (!need(n)) {
            std::memset(out, 0, n);
            return;
        }
        std::memcpy(out, data + pos, n);
        pos += n;
    }
    void skip(size_t n) {
        if (need(n)) pos += n;
    }
    // A fixed-size text field: the bytes up to the first NUL, at most n - 1 of them (the field
    // always has room for its terminator, so a text that fills it was not terminated).
    std::string text(size_t n) {
        if (!need(n)) return {};
        const char* p = reinterpret_cast<const char*>(data + pos);
        size_t len = 0;
        while (len + 1 < n && p[len] != 0) ++len;
        pos += n;
        return std::string(p, len);
    }
};

struct ByteWriter {
    std::vector<uint8_t> out;

    void u8(uint8_t v) { out.push_back(v); }
    void i8(int8_t v) { out.push_back(static_cast<uint8_t>(v)); }
    void u16(uint16_t v) {
        out.push_back(static_cast<uint8_t>(v & 0xff));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void i32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void bytes(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void zeros(size_t n) { out.insert(out.end(), n, 0); }
    // A fixed-size text field: the text cut to n - 1 bytes, NUL-padded to n.
    void text(const std::string& s, size_t n) {
        size_t len = s.size() < n ? s.size() : n - 1;
        bytes(s.data(), len);
        zeros(n - len);
    }
};

// Byte-wise comparison of two 4-character version texts ("3.07").
inline int compareVersion(const char* a, const char* b) { return std::memcmp(a, b, 4); }

// Reads a whole plain file; false when it cannot be opened or read, when it is no plain file (a
// folder, a named pipe, a device) or when it holds more than maxReadFileBytes.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
inline constexpr long long maxReadFileBytes = 1ll << 30;

// Writes bytes to a temporary file created beside `path` (exclusively, never through a link,
// under a short name of its own), checks every write, syncs and closes it, gives it the mode of
// the file it replaces and renames it over `path` only when all went well; then the folder is
// synced, so that the new name survives a power cut. A write-protected `path` (no write
// permission) or one that is not a plain file is refused. A `path` that is a symbolic link of
// this user is followed: the file it leads to is replaced, in its own folder (another user's
// link is refused). On failure the old file stays whole,
// the temporary file is removed, and `cause` (may be null) receives why, as a language text in
// code page 1252 ("the disk is full"). A file size limit ends in a refusal, not in SIGXFSZ.
// Temporary files that a killed run of the program left in that folder are removed.
bool writeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes, std::string* cause = nullptr);

// The file writeFileSafely replaces for `path`: the path itself, or where this user's links
// lead. Empty, with `error` set (an errno value or a code below), when it refuses to: the file
// is write-protected or no plain file, or the path is another user's link. For a writer of its
// own (the PDF job) that renames into place as writeFileSafely does.
std::string replaceablePath(const std::string& path, int& error);

// The temporary file's name prefix; a leftover is ".bravoni-HOST-PID-RANDOM.tmp".
inline constexpr char temporaryFilePrefix[] = ".bravoni-";

// Why a file could not be written, for an errno value (or the codes below), as a language
// text in code page 1252: the program's own wording for the common causes, the system's for
// the rest.
std::string fileErrorText(int error);
constexpr int fileErrorWriteProtected = -1; // the target has no write permission
constexpr int fileErrorNotAFile = -2;       // the target is a folder, a device or a pipe
constexpr int fileErrorForeignLink = -3;    // the target is a symbolic link of another user

// Tests only: when not negative, writeFileSafely fails after writing this many bytes, as a
// full disk would.
extern long fileWriteFaultAfter;
