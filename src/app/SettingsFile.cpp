/*
 * Reads and writes Orbiter.xml, whose root holds one element per group, with the values as that
 * group's children. Reading collects every grandchild's text in one pass into a hash keyed
 * "group/value", and readSettingsFile then maps the known keys onto the workspace. Writing builds
 * the same tree with QXmlStreamWriter and saves it atomically. Flags are stored as "1" or "0".
 */
#include "app/SettingsFile.h"

#include "common/Workspace.h"
#include "common/XmlFile.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamWriter>

namespace {

const QString kRootElement = QStringLiteral("Conf_Settings");

// The character data of everything the element the reader stands on holds, up to its end tag; comments
// and processing instructions are no text.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    // Starts at 1 for the element already entered, and its end tag brings depth back to 0. Text
    // inside nested children is appended too, so <a>x<b>y</b>z</a> gives "xyz".
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

// Reads the texts of the root's grandchildren, keyed "parent/child". Only the first element of a name
// counts, among the root's children and among each one's children alike.
void readValues(QXmlStreamReader &xml, QHash<QString, QString> *values)
{
    // Nothing is collected when the root cannot be reached, so the caller finds an empty hash.
    if (!readToRoot(xml, RootNode::FirstNode))
        return;
    QSet<QString> parents;
    while (xml.readNextStartElement()) {
        const QString parent = xml.qualifiedName().toString();
        // A repeated group is skipped whole: if <lastlang> appears twice, only the first one's
        // values count.
        if (parents.contains(parent)) {
            xml.skipCurrentElement();
            continue;
        }
        parents.insert(parent);
        while (xml.readNextStartElement()) {
            const QString key = parent + QLatin1Char('/') + xml.qualifiedName().toString();
            // A repeated value inside a group is skipped in the same way. elementText consumes any
            // deeper nesting, so only two levels below the root become keys.
            if (values->contains(key))
                xml.skipCurrentElement();
            else
                values->insert(key, elementText(xml));
        }
    }
}

void writeValue(QXmlStreamWriter &xml, const QString &name, const QString &value)
{
    xml.writeStartElement(name);
    writeElementText(xml, xmlStorable(value));
    xml.writeEndElement();
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

FileResult readSettingsFile(const QString &path, Workspace *ws)
{
    // Defaults go in first, so a failed read, or a key missing from a good file, leaves them in
    // place.
    ws->configurationName.clear();
    ws->projectFolder.clear();
    ws->lastIpAddress = kDefaultDeviceIp;
    ws->language = kDefaultLanguage;
    ws->enableInternet = false;
    ws->enableUpdate = false;
    ws->enableJumpFieldTables = false;
    ws->doubleClickAutoSize = false;

    QHash<QString, QString> values;
    const FileResult read =
        readXmlFile(path, kSettingsFileLimit, [&values](QXmlStreamReader &xml) { readValues(xml, &values); });
    // A damaged settings file counts as a missing one: the program still starts, with the defaults.
    if (!read.ok)
        return FileResult::failure(read.error + QStringLiteral("; the program starts with its default settings"));

    // Applied only after a complete read; values gathered before a parse error are dropped with
    // the failure above.
    ws->configurationName = values.value(QStringLiteral("lastproj/projectname"));
    ws->lastIpAddress = values.value(QStringLiteral("lastipadd/ipaddress"), kDefaultDeviceIp);
    ws->language = values.value(QStringLiteral("lastlang/language"), kDefaultLanguage);
    const auto flag = [&values](const char *name) {
        // Anything but exactly "1", including a missing element, reads as off.
        return values.value(QStringLiteral("lastinternet/") + QLatin1String(name)) == QLatin1String("1");
    };
    ws->enableInternet = flag("enable_internet");
    ws->enableUpdate = flag("enable_update");
    ws->enableJumpFieldTables = flag("enable_jump_field_tables");
    ws->doubleClickAutoSize = flag("Double_Click_Auto_Size");
    return FileResult::success();
}

QByteArray settingsFileContent(const Workspace &ws)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartElement(kRootElement);
    // Groups and values are written under the names, and in the order, that readSettingsFile looks
    // up.
    xml.writeStartElement(QStringLiteral("lastproj"));
    writeValue(xml, QStringLiteral("projectname"), ws.configurationName);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("lastipadd"));
    writeValue(xml, QStringLiteral("ipaddress"), ws.lastIpAddress);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("lastlang"));
    writeValue(xml, QStringLiteral("language"), ws.language);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("lastinternet"));
    writeValue(xml, QStringLiteral("enable_internet"), flagText(ws.enableInternet));
    writeValue(xml, QStringLiteral("enable_update"), flagText(ws.enableUpdate));
    writeValue(xml, QStringLiteral("enable_jump_field_tables"), flagText(ws.enableJumpFieldTables));
    writeValue(xml, QStringLiteral("Double_Click_Auto_Size"), flagText(ws.doubleClickAutoSize));
    xml.writeEndElement();
    xml.writeEndElement();
    return bytes;
}

FileResult writeSettingsFile(const QString &path, const Workspace &ws)
{
    return saveFileAtomically(path, settingsFileContent(ws));
}
