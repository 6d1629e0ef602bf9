/*
 * Holds the parameter record as 46 texts, with a static table giving each field's XML element,
 * kind, default, control name and typing limit, indexed by the field's enum value. Reading
 * collects the first child element of each name under the document's first element into a hash,
 * then fills a default record field by field, normalising flags and choices. Writing lays the
 * whole document out in memory first, refusing any text XML cannot carry, and only then hands the
 * bytes to an atomic save, so such a text never reaches the file.
 */
#include "parameters/ParGen.h"

#include "common/Workspace.h"
#include "common/XmlFile.h"

#include <QHash>
#include <QXmlStreamWriter>

namespace {

using Kind = ParGenKind;

// Without a control name the window's control is E_ plus the element, so NTP_Server_URL gives
// E_NTP_Server_URL; a typing limit of 0 means none.
ParGenFieldInfo info(const char *element, Kind kind, const char *windowDefault, const char *controlName = nullptr,
                     int typingLimit = 0)
{
    const QString name = QString::fromLatin1(element);
    return {name, kind, QString::fromLatin1(windowDefault),
            controlName ? QString::fromLatin1(controlName) : QStringLiteral("E_") + name, typingLimit};
}

const std::array<ParGenFieldInfo, kParGenFieldCount> &fieldTable()
{
    // Entries must follow ParGenField order, since lookups index this table by the enum's value,
    // and their count is that of the array.
    static const std::array<ParGenFieldInfo, kParGenFieldCount> table = {
        info("OPC_UA_Server_IP1", Kind::Number, "192"),
        info("OPC_UA_Server_IP2", Kind::Number, "168"),
        info("OPC_UA_Server_IP3", Kind::Number, "0"),
        info("OPC_UA_Server_IP4", Kind::Number, "10"),
        info("OPC_UA_Server_SM1", Kind::Number, "255"),
        info("OPC_UA_Server_SM2", Kind::Number, "255"),
        info("OPC_UA_Server_SM3", Kind::Number, "255"),
        info("OPC_UA_Server_SM4", Kind::Number, "0"),
        info("OPC_UA_Server_GAT1", Kind::Number, "192"),
        info("OPC_UA_Server_GAT2", Kind::Number, "168"),
        info("OPC_UA_Server_GAT3", Kind::Number, "0"),
        info("OPC_UA_Server_GAT4", Kind::Number, "1"),
        info("OPC_UA_Server_EN_GAT", Kind::Flag, "0", "CB_OPC_UA_Server_En_GAT"),
        info("OPC_UA_Server_DNS1", Kind::Number, "8"),
        info("OPC_UA_Server_DNS2", Kind::Number, "8"),
        info("OPC_UA_Server_DNS3", Kind::Number, "8"),
        info("OPC_UA_Server_DNS4", Kind::Number, "8"),
        info("OPC_UA_Server_EN_DNS", Kind::Flag, "0", "CB_OPC_UA_Server_En_DNS"),
        info("OPC_UA_Server_Port", Kind::Number, "4840"),
        info("NTP_Server_URL", Kind::Text, ""),
        info("NTP_Poll_Time", Kind::Number, ""),
        info("SNMP_Agent_IP1", Kind::Number, "192"),
        info("SNMP_Agent_IP2", Kind::Number, "168"),
        info("SNMP_Agent_IP3", Kind::Number, "0"),
        info("SNMP_Agent_IP4", Kind::Number, "5"),
        info("SNMP_Agent_SM1", Kind::Number, "255"),
        info("SNMP_Agent_SM2", Kind::Number, "255"),
        info("SNMP_Agent_SM3", Kind::Number, "255"),
        info("SNMP_Agent_SM4", Kind::Number, "0"),
        info("SNMP_Agent_GAT1", Kind::Number, "192"),
        info("SNMP_Agent_GAT2", Kind::Number, "168"),
        info("SNMP_Agent_GAT3", Kind::Number, "0"),
        info("SNMP_Agent_GAT4", Kind::Number, "1"),
        info("SNMP_Agent_EN_GAT", Kind::Flag, "0", "CB_SNMP_Agent_GAT"),
        info("SNMP_Agent_Name_of_Station", Kind::Text, "devicename1", "E_SNMP_Agent_NameStation", 15),
        info("SNMP_Agent_Contact", Kind::Text, "", nullptr, 16),
        info("SNMP_Agent_Location", Kind::Text, "", nullptr, 16),
        info("SNMP_Agent_VERSION1", Kind::Flag, "0", "CB_SNMP_Agent_Version1"),
        info("SNMP_Agent_VERSION2", Kind::Flag, "0", "CB_SNMP_Agent_Version2"),
        info("SNMP_Agent_VERSION3", Kind::Flag, "0", "CB_SNMP_Agent_Version3"),
        info("SNMP_Agent_VER3_USER", Kind::Text, "", "E_SNMP_Agent_User", 19),
        info("SNMP_Agent_VER3_SECURITY_LEVEL", Kind::Choice, "NoAuthority NoPrivacy", "CB_SNMP_Agent_SecurityLevel"),
        info("SNMP_Agent_VER3_AUTHORITY", Kind::Text, "", "E_SNMP_Agent_Authority", 15),
        info("SNMP_Agent_VER3_AUTHORITY_MODE", Kind::Choice, "MD5", "CB_SNMP_Agent_AuthorityMode"),
        info("SNMP_Agent_VER3_PRIVACY", Kind::Text, "", "E_SNMP_Agent_Privacy", 15),
        info("SNMP_Agent_VER3_PRIVACY_MODE", Kind::Choice, "DES", "CB_SNMP_Agent_PrivacyMode"),
    };
    return table;
}

const QString kRecordElement = QStringLiteral("Par_Gen");

// XML 1.0 carries every character that survives xmlStorable.
bool isXmlText(const QString &text)
{
    // A text is accepted only when xmlStorable gives it back at its full length.
    return xmlStorable(text).size() == text.size();
}

// What the reader keeps of one child element of the record: its character data, and whether that was all
// it held.
struct ChildContent
{
    QString text;
    bool plainText = true;
};

// Reads the content of a child element of the record, up to its end tag.
ChildContent readChild(QXmlStreamReader &xml)
{
    ChildContent content;
    // The reader stands on the child's start tag; the loop stops at the matching end tag, because
    // nested elements are skipped whole, leaving the reader ready for the next sibling.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::Characters) {
            content.text += xml.text();
        } else if (token == QXmlStreamReader::StartElement) {
            content.plainText = false;
            xml.skipCurrentElement();
        } else {
            // Comments, processing instructions: the element holds more than plain text.
            content.plainText = false;
        }
    }
    return content;
}

