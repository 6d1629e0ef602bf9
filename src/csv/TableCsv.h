#pragma once

// The three tables of a configuration as CSV files (CsvFile.h) for spreadsheets: the OPC UA variables, the
// SNMP read rules and the SNMP write rules. The header row holds the attribute names of the project file, in
// its order; each row below it is one variable or rule, its cells the texts the table holds.
//
// Importing reads the whole file and either takes every row or none: each line that cannot be taken is
// listed with its line number (the line where its record starts, the header being line 1) and the reason.
// A line is refused for
// - the header: a missing one (the first line names none of the columns), an unknown or repeated column
//   name, a missing key column (Type for variables, Community_Name for rules);
// - more fields than the header names, or a row beyond the table's rows (250 variables, 256 rules);
// - an empty key cell after trimming: in the table such a row would end the used part, and every row after
//   it would be dropped at the next save;
// - a type the table does not know. Variables take the thirteen type names exactly as the Type list shows
//   them, since the image gives code 0 to any other text. Rules take "Int" or "String" in any letter case,
//   or an empty type: their readers tell the two types apart by the ASCII upper-case text, so a stored "int"
//   is an integer rule that must come back as it was, and a disabled rule may still be without a type;
// - an Enable other than "Y" or "N" for a variable, which the window would show ticked but the image would
//   leave out; a rule's Enable, On_Change, On_Command or On_Timer other than "Y" or "N" in any letter case,
//   or empty, which the rules window would show unticked;
// - a Community_Name or Description longer than kSnmpTextLimit, what the rules window lets the user type
//   (variables have no text with a limit: the image builder takes names of any length);
// - a character that a project file cannot hold (control characters but tab and line breaks);
// - text that is not UTF-8, a quoted field that is never closed, text after a closing quote, and an empty
//   file.
// Lines of empty fields only are no rows and are skipped (spreadsheets write them below a table). A line
// with fewer fields than the header leaves the cells of the missing fields empty. A column missing from the
// header takes the window's default for every row: for variables Enable "Y", Length the one the length
// rule sets for the row's type (the type's length, "10" for String and ByteString), ReadWrite "Read/Write",
// the others empty; for rules Enable "Y", On_Change, On_Command and On_Timer "N", Conversion "None", the
// others empty. Cell texts are taken as written, untrimmed.

#include "csv/CsvFile.h"
#include "opcua/OpcUaVariables.h"
#include "snmp/SnmpRules.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

enum class CsvTable { Variables, ReadRules, WriteRules };

// The table a command line names: "variables", "read-rules" or "write-rules"; false for any other word.
bool csvTableNamed(const QString &word, CsvTable *table);

QByteArray variablesCsv(const QList<OpcUaVariable> &variables);
QByteArray readRulesCsv(const QList<SnmpReadRule> &rules);
QByteArray writeRulesCsv(const QList<SnmpWriteRule> &rules);

// The rows of an imported file, or, when a line was refused, no rows and every refusal in line order.
template <typename Record> struct CsvImport
{
    QList<Record> records;
    QList<CsvRefusal> refusals;
    bool ok() const { return refusals.isEmpty(); }
};

CsvImport<OpcUaVariable> variablesFromCsv(const QByteArray &bytes);
CsvImport<SnmpReadRule> readRulesFromCsv(const QByteArray &bytes);
CsvImport<SnmpWriteRule> writeRulesFromCsv(const QByteArray &bytes);

// One line per refusal: "FILE:LINE: reason", the path in the platform's form.
QStringList csvRefusalLines(const QString &path, const QList<CsvRefusal> &refusals);
