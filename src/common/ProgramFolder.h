#pragma once

// Where the program keeps its folder: beside the executable when it runs portable, or in the user's data
// folder when the package installed it.

#include <QString>

inline const QString kApplicationName = QStringLiteral("Orbiter");

struct ProgramFolderChoice
{
    bool installed = false;
    QString programFolder;
    // The language files shipped with an installed program; empty when portable.
    QString shippedLanguagePath;
};

// Installed when the executable lies in the package's layout (a share/orbiter folder beside its bin folder):
// the program folder is the user's data folder, created here on first start. Portable in every other case:
// the executable's folder. Write permission plays no part, since root may write everywhere.
ProgramFolderChoice chooseProgramFolder(const QString &executableFolder);
