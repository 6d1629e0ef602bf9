/*
 * Converts SNMP read and write rules to and from SNMP_Trap.xml. Each attribute list pairs an
 * attribute name with the rule member that holds it, and readRows and writeRows walk the same
 * lists, so one list decides both what is read and the attribute order written. readSnmpTrapFile
 * resets the rules, parses through readXmlFile with readRules as the callback, and resets them
 * again on failure. writeSnmpTrapFile builds the whole document with snmpTrapXml before handing it
 * to saveFileAtomically.
 */
#include "snmp/SnmpTrapFile.h"

#include "common/XmlFile.h"

namespace {

// Reader and writer share these names so their spelling cannot drift apart. The root name is used
// only when writing.
const QString kRootElement = QStringLiteral("SNMP_Trap");
const QString kReadElement = QStringLiteral("SNMP_Trap_Read");
const QString kWriteElement = QStringLiteral("SNMP_Trap_Write");

} // namespace

const QList<XmlAttribute<SnmpReadRule>> &snmpReadRuleAttributes()
{
    using R = SnmpReadRule;
    // A function-local static, built on the first call; the returned reference stays valid for the
    // program's lifetime. The list order is the attribute order written.
    static const QList<XmlAttribute<R>> attributes = {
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

const QList<XmlAttribute<SnmpWriteRule>> &snmpWriteRuleAttributes()
{
    using W = SnmpWriteRule;
    // Write rules have 9 attributes against the read rules' 14: no On_Change, On_Command,
    // On_Timer, Time or IP_Address.
    static const QList<XmlAttribute<W>> attributes = {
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

namespace {

void readRules(QXmlStreamReader &xml, SnmpRules *rules)
{
    // When no root is reached, the rules stay as the caller reset them.
    if (!readToRoot(xml, RootNode::DocumentElement))
        return;
    // Only the first element of each name fills its table; a repeated SNMP_Trap_Read is skipped
    // rather than overwriting the first.
    bool readSeen = false;
    bool writeSeen = false;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.qualifiedName();
        if (!readSeen && name == kReadElement) {
            readSeen = true;
            readRows(xml, snmpReadRuleAttributes(), kSnmpRuleRows, &rules->read);
        } else if (!writeSeen && name == kWriteElement) {
            writeSeen = true;
            readRows(xml, snmpWriteRuleAttributes(), kSnmpRuleRows, &rules->write);
        } else {
            // Skips the whole subtree, so elements nested inside an unknown child are never taken
            // for a table.
            xml.skipCurrentElement();
        }
    }
}

} // namespace

FileResult readSnmpTrapFile(const QString &path, SnmpRules *rules)
{
    *rules = SnmpRules();
    FileResult read =
        readXmlFile(path, kProjectFileLimit, [rules](QXmlStreamReader &xml) { readRules(xml, rules); });
    // Rows read before a parse error are discarded, so the caller gets empty tables together with
    // the error.
    if (!read.ok)
        *rules = SnmpRules();
    return read;
}

QByteArray snmpTrapXml(const SnmpRules &rules)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Both table elements are written even when empty, so a reread gives two tables.
    xml.writeStartElement(kRootElement);
    writeRows(xml, kReadElement, rules.read, snmpReadRuleAttributes());
    writeRows(xml, kWriteElement, rules.write, snmpWriteRuleAttributes());
    xml.writeEndElement();
    // Written after the root's end tag, so it sits at document level.
    xml.writeComment(kProjectFileVersionComment);
    return bytes;
}

FileResult writeSnmpTrapFile(const QString &path, const SnmpRules &rules)
{
    return saveFileAtomically(path, snmpTrapXml(rules));
}
