// Copying the files of the distribution: the copy jobs of a section, each a source (one file
// item, or "#section" naming a list of them) and a destination location.
#pragma once

#include "install/setup.h"

#include <string>
#include <vector>

struct CopyItem {
    char disk = '1';   // upper case
    std::string rest;  // path on the disk, slashes; its last part may hold wildcards
    std::string label; // shown in "Copying %s"
    int sourceLine = 0;
};

// Codes of a copy job beside the file error codes: the user stopped it.
constexpr int copyAbortedAtFile = 18;
constexpr int copyAborted = 1;

// The file items of a copy job's source in list order (a "#section" that does not exist
// gives none). false with `problem` when a file item names no disk of section "disks".
bool jobItems(const Setup& setup, const std::string& source, int sourceLine, std::vector<CopyItem>& out,
              std::string& problem);

// Checks every job of `section` before anything is copied: its source items and its
// destination. false with `problem` (naming the line).
bool checkCopyJobs(const Setup& setup, const std::string& section, std::string& problem);

// The bytes the copy jobs of `section` will write, as far as their files are found now.
long long bytesToCopy(const Setup& setup, const std::string& section);

// The progress bar's range for `section`: a line counts one, a "#section" line the lines of
// that section.
int copyWorkCount(const Setup& setup, const std::string& section);

// Copies what `section` lists; 0 when every job ended well, else the code of the first that
// did not.
int CopyFiles(Setup& setup, const std::string& section);
int CopyJob(Setup& setup, const std::string& source, const std::string& destination, int sourceLine);
