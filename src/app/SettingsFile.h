#pragma once

#include "common/Result.h"

#include <QString>

struct Workspace;

// Orbiter.xml, the settings file in the program folder: the configuration of the last run, the last device
// address, the language and the four option flags.

// Fills the program settings of the workspace from the file, value by value, with the defaults for a
// missing file, a missing element, or a file that is not well-formed XML.
void readSettingsFile(const QString &path, Workspace *ws);

// The settings file's content for the current program settings: the element tree alone, in its order.
QByteArray settingsFileContent(const Workspace &ws);

// Replaces the file whole; a failure names the file and the reason, and the old file stays.
FileResult writeSettingsFile(const QString &path, const Workspace &ws);
