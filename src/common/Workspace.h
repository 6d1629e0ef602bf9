#pragma once

// The values and routines that every part of the program shares.

#include "common/Result.h"
#include "text/IntegerText.h"

#include <QString>
#include <QStringList>

inline const QString kSoftwareCode = QStringLiteral("SWQ3210");
inline const QString kModelDescription = QStringLiteral("OPC UA Server / SNMP Agent - Converter");
inline const QString kDefaultDeviceIp = QStringLiteral("192.168.2.205");
inline const QString kDefaultLanguage = QStringLiteral("English");

// The one shared record of where things are and which configuration is open. Everything runs on the GUI
// thread, so it is plain data.
struct Workspace
{
    QString programFolder;
    QString masterPath;
    QString projectsPath;
    QString languagePath;
    // The language files shipped with an installed program; the user's own in languagePath win over them.
    QString shippedLanguagePath;

    QString configurationName;
    QString projectFolder; // empty while no configuration is open

    QString parGenPath;
    QString opcUaServerPath;
    QString snmpTrapPath;

    // Program settings, kept in Orbiter.xml.
    QString lastIpAddress = kDefaultDeviceIp;
    QString language = kDefaultLanguage;
    bool enableInternet = false;
    bool enableUpdate = false;
    bool enableJumpFieldTables = false;
    bool doubleClickAutoSize = false;

    // Values kept only for the run.
    int updateOption = 0;
    bool readBack = true;
    QStringList rowClipboard;

    bool configurationOpen() const { return !projectFolder.isEmpty(); }

    // Sets the program folder and the three folder paths beside it.
    void setProgramFolder(const QString &folder);
    // The folder of a configuration of the given name below PROJECTS.
    QString configurationFolder(const QString &name) const;
    // The language folders in the order they are searched: the user's, then the shipped one where there is one.
    QStringList languageFolders() const;
    // A file of the language folders ("Italiano.lng", "DefaultFlag.bmp"): the user's where it exists, else the
    // shipped one; empty when neither exists.
    QString languageFile(const QString &fileName) const;
    // Recomputes the paths of the project files from the project folder.
    void setProjectFiles();
};

Workspace &workspace();

// Checks a dotted IPv4 text and gives its four part texts. A part that is not an integer counts as 1000,
// so it is rejected with the rest.
bool Split_IP_Address(const QString &text, QString *part1, QString *part2, QString *part3, QString *part4);

// Stored SNMPv3 choice texts to their codes (the positions of the items in the window's lists).
int Get_SNMP_Security_Level(const QString &text);
int Get_SNMP_Authority_Mode(const QString &text);
int Get_SNMP_Privacy_Mode(const QString &text);

// Loads the language of the workspace settings: English first, then <language>.lng of the language folders
// (the user's before the shipped one). A missing file switches the language to English (and loads English.lng
// where it exists). A file that cannot be read leaves the built-in English texts and gives a failure that
// names it.
FileResult loadLanguageInUse();
