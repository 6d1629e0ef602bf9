/*
 * Builds an SNMP MIB text from the enabled read and write rules of the SNMP trap file and saves it
 * under a name the user picks. Create_SNMP_MIB asks for the file name and asks before replacing an
 * existing file. It then calls Read_SNMP_Objects, which reduces the rules to parallel lists of
 * descriptions and integer flags. mibFileText turns those lists into a fixed header, one object
 * per rule under the read and write value subtrees, and one notification per read rule, and
 * Write_MIB_File hands the text to saveFileAtomically. A failed read or save ends in a single
 * error message and the Failed outcome.
 */
#include "snmp/MibWriter.h"

#include "common/Prompt.h"
#include "common/SaveFileDialog.h"
#include "common/Workspace.h"
#include "common/XmlFile.h"
#include "language/StringTable.h"
#include "snmp/SnmpTrapFile.h"

#include <QFile>

namespace {

// What the MIB takes of the enabled rules of one table: each Description (a missing one is empty) and
// whether the rule is of integer type. A row without Enable is not enabled here, whatever the window shows.
template <typename Rule> void collectObjects(const QList<Rule> &rules, QStringList *descriptions, QList<int> *integers)
{
    // Both lists grow by one entry for each enabled rule, so index i of descriptions and of
    // integers always describe the same rule; mibFileText reads them by that shared index.
    for (const Rule &rule : rules) {
        if (!snmpYes(rule.enable))
            continue;
        descriptions->append(rule.description);
        integers->append(snmpIntegerType(rule.type) ? 1 : 0);
    }
}

// The MIB is plain ASCII: a character outside the printable range (which the rules window never lets
// into a Description) becomes "?" instead of breaking the line or the file's encoding.
QByteArray asciiLine(const QString &text)
{
    QByteArray bytes;
    // Two extra bytes for the CRLF appended at the end.
    bytes.reserve(text.size() + 2);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // A tab is kept as is; any other control or non-ASCII character, such as 'é' (0xE9),
        // becomes a single "?".
        bytes.append(u == '\t' || (u >= 0x20 && u <= 0x7E) ? char(u) : '?');
    }
    bytes.append("\r\n");
    return bytes;
}

// A Description as the MIB carries it, whatever a hand-edited file holds: printable ASCII and the blank
// but for the quotation mark, everything else "?". So it can neither end its quoted text nor its line.
QString mibText(const QString &description)
{
    QString text = description;
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        // The quotation mark is replaced too, so a Description such as say "hi" becomes say ?hi?
        // and cannot close the DESCRIPTION string early.
        if (u < 0x20 || u >= 0x7F || u == u'"')
            c = QLatin1Char('?');
    }
    return text;
}

QString objectLine(const QString &description, const QString &unnamedPrefix, int index, bool integer,
                   const QString &kind, const QString &parent)
{
    const QString text = mibText(description);
    // A non-empty Description is its own object name, in its cleaned form; an empty one falls back
    // to the prefix and the index, so the third enabled rule without a Description is named
    // bufferinval3. The same index is the object's arc under its parent.
    const QString name = description.isEmpty() ? unnamedPrefix + QString::number(index) : text;
    return QStringLiteral("%1 %2 SYNTAX %3 MAX-ACCESS %4 STATUS current DESCRIPTION \"%5\" ::= { %6 %7 }")
        .arg(name, QStringLiteral("OBJECT-TYPE"), integer ? QStringLiteral("INTEGER") : QStringLiteral("OCTET STRING"),
             kind, text, parent, QString::number(index));
}

} // namespace

FileResult Read_SNMP_Objects(const QString &snmpTrapPath, SnmpMibObjects *objects)
{
    *objects = SnmpMibObjects();
    SnmpRules rules;
    FileResult read = readSnmpTrapFile(snmpTrapPath, &rules);
    if (!read.ok)
        return read;
    collectObjects(rules.read, &objects->readDescriptions, &objects->readIntegers);
    collectObjects(rules.write, &objects->writeDescriptions, &objects->writeIntegers);
    // The read's result goes back unchanged, so the caller sees the reader's ok flag and error.
    return read;
}

