#include "tournament/filestamp.h"

#include "tournament/filebytes.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace {

// 64 bits, eight bytes a step (the largest tournament, 850 KB, in a tenth of a millisecond):
// a change of any byte changes it, except by a chance of one in 2^64.
uint64_t checksumOf(const std::vector<uint8_t>& bytes) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
    auto step = [&h](uint64_t w) {
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    };
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        step(w);
    }
    uint64_t tail = 0;
    for (size_t k = 0; i + k < bytes.size(); ++k) tail |= uint64_t(bytes[i + k]) << (8 * k);
    step(tail);
    return h;
}

// One spelling of a path: relative names and "a/../b" lead to the same entry.
std::string key(const std::string& path) {
    std::error_code error;
    std::filesystem::path p = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : p).lexically_normal().string();
}

std::map<std::string, FileStamp>& remembered() {
    static std::map<std::string, FileStamp> stamps;
    return stamps;
}

} // namespace

bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.exists == b.exists && a.size == b.size && a.checksum == b.checksum;
}

FileStamp stampOfBytes(const std::vector<uint8_t>& bytes) {
    FileStamp s;
    s.exists = true;
    s.size = bytes.size();
    s.checksum = checksumOf(bytes);
    return s;
}

FileStamp stampOnDisk(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        // There but unreadable: a stamp that matches nothing remembered.
        FileStamp s;
        s.exists = true;
        s.size = uint64_t(st.st_size);
        s.checksum = ~0ull;
        return s;
    }
    return stampOfBytes(bytes);
}

void rememberFileStamp(const std::string& path, const std::vector<uint8_t>& bytes) {
    remembered()[key(path)] = stampOfBytes(bytes);
}

void rememberFileStamp(const std::string& path, const FileStamp& stamp) { remembered()[key(path)] = stamp; }

bool fileChangedSinceRemembered(const std::string& path) {
    auto it = remembered().find(key(path));
    if (it == remembered().end()) return false;
    FileStamp now = stampOnDisk(path);
    if (!now.exists) return false;
    return !(now == it->second);
}