// Reads the record element's children; the first element of each name counts.
void readRecord(QXmlStreamReader &xml, QHash<QString, ChildContent> *children)
{
    // When readToRoot gives false nothing is collected, and readParGen then leaves every field at
    // its default.
    if (!readToRoot(xml, RootNode::FirstNode))
        return;
    while (xml.readNextStartElement()) {
        const QString name = xml.qualifiedName().toString();
        const ChildContent content = readChild(xml);
        // A later duplicate is read through but dropped: with two OPC_UA_Server_Port elements, the
        // first one's text is used.
        if (!children->contains(name))
            children->insert(name, content);
    }
}

// A text element; an empty one is written as an empty-element tag.
void writeTextElement(QXmlStreamWriter &xml, const QString &name, const QString &text)
{
    // An empty text becomes a self-closing element rather than a start and end tag pair.
    if (text.isEmpty()) {
        xml.writeEmptyElement(name);
        return;
    }
    xml.writeStartElement(name);
    writeElementText(xml, text);
    xml.writeEndElement();
}

} // namespace

const ParGenFieldInfo &parGenFieldInfo(ParGenField field)
{
    return fieldTable()[std::size_t(field)];
}

QStringList parGenChoiceItems(ParGenField field)
{
    // The position of each item is its code: setChoice stores the item at a code, and parGenXml
    // writes the item at the code that choice returns.
    switch (field) {
    case ParGenField::SNMP_Agent_VER3_SECURITY_LEVEL:
        return {QStringLiteral("NoAuthority NoPrivacy"), QStringLiteral("Authority NoPrivacy"),
                QStringLiteral("Authority Privacy")};
    case ParGenField::SNMP_Agent_VER3_AUTHORITY_MODE:
        return {QStringLiteral("MD5"), QStringLiteral("SHA")};
    case ParGenField::SNMP_Agent_VER3_PRIVACY_MODE:
        return {QStringLiteral("DES"), QStringLiteral("AES")};
    default:
        return {};
    }
}

Par_Gen::Par_Gen()
{
    // Every field starts at its window default, which is also what readParGen keeps for a missing
    // element.
    for (int i = 0; i < kParGenFieldCount; ++i)
        m_texts[std::size_t(i)] = fieldTable()[std::size_t(i)].windowDefault;
}

