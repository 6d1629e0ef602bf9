#include "app/SettingsFile.h"

#include "common/Workspace.h"
#include "common/XmlFile.h"

#include <QDomDocument>
#include <QFileInfo>

namespace {

// The text of root/parent/child, or fallback when an element on the path is missing.
QString readValue(const QDomNode &root, const QString &parent, const QString &child, const QString &fallback)
{
    const QDomElement element = root.firstChildElement(parent).firstChildElement(child);
    return element.isNull() ? fallback : element.text();
}

bool readFlag(const QDomElement &group, const QString &name)
{
    const QDomElement element = group.firstChildElement(name);
    return !element.isNull() && element.text() == QLatin1String("1");
}

void appendValue(QDomDocument &doc, QDomElement &parent, const QString &name, const QString &value)
{
    QDomElement element = doc.createElement(name);
    element.appendChild(doc.createTextNode(value));
    parent.appendChild(element);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void readSettingsFile(const QString &path, Workspace *ws)
{
    ws->configurationName.clear();
    ws->projectFolder.clear();
    ws->lastIpAddress = kDefaultDeviceIp;
    ws->language = kDefaultLanguage;
    ws->enableInternet = false;
    ws->enableUpdate = false;
    ws->enableJumpFieldTables = false;
    ws->doubleClickAutoSize = false;

    if (!QFileInfo::exists(path))
        return;
    QDomDocument doc;
    // A damaged settings file counts as a missing one: the program still starts, with the defaults.
    if (!loadXmlDocument(path, &doc).ok)
        return;
    const QDomNode root = doc.firstChild();

    ws->configurationName = readValue(root, QStringLiteral("lastproj"), QStringLiteral("projectname"), QString());
    ws->lastIpAddress = readValue(root, QStringLiteral("lastipadd"), QStringLiteral("ipaddress"), kDefaultDeviceIp);
    ws->language = readValue(root, QStringLiteral("lastlang"), QStringLiteral("language"), kDefaultLanguage);

    const QDomElement flags = root.firstChildElement(QStringLiteral("lastinternet"));
    ws->enableInternet = readFlag(flags, QStringLiteral("enable_internet"));
    ws->enableUpdate = readFlag(flags, QStringLiteral("enable_update"));
    ws->enableJumpFieldTables = readFlag(flags, QStringLiteral("enable_jump_field_tables"));
    ws->doubleClickAutoSize = readFlag(flags, QStringLiteral("Double_Click_Auto_Size"));
}

QByteArray settingsFileContent(const Workspace &ws)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Conf_Settings"));
    doc.appendChild(root);

    QDomElement lastproj = doc.createElement(QStringLiteral("lastproj"));
    root.appendChild(lastproj);
    appendValue(doc, lastproj, QStringLiteral("projectname"), ws.configurationName);

    QDomElement lastipadd = doc.createElement(QStringLiteral("lastipadd"));
    root.appendChild(lastipadd);
    appendValue(doc, lastipadd, QStringLiteral("ipaddress"), ws.lastIpAddress);

    QDomElement lastlang = doc.createElement(QStringLiteral("lastlang"));
    root.appendChild(lastlang);
    appendValue(doc, lastlang, QStringLiteral("language"), ws.language);

    QDomElement lastinternet = doc.createElement(QStringLiteral("lastinternet"));
    root.appendChild(lastinternet);
    appendValue(doc, lastinternet, QStringLiteral("enable_internet"), flagText(ws.enableInternet));
    appendValue(doc, lastinternet, QStringLiteral("enable_update"), flagText(ws.enableUpdate));
    appendValue(doc, lastinternet, QStringLiteral("enable_jump_field_tables"), flagText(ws.enableJumpFieldTables));
    appendValue(doc, lastinternet, QStringLiteral("Double_Click_Auto_Size"), flagText(ws.doubleClickAutoSize));

    return doc.toByteArray(-1);
}

FileResult writeSettingsFile(const QString &path, const Workspace &ws)
{
    return saveFileAtomically(path, settingsFileContent(ws));
}
