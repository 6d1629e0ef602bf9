#pragma once

// SNMP_Trap.xml: the document element SNMP_Trap holding SNMP_Trap_Read and SNMP_Trap_Write, each with one
// `row` element per rule and one attribute per field, then the comment "SW_VERSION = 1.000" at document
// level. The one reader and writer of the file, for the rules window, the MIB writer and the image builder.

#include "common/Result.h"
#include "common/XmlFile.h"
#include "snmp/SnmpRules.h"

#include <QByteArray>
#include <QString>

// The attributes of a `row` of each table, in file order, each with the field that holds it.
const QList<XmlAttribute<SnmpReadRule>> &snmpReadRuleAttributes();
const QList<XmlAttribute<SnmpWriteRule>> &snmpWriteRuleAttributes();

// Reads the rules of the file. A missing file gives two empty tables.
// - The root is the document element, whatever its name; an XML declaration or a comment in front of it
//   does no harm. SNMP_Trap_Read and SNMP_Trap_Write are its first child elements of those names; a
//   missing one is an empty table.
// - Every child element of a table element is a row, whatever its name; comments and text between rows are
//   not rows. Rows beyond kSnmpRuleRows are ignored. What a row element holds is ignored.
// - Each attribute is read on its own, untouched: a missing one is a null text, one present but empty an
//   empty text.
// Fails, naming the file, line, column and the parser's text, when the file exists but cannot be read or is
// not well-formed; the tables are then empty.
FileResult readSnmpTrapFile(const QString &path, SnmpRules *rules);

// The bytes of the file: SNMP_Trap with SNMP_Trap_Read then SNMP_Trap_Write (both always), one `row` per
// rule with every attribute in its order, texts untouched (a null text written empty), then the comment;
// UTF-8, no declaration, no indentation. Characters an XML file cannot hold are left out.
QByteArray snmpTrapXml(const SnmpRules &rules);

// Writes the file atomically: on failure the previous file is left as it was.
FileResult writeSnmpTrapFile(const QString &path, const SnmpRules &rules);
