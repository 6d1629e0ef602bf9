#pragma once

// The bounds of every file the program reads, named once. Each lies far above the largest file the
// program itself writes and low enough that a file at the bound is read in well under a second and in a
// few megabytes; a file beyond one is refused before it is parsed, with a message that names it.

#include "common/Result.h"

#include <QByteArray>
#include <QString>

struct FileLimit
{
    qint64 maxBytes;
    const char *kind; // what the refusal calls the file: "a project file"
};

// ParGen.xml, OPC_UA_Server.xml, SNMP_Trap.xml. The largest a window writes, SNMP_Trap.xml with both
// tables full and every cell at the length its column takes, is about 200 KB.
inline constexpr FileLimit kProjectFileLimit{qint64(2) * 1024 * 1024, "a project file"};
// A table imported from a spreadsheet: as large as the largest project file, with room for quoting.
inline constexpr FileLimit kCsvFileLimit{qint64(2) * 1024 * 1024, "a CSV file"};
// Orbiter.xml: twelve elements, under 2 KB even with the longest configuration name.
inline constexpr FileLimit kSettingsFileLimit{qint64(64) * 1024, "the settings file"};
// A language file naming all 4200 entries with texts of 40 characters takes about 400 KB in UTF-16.
inline constexpr FileLimit kLanguageFileLimit{qint64(4) * 1024 * 1024, "a language file"};

// The program's XML files are three elements deep and their rows carry at most 14 attributes. The
// parser checks each element's attributes against all the others, so their number must stay small for
// the time to grow linearly with the file.
inline constexpr int kMaxXmlDepth = 16;
inline constexpr int kMaxXmlAttributes = 32;

// Reads the whole file at path into bytes. Refused before anything is read: a folder, anything else that
// is not a regular file (a pipe, which would block the reading, or a device, which may never end) and a
// file larger than the limit. A failure names the file and says why.
FileResult readLimitedFile(const QString &path, const FileLimit &limit, QByteArray *bytes);
