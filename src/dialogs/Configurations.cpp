#include "dialogs/Configurations.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

constexpr int kEntryNameNotValid = 105;
constexpr int kEntryDirectoryExists = 106;
constexpr int kEntryNameEmpty = 107;

} // namespace

bool isConfigurationName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

int newConfigurationNameError(const QString &projectsPath, const QString &name)
{
    if (name.isEmpty())
        return kEntryNameEmpty;
    if (!isConfigurationName(name))
        return kEntryNameNotValid;
    if (QFileInfo(projectsPath + QLatin1Char('/') + name).isDir())
        return kEntryDirectoryExists;
    if (findConfiguration(listConfigurations(projectsPath), name) >= 0)
        return kEntryDirectoryExists;
    return 0;
}

int createConfiguration(const QString &projectsPath, const QString &name)
{
    QDir projects(projectsPath);
    // One level only: a missing PROJECTS folder is a failure, not something to create here.
    if (!projects.exists() || !projects.mkdir(name))
        return kEntryNameNotValid;
    projects.mkpath(name + QStringLiteral("/bin"));
    return 0;
}

QStringList listConfigurations(const QString &projectsPath)
{
    QStringList names;
    QDirIterator it(projectsPath, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    return names;
}

int findConfiguration(const QStringList &names, const QString &name)
{
    const QString key = name.toUpper();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).toUpper() == key)
            return i;
    }
    return -1;
}

QString activeConfigurationName(const QString &projectFolder, const QString &projectsPath)
{
    if (projectFolder.isEmpty())
        return QString();
    const QString prefix = projectsPath + QLatin1Char('/');
    return projectFolder.startsWith(prefix) ? projectFolder.mid(prefix.size()) : QString();
}
