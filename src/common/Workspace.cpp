/*
 * Holds the one process-wide Workspace, a function-local static created on the first call, with
 * the folder and file paths that the rest of the program shares. setProgramFolder must run before
 * the folder lookups and language loading, because they build on its paths. setProjectFiles must
 * run after projectFolder is set. Small parsers turn stored IPv4 and SNMPv3 texts into parts and
 * codes. loadLanguageInUse fills the string table from the workspace's language setting.
 */
#include "common/Workspace.h"

#include "language/StringTable.h"
#include "text/AsciiText.h"

#include <QDir>

Workspace &workspace()
{
    static Workspace instance;
    return instance;
}

void Workspace::setProgramFolder(const QString &folder)
{
    // cleanPath drops a trailing separator, so "C:/Prog/" gives "C:/Prog/MASTER", not a doubled
    // slash.
    programFolder = QDir::cleanPath(folder);
    masterPath = programFolder + QStringLiteral("/MASTER");
    projectsPath = programFolder + QStringLiteral("/PROJECTS");
    languagePath = programFolder + QStringLiteral("/LANGUAGE");
}

QString Workspace::configurationFolder(const QString &name) const
{
    return projectsPath + QLatin1Char('/') + name;
}

QStringList Workspace::languageFolders() const
{
    // The user's folder comes first, so languageFile takes its file over the shipped one.
    QStringList folders{languagePath};
    if (!shippedLanguagePath.isEmpty())
        folders << shippedLanguagePath;
    return folders;
}

QString Workspace::languageFile(const QString &fileName) const
{
    for (const QString &folder : languageFolders()) {
        QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

void Workspace::setProjectFiles()
{
    // With no configuration open, projectFolder is empty and these become "/ParGen.xml" and so on.
    parGenPath = projectFolder + QStringLiteral("/ParGen.xml");
    opcUaServerPath = projectFolder + QStringLiteral("/OPC_UA_Server.xml");
    snmpTrapPath = projectFolder + QStringLiteral("/SNMP_Trap.xml");
}

bool Split_IP_Address(const QString &text, QString *part1, QString *part2, QString *part3, QString *part4)
{
    QString parts[4];
    QString rest = trimControl(text);
    // Splits at the first three dots; the fourth part is the whole rest, further dots included.
    // Fewer than three dots returns false and leaves the outputs untouched.
    for (int k = 0; k < 3; ++k) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return false;
        parts[k] = trimControl(rest.left(dot));
        rest = trimControl(rest.mid(dot + 1));
    }
    parts[3] = rest;

    // Every part is checked, and the outputs are filled even when one is out of range, so a caller
    // can still show them.
    bool accepted = true;
    for (const QString &part : parts) {
        const qint32 value = integerTextOr(part, 1000);
        if (value < 0 || value > 255)
            accepted = false;
    }
    if (part1)
        *part1 = parts[0];
    if (part2)
        *part2 = parts[1];
    if (part3)
        *part3 = parts[2];
    if (part4)
        *part4 = parts[3];
    return accepted;
}

int Get_SNMP_Security_Level(const QString &text)
{
    // Matching ignores case and surrounding control characters; any other text, empty included, is
    // 0.
    const QString key = asciiUpper(trimControl(text));
    if (key == QLatin1String("AUTHORITY NOPRIVACY"))
        return 1;
    if (key == QLatin1String("AUTHORITY PRIVACY"))
        return 2;
    return 0;
}

int Get_SNMP_Authority_Mode(const QString &text)
{
    return asciiUpper(trimControl(text)) == QLatin1String("SHA") ? 1 : 0;
}

int Get_SNMP_Privacy_Mode(const QString &text)
{
    return asciiUpper(trimControl(text)) == QLatin1String("AES") ? 1 : 0;
}

FileResult loadLanguageInUse()
{
    StringTable &table = stringTable();
    table.fillBuiltInTexts();
    Workspace &ws = workspace();
    // A name that fails isPlainLanguageName is never looked up and falls back to English like a
    // missing file.
    const QString path =
        isPlainLanguageName(ws.language) ? ws.languageFile(ws.language + QStringLiteral(".lng")) : QString();
    QString chosen = path;
    if (chosen.isEmpty()) {
        ws.language = kDefaultLanguage;
        chosen = ws.languageFile(QStringLiteral("English.lng"));
        // With no English.lng either, the built-in texts filled above stay, and that counts as
        // success.
        if (chosen.isEmpty())
            return FileResult::success();
    }
    const FileResult loaded = table.loadLanguageFile(chosen);
    // An unreadable file leaves the built-in English texts.
    if (!loaded.ok)
        return FileResult::failure(loaded.error + QStringLiteral("; the built-in English texts are shown"));
    return FileResult::success();
}
