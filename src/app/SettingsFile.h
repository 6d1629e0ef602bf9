#pragma once

#include "common/Result.h"

#include <QString>

struct Workspace;

// Orbiter.xml, the settings file in the program folder: the configuration of the last run, the last device
// address, the language and the four option flags.

// Fills the program settings of the workspace from the file, value by value, with the defaults for a
// missing file and a missing element. The file is read in one streaming pass; its first node is the root,
// whatever its name. A file that cannot be read, is refused by the bounds of kSettingsFileLimit or is not
// well-formed gives every setting its default and a failure that names the file and says why.
FileResult readSettingsFile(const QString &path, Workspace *ws);

// The settings file's content for the current program settings: the element tree alone, in its order.
QByteArray settingsFileContent(const Workspace &ws);

// Replaces the file whole; a failure names the file and the reason, and the old file stays.
FileResult writeSettingsFile(const QString &path, const Workspace &ws);
