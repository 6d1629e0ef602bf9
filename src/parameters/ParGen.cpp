#include "parameters/ParGen.h"

#include "common/Workspace.h"
#include "common/XmlFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

namespace {

using Kind = ParGenKind;

ParGenFieldInfo info(const char *element, Kind kind, const char *windowDefault, const char *controlName = nullptr,
                     int typingLimit = 0)
{
    const QString name = QString::fromLatin1(element);
    return {name, kind, QString::fromLatin1(windowDefault),
            controlName ? QString::fromLatin1(controlName) : QStringLiteral("E_") + name, typingLimit};
}

const std::array<ParGenFieldInfo, kParGenFieldCount> &fieldTable()
{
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

const QString kVersionComment = QStringLiteral("SW_VERSION = 1.000");

// XML 1.0 carries tab, line feed, carriage return and the characters from U+0020 on, except lone
// surrogates and U+FFFE/U+FFFF.
bool isXmlText(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D)
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// What the reader keeps of one child element of the record: its character data, and whether that was all
// it held.
struct ChildContent
{
    QString text;
    bool plainText = true;
};

// Skips the rest of the current element, whatever it holds.
void skipElement(QXmlStreamReader &xml)
{
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        else if (token == QXmlStreamReader::EndElement)
            --depth;
    }
}

// Reads the content of a child element of the record, up to its end tag.
ChildContent readChild(QXmlStreamReader &xml)
{
    ChildContent content;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::Characters) {
            content.text += xml.text();
        } else if (token == QXmlStreamReader::StartElement) {
            content.plainText = false;
            skipElement(xml);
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
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.qualifiedName().toString();
        const ChildContent content = readChild(xml);
        if (!children->contains(name))
            children->insert(name, content);
    }
}

// Parses the whole document; the first node at document level is taken as the record. Whitespace between
// nodes at document level is not a node; neither is the XML declaration.
bool parseDocument(QIODevice *device, QHash<QString, ChildContent> *children, QString *message, qint64 *line,
                   qint64 *column)
{
    QXmlStreamReader xml(device);
    // Element names compare as written, prefix included (qualifiedName below).
    xml.setNamespaceProcessing(false);
    bool firstNodeSeen = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartDocument || token == QXmlStreamReader::EndDocument ||
            token == QXmlStreamReader::Invalid)
            continue;
        if (token == QXmlStreamReader::Characters && xml.isWhitespace())
            continue;
        if (!firstNodeSeen && token == QXmlStreamReader::StartElement)
            readRecord(xml, children);
        else if (token == QXmlStreamReader::StartElement)
            skipElement(xml);
        firstNodeSeen = true;
    }
    if (xml.hasError()) {
        *message = xml.errorString();
        *line = xml.lineNumber();
        *column = xml.columnNumber();
        return false;
    }
    return true;
}

} // namespace

const ParGenFieldInfo &parGenFieldInfo(ParGenField field)
{
    return fieldTable()[std::size_t(field)];
}

QStringList parGenChoiceItems(ParGenField field)
{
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
    for (int i = 0; i < kParGenFieldCount; ++i)
        m_texts[std::size_t(i)] = fieldTable()[std::size_t(i)].windowDefault;
}

bool Par_Gen::flag(ParGenField field) const
{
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
        return 0;
    }
}

void Par_Gen::setChoice(ParGenField field, int code)
{
    const QStringList items = parGenChoiceItems(field);
    if (items.isEmpty())
        return;
    setText(field, items.value(code, items.first()));
}

bool readParGen(const QString &path, Par_Gen *record, QString *error)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        *record = Par_Gen();
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(shownPath, file.errorString());
        return false;
    }

    QHash<QString, ChildContent> children;
    QString message;
    qint64 line = 0;
    qint64 column = 0;
    if (!parseDocument(&file, &children, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("%1: line %2, column %3: %4").arg(shownPath).arg(line).arg(column).arg(message);
        return false;
    }

    Par_Gen result;
    for (int i = 0; i < kParGenFieldCount; ++i) {
        const ParGenField field = parGenFieldAt(i);
        const auto found = children.constFind(parGenFieldInfo(field).element);
        if (found == children.constEnd() || !found->plainText)
            continue;
        result.setText(field, found->text);
        // Flags and choices keep the form the window stores, so the record equals what the window shows.
        if (parGenFieldInfo(field).kind == ParGenKind::Flag)
            result.setFlag(field, result.flag(field));
        else if (parGenFieldInfo(field).kind == ParGenKind::Choice)
            result.setChoice(field, result.choice(field));
    }
    *record = result;
    return true;
}

bool writeParGen(const QString &path, const Par_Gen &record, QString *error)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Par_Gen"));
    doc.appendChild(root);
    doc.appendChild(doc.createComment(kVersionComment));

    for (int i = 0; i < kParGenFieldCount; ++i) {
        const ParGenField field = parGenFieldAt(i);
        const ParGenFieldInfo &fieldInfo = parGenFieldInfo(field);
        QString value = record.text(field);
        if (fieldInfo.kind == ParGenKind::Flag)
            value = record.flag(field) ? QStringLiteral("1") : QStringLiteral("0");
        else if (fieldInfo.kind == ParGenKind::Choice)
            value = parGenChoiceItems(field).at(record.choice(field));
        if (!isXmlText(value)) {
            if (error)
                *error = QStringLiteral("%1: %2 holds a character that cannot be stored in an XML file")
                             .arg(QDir::toNativeSeparators(path), fieldInfo.element);
            return false;
        }
        QDomElement element = doc.createElement(fieldInfo.element);
        if (!value.isEmpty())
            element.appendChild(doc.createTextNode(value));
        root.appendChild(element);
    }
    return saveXmlDocument(path, doc, error);
}
