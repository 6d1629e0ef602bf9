#pragma once

// The SNMP MIB writer: a MIB text file that describes the objects and notifications of the converter's
// SNMP agent for the open configuration, built from the saved SNMP_Trap.xml.

#include "common/Maker.h"
#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class SaveFileDialog;

// The save dialog's file type and default extension.
inline const QString kMibFileFilter = QStringLiteral("Management Information Base (*.mib)|*.mib");
inline const QString kMibDefaultExtension = QStringLiteral("*.mib");

// What the MIB takes from the rules: per table, over the enabled rules in table order, the Description
// and whether the rule is of integer type. A rule's position in its list, from 1, is its MIB index.
struct SnmpMibObjects
{
    QStringList readDescriptions;
    QList<int> readIntegers;
    QStringList writeDescriptions;
    QList<int> writeIntegers;
};

// Fills the lists from SNMP_Trap.xml, read through its one reader; without the file they stay empty. Fails,
// naming the file, line, column and parser text, when the file cannot be read or is not well-formed.
FileResult Read_SNMP_Objects(const QString &snmpTrapPath, SnmpMibObjects *objects);

// The whole MIB text: ASCII, every line ending with CR LF.
QByteArray mibFileText(const SnmpMibObjects &objects);

// Replaces the file with the MIB text; the previous file stays as it was when writing fails.
FileResult Write_MIB_File(const QString &fileName, const SnmpMibObjects &objects);

enum class MibOutcome { Written, Cancelled, NotOverwritten, Failed };

// Step 5 of the main window: asks for the file (starting in the project folder), asks before
// overwriting, then reads the rules of the open configuration and writes the MIB. Failures are shown
// through the prompt service; a successful write shows nothing.
MibOutcome Create_SNMP_MIB(SaveFileDialog &dialog);