bool Par_Gen::flag(ParGenField field) const
{
    // Only the exact text 1 counts; texts such as true, 01 or a 1 with a space read as off.
    return text(field) == QLatin1String("1");
}

void Par_Gen::setFlag(ParGenField field, bool on)
{
    setText(field, on ? QStringLiteral("1") : QStringLiteral("0"));
}

int Par_Gen::choice(ParGenField field) const
{
    switch (field) {
    case ParGenField::SNMP_Agent_VER3_SECURITY_LEVEL:
        return Get_SNMP_Security_Level(text(field));
    case ParGenField::SNMP_Agent_VER3_AUTHORITY_MODE:
        return Get_SNMP_Authority_Mode(text(field));
    case ParGenField::SNMP_Agent_VER3_PRIVACY_MODE:
        return Get_SNMP_Privacy_Mode(text(field));
    default:
        // Fields that are not choices have no code and give 0.
        return 0;
    }
}

void Par_Gen::setChoice(ParGenField field, int code)
{
    const QStringList items = parGenChoiceItems(field);
    if (items.isEmpty())
        return;
    // A code outside the list, such as -1 from an empty combo box or 3, stores item 0; a field
    // without a list is left unchanged.
    setText(field, items.value(code, items.first()));
}

FileResult readParGen(const QString &path, Par_Gen *record)
{
    QHash<QString, ChildContent> children;
    FileResult read =
        readXmlFile(path, kProjectFileLimit, [&children](QXmlStreamReader &xml) { readRecord(xml, &children); });
    if (!read.ok)
        return read;

    // Built from defaults and copied out only after a successful read, so a failed read leaves the
    // caller's record untouched.
    Par_Gen result;
    for (int i = 0; i < kParGenFieldCount; ++i) {
        const ParGenField field = parGenFieldAt(i);
        const auto found = children.constFind(parGenFieldInfo(field).element);
        // A missing element, or one holding a child element, comment or processing instruction,
        // keeps the default.
        if (found == children.constEnd() || !found->plainText)
            continue;
        // The raw text is stored first; a flag is then rewritten, e.g. yes becomes 0 while 1 stays
        // 1, and a choice goes to its code and back to that code's display text.
        result.setText(field, found->text);
        // Flags and choices keep the form the window stores, so the record equals what the window shows.
        if (parGenFieldInfo(field).kind == ParGenKind::Flag)
            result.setFlag(field, result.flag(field));
        else if (parGenFieldInfo(field).kind == ParGenKind::Choice)
            result.setChoice(field, result.choice(field));
    }
    *record = result;
    // The reader's result is returned as it came, so the caller sees success exactly when
    // readXmlFile reported it.
    return read;
}

FileResult parGenXml(const QString &path, const Par_Gen &record, QByteArray *bytes)
{
    bytes->clear();
    // No start-document call is made, so the bytes carry no XML declaration.
    QXmlStreamWriter xml(bytes);
    xml.writeStartElement(kRecordElement);
    for (int i = 0; i < kParGenFieldCount; ++i) {
        const ParGenField field = parGenFieldAt(i);
        const ParGenFieldInfo &fieldInfo = parGenFieldInfo(field);
        // Flags and choices are written from their meaning rather than their raw text, so a flag
        // holding yes is written as 0.
        QString value = record.text(field);
        if (fieldInfo.kind == ParGenKind::Flag)
            value = record.flag(field) ? QStringLiteral("1") : QStringLiteral("0");
        else if (fieldInfo.kind == ParGenKind::Choice)
            value = parGenChoiceItems(field).at(record.choice(field));
        if (!isXmlText(value)) {
            // The partial document is dropped so the caller never gets truncated bytes; the path
            // serves only the message.
            bytes->clear();
            return fileFailure(
                path,
                QStringLiteral("%1 holds a character that cannot be stored in an XML file").arg(fieldInfo.element));
        }
        writeTextElement(xml, fieldInfo.element, value);
    }
    xml.writeEndElement();
    // The version comment follows the root element's end tag, outside the record.
    xml.writeComment(kProjectFileVersionComment);
    return FileResult::success();
}

FileResult writeParGen(const QString &path, const Par_Gen &record)
{
    QByteArray bytes;
    FileResult laidOut = parGenXml(path, record, &bytes);
    if (!laidOut.ok)
        return laidOut;
    return saveFileAtomically(path, bytes);
}
