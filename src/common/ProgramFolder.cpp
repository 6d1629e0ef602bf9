#include "common/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

ProgramFolderChoice chooseProgramFolder(const QString &executableFolder)
{
    ProgramFolderChoice choice;
    const QString executable = QDir::cleanPath(executableFolder);
    const QString shared = QDir::cleanPath(executable + QStringLiteral("/../share/orbiter"));
    if (!QFileInfo(shared).isDir()) {
        choice.programFolder = executable;
        return choice;
    }
    choice.installed = true;
    // The application's data location, named the same whatever the running binary is called.
    choice.programFolder = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                           QLatin1Char('/') + kApplicationName);
    choice.shippedLanguagePath = shared + QStringLiteral("/LANGUAGE");
    // A folder that cannot be created shows up later where it is needed, as in the portable case.
    QDir().mkpath(choice.programFolder);
    return choice;
}
