#include "dialogs/Configurations.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kEntryNameNotValid = 105;
constexpr int kEntryDirectoryExists = 106;
constexpr int kEntryNameEmpty = 107;

// Names Windows keeps for its devices; "con" or "con.txt" there opens the console, not a folder.
bool isWindowsDeviceName(const QString &name)
{
    // The device is named by what comes before the first dot, blanks at its end aside.
    QString stem = name.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    stem = stem.toUpper();
    static const QStringList kDevices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                         QStringLiteral("NUL")};
    if (kDevices.contains(stem))
        return true;
    if (stem.size() != 4 || !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar number = stem.at(3);
    return (number >= QLatin1Char('0') && number <= QLatin1Char('9')) || number == QChar(0x00B9) ||
           number == QChar(0x00B2) || number == QChar(0x00B3);
}

} // namespace

bool isWindowsFolderName(const QString &name)
{
    static const QString kRefused = QStringLiteral("<>:\"|?*/\\");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || kRefused.contains(c))
            return false;
    }
    // Windows drops a dot or a blank at the end of a folder name, so the folder would not bear the name.
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    return !isWindowsDeviceName(name);
}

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
    // A configuration is copied between machines, so its name must make a folder on Windows too.
    if (!isConfigurationName(name) || !isWindowsFolderName(name))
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
    // Sorted as a reader looks a name up, ignoring letter case; names equal but for case keep a fixed order.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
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
