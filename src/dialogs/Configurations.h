#pragma once

#include <QString>
#include <QStringList>

// The configurations on disk: one folder per configuration below PROJECTS.

// Why a new configuration of this name cannot be created, as the string table entry to show; 0 when the
// folder can be created. The empty name gives 107; a name that would leave PROJECTS or name no folder of
// its own ("/", "\", ".", "..", blanks only), or that Windows refuses as a folder name, gives 105; the name
// of an existing configuration, also when it differs only in letter case, gives 106 (configurations travel
// between machines whose file systems ignore case).
int newConfigurationNameError(const QString &projectsPath, const QString &name);

// Whether the name names a folder of its own directly below PROJECTS: not empty, no "/" or "\", not "."
// or "..", not blanks only.
bool isConfigurationName(const QString &name);

// Whether Windows makes a folder of exactly this name: no control character and none of < > : " | ? * / \,
// no dot or blank at the end, and not a device name (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, with
// or without an extension, in any letter case).
bool isWindowsFolderName(const QString &name);

// Creates PROJECTS/<name> and its bin folder. The entry to show on failure (105), 0 on success.
int createConfiguration(const QString &projectsPath, const QString &name);

// The names of the folders below PROJECTS, sorted ignoring letter case.
QStringList listConfigurations(const QString &projectsPath);

// The index of the name in the list, comparing upper-cased texts; -1 when it is not there.
int findConfiguration(const QStringList &names, const QString &name);

// The name of the active configuration from the project folder: the part after the PROJECTS path and its
// separator; empty when no configuration is open.
QString activeConfigurationName(const QString &projectFolder, const QString &projectsPath);
