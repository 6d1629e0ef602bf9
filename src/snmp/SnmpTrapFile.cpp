#include "snmp/SnmpTrapFile.h"

#include "common/XmlFile.h"

#include <QXmlStreamWriter>

#include <utility>

namespace {

const QString kRootElement = QStringLiteral("SNMP_Trap");
const QString kReadElement = QStringLiteral("SNMP_Trap_Read");
const QString kWriteElement = QStringLiteral("SNMP_Trap_Write");
const QString kRowElement = QStringLiteral("row");
const QString kVersionComment = QStringLiteral("SW_VERSION = 1.000");

// An attribute name with the field that holds it; the lists are in the order the file carries them.
template <typename Rule> using Attribute = std::pair<QString, QString Rule::*>;

const QList<Attribute<SnmpReadRule>> &readAttributes()
{
    using R = SnmpReadRule;
    static const QList<Attribute<R>> attributes = {
        {QStringLiteral("Enable"), &R::enable},
        {QStringLiteral("Community_Name"), &R::communityName},
        {QStringLiteral("Type"), &R::type},
        {QStringLiteral("On_Change"), &R::onChange},
        {QStringLiteral("On_Command"), &R::onCommand},
        {QStringLiteral("On_Timer"), &R::onTimer},
        {QStringLiteral("Time"), &R::time},
        {QStringLiteral("Position"), &R::position},
        {QStringLiteral("Bit"), &R::bit},
        {QStringLiteral("NumBits"), &R::numBits},
        {QStringLiteral("Description"), &R::description},
        {QStringLiteral("IP_Address"), &R::ipAddress},
        {QStringLiteral("Conversion"), &R::conversion},
        {QStringLiteral("Mnemonic"), &R::mnemonic},
    };
    return attributes;
}

const QList<Attribute<SnmpWriteRule>> &writeAttributes()
{
    using W = SnmpWriteRule;
    static const QList<Attribute<W>> attributes = {
        {QStringLiteral("Enable"), &W::enable},
        {QStringLiteral("Community_Name"), &W::communityName},
        {QStringLiteral("Type"), &W::type},
        {QStringLiteral("Position"), &W::position},
        {QStringLiteral("Bit"), &W::bit},
        {QStringLiteral("NumBits"), &W::numBits},
        {QStringLiteral("Description"), &W::description},
        {QStringLiteral("Conversion"), &W::conversion},
        {QStringLiteral("Mnemonic"), &W::mnemonic},
    };
    return attributes;
}

template <typename Rule> Rule ruleFrom(const QXmlStreamAttributes &attributes, const QList<Attribute<Rule>> &fields)
{
    Rule rule;
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        for (const Attribute<Rule> &field : fields) {
            if (name == field.first) {
                rule.*field.second = attributeText(attribute);
                break;
            }
        }
    }
    return rule;
}

// Reads the rows of the table element the reader stands on, up to its end tag.
template <typename Rule> void readTable(QXmlStreamReader &xml, const QList<Attribute<Rule>> &fields, QList<Rule> *rules)
{
    while (xml.readNextStartElement()) {
        if (rules->size() < kSnmpRuleRows)
            rules->append(ruleFrom(xml.attributes(), fields));
        xml.skipCurrentElement();
    }
}

void readRules(QXmlStreamReader &xml, SnmpRules *rules)
{
    if (!readToRoot(xml, RootNode::DocumentElement))
        return;
    bool readSeen = false;
    bool writeSeen = false;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.qualifiedName();
        if (!readSeen && name == kReadElement) {
            readSeen = true;
            readTable(xml, readAttributes(), &rules->read);
        } else if (!writeSeen && name == kWriteElement) {
            writeSeen = true;
            readTable(xml, writeAttributes(), &rules->write);
        } else {
            xml.skipCurrentElement();
        }
    }
}

template <typename Rule>
void writeTable(QXmlStreamWriter &xml, const QString &element, const QList<Rule> &rules,
                const QList<Attribute<Rule>> &fields)
{
    xml.writeStartElement(element);
    for (const Rule &rule : rules) {
        xml.writeEmptyElement(kRowElement);
        for (const Attribute<Rule> &field : fields)
            xml.writeAttribute(field.first, xmlStorable(rule.*field.second));
    }
    xml.writeEndElement();
}

} // namespace

FileResult readSnmpTrapFile(const QString &path, SnmpRules *rules)
{
    *rules = SnmpRules();
    const FileResult read = readXmlFile(path, [rules](QXmlStreamReader &xml) { readRules(xml, rules); });
    if (!read.ok)
        *rules = SnmpRules();
    return read;
}

QByteArray snmpTrapXml(const SnmpRules &rules)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartElement(kRootElement);
    writeTable(xml, kReadElement, rules.read, readAttributes());
    writeTable(xml, kWriteElement, rules.write, writeAttributes());
    xml.writeEndElement();
    xml.writeComment(kVersionComment);
    return bytes;
}

FileResult writeSnmpTrapFile(const QString &path, const SnmpRules &rules)
{
    return saveFileAtomically(path, snmpTrapXml(rules));
}
