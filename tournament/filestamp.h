#pragma once
// What a tournament file held when this program last read or wrote it, so that the window's
// save can tell that another program (a bravoni-cli command, a second window) changed the file
// in between, and ask before it overwrites that change.
//
// The size and a checksum of the bytes decide; the modification time alone does not (touching
// a file changes nothing in it, and a coarse clock can hide a rewrite within its tick).

#include <cstdint>
#include <string>
#include <vector>

struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    uint64_t checksum = 0;
};

bool operator==(const FileStamp& a, const FileStamp& b);

// The stamp of `bytes` (what was just read from or written to a file).
FileStamp stampOfBytes(const std::vector<uint8_t>& bytes);
// The stamp of the file as it is on disk now (exists false when there is none).
FileStamp stampOnDisk(const std::string& path);

// Records what the file at `path` holds now (called with the bytes just read or written).
void rememberFileStamp(const std::string& path, const std::vector<uint8_t>& bytes);
// Records the stamp of the file as it is on disk now (the user chose to overwrite it).
void rememberFileStamp(const std::string& path, const FileStamp& stamp);
// True when the program remembers `path` and the file there now holds other bytes. A file that
// is gone, or one never read or written here, has no change to lose.
bool fileChangedSinceRemembered(const std::string& path);