QByteArray mibFileText(const SnmpMibObjects &objects)
{
    QStringList lines;
    lines << QStringLiteral("GATEWAY DEFINITIONS ::= BEGIN") << QStringLiteral("IMPORTS")
          << QStringLiteral("       MODULE-IDENTITY,OBJECT-TYPE") << QStringLiteral("         FROM SNMPv2-SMI")
          << QStringLiteral("         DisplayString, TimeStamp") << QStringLiteral("         FROM SNMPv2-TC")
          << QStringLiteral("         enterprises") << QStringLiteral("         FROM RFC1155-SMI;") << QString()
          << QStringLiteral("identity MODULE-IDENTITY") << QStringLiteral("    LAST-UPDATED \"201701310000Z\"")
          << QStringLiteral("    ORGANIZATION \"%1\"").arg(Maker::kOrganization) << QStringLiteral("    CONTACT-INFO")
          << QStringLiteral("\t \"%1").arg(Maker::kAddressLine1) << QStringLiteral("    %1").arg(Maker::kAddressLine2)
          << QStringLiteral("    %1").arg(Maker::kCountry) << QStringLiteral("    email:    %1\"").arg(Maker::kEmail)
          << QStringLiteral("    DESCRIPTION") << QStringLiteral("\t\"MIB objects for agent module \"")
          << QStringLiteral("    REVISION     \"201701310000Z\"") << QStringLiteral("    DESCRIPTION")
          << QStringLiteral("\t\"Corrected notification \"") << QStringLiteral("    REVISION     \"200202060000Z\"")
          << QStringLiteral("    DESCRIPTION") << QStringLiteral("\t\"First draft\"")
          << QStringLiteral("    ::= { norvane 2 }")
          << QStringLiteral("norvane          OBJECT IDENTIFIER ::= { enterprises %1 }").arg(Maker::kEnterpriseNumber)
          << QStringLiteral("gateway OBJECT IDENTIFIER::= { norvane 1 }")
          << QStringLiteral("application OBJECT IDENTIFIER::= { gateway 1 }")
          << QStringLiteral("data OBJECT IDENTIFIER::= { application 1 }")
          << QStringLiteral("hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  "
                            "DESCRIPTION \"\" ::= { data 1}")
          << QStringLiteral("countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  "
                            "DESCRIPTION \"\" ::= { data 2}")
          << QStringLiteral("countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  "
                            "DESCRIPTION \"\" ::= { data 3}")
          << QStringLiteral("bufferin OBJECT IDENTIFIER::= { data 4 }");
    // Arcs 1 to 8 are the fixed data block objects; arc 9 of bufferin holds the per-rule value
    // subtree.
    for (int block = 1; block <= 8; ++block) {
        lines << QStringLiteral("bufferinblk%1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current "
                                "DESCRIPTION \"data block n.%1\" ::= { bufferin %1 }")
                     .arg(block);
    }
    lines << QStringLiteral(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    // Arcs count from 1 in the order of the enabled rules. value(i) yields 0 for a missing flag,
    // so such an object would get OCTET STRING.
    for (int i = 0; i < objects.readDescriptions.size(); ++i) {
        lines << objectLine(objects.readDescriptions.at(i), QStringLiteral("bufferinval"), i + 1,
                            objects.readIntegers.value(i) != 0, QStringLiteral("read-only"),
                            QStringLiteral("bufferinval"));
    }

    lines << QStringLiteral("bufferout OBJECT IDENTIFIER::= { data 5 }");
    for (int block = 1; block <= 8; ++block) {
        lines << QStringLiteral("bufferoutblk%1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current "
                                "DESCRIPTION \"data block n.%1\" ::= { bufferout %1 }")
                     .arg(block);
    }
    lines << QStringLiteral(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    for (int j = 0; j < objects.writeDescriptions.size(); ++j) {
        lines << objectLine(objects.writeDescriptions.at(j), QStringLiteral("bufferoutval"), j + 1,
                            objects.writeIntegers.value(j) != 0, QStringLiteral("read-write"),
                            QStringLiteral("bufferoutval"));
    }

    lines << QStringLiteral("traps OBJECT IDENTIFIER::= { application 2 }")
          << QStringLiteral(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    // Every enabled read rule has its notification, whatever its trap settings.
    for (int i = 0; i < objects.readDescriptions.size(); ++i) {
        // Notification N carries the same number as read object bufferinvalN, so each read rule
        // has matching arcs in both subtrees.
        lines << QStringLiteral("trapval%1 NOTIFICATION-TYPE SYNTAX %2 MAX-ACCESS read-only STATUS current "
                                "DESCRIPTION \"%3\" ::= { trapsval %1 }")
                     .arg(QString::number(i + 1),
                          objects.readIntegers.value(i) != 0 ? QStringLiteral("INTEGER")
                                                             : QStringLiteral("OCTET STRING"),
                          mibText(objects.readDescriptions.at(i)));
    }
    lines << QStringLiteral("END");

    QByteArray text;
    // Every line, fixed text included, passes through asciiLine, so the whole file is ASCII with
    // CRLF line ends.
    for (const QString &line : lines)
        text.append(asciiLine(line));
    return text;
}

FileResult Write_MIB_File(const QString &fileName, const SnmpMibObjects &objects)
{
    // The complete text is built before anything is written, so a save failure leaves no partial
    // MIB behind from this step.
    return saveFileAtomically(fileName, mibFileText(objects));
}

MibOutcome Create_SNMP_MIB(SaveFileDialog &dialog)
{
    const QString fileName = dialog.askSaveFileName(workspace().projectFolder, kMibFileFilter, kMibDefaultExtension);
    // An empty name means the user dismissed the dialog; nothing is read or written.
    if (fileName.isEmpty())
        return MibOutcome::Cancelled;
    // When the user declines to replace an existing file, the trap file is not even read.
    if (QFile::exists(fileName) && !askYesNo(lng(1305)))
        return MibOutcome::NotOverwritten;

    SnmpMibObjects objects;
    FileResult result = Read_SNMP_Objects(workspace().snmpTrapPath, &objects);
    // The save runs only after a successful read; the error of whichever step failed is the one
    // shown.
    if (result.ok)
        result = Write_MIB_File(fileName, objects);
    if (!result.ok) {
        showError(result.error);
        return MibOutcome::Failed;
    }
    return MibOutcome::Written;
}
