/*
 * Moves a table between its project XML file and CSV without a window. Export reads
 * OPC_UA_Server.xml or SNMP_Trap.xml and reshapes the rows the way the window would load them. It
 * then hands them to the TableCsv writers. Import reads the CSV under the size cap and parses it
 * with the TableCsv readers. It writes the project file only when no line was refused; for a rule
 * table it first reads the current SNMP file, so the other rule table is kept.
 */
#include "csv/ProjectTableCsv.h"

#include "common/FileLimits.h"
#include "common/GridModel.h"
#include "opcua/OpcUaServerFile.h"
#include "snmp/SnmpTrapFile.h"

namespace {

// The used part of a rules table as the rules window loads it.
template <typename Rule> QList<Rule> rulesAsShown(const QList<Rule> &rules)
{
    QList<Rule> shown;
    for (const Rule &rule : rules) {
        const Rule withDefaults = withWindowDefaults(rule);
        // The first rule with a blank community name ends the table: with rules 1, 2 and 4 filled
        // and 3 blank, only 1 and 2 are exported.
        if (withDefaults.communityName.trimmed().isEmpty())
            break;
        shown << withDefaults;
    }
    return shown;
}

QList<OpcUaVariable> variablesAsShown(const QList<OpcUaVariable> &variables)
{
    // Sends the variables through a grid of the window's fixed size and setup, so the rows come
    // out as the OPC UA grid would give them.
    GridModel grid(kOpcUaRowCount, kOpcUaColumnCount);
    setupOpcUaGrid(grid);
    loadOpcUaGrid(grid, variables);
    return opcUaGridVariables(grid);
}

template <typename Record> ProjectImport importedRows(const CsvImport<Record> &import)
{
    // Only the refusals and the count of accepted records are taken; importTable returns no
    // records when there is a refusal, so rows is 0 then.
    ProjectImport outcome;
    outcome.refusals = import.refusals;
    outcome.rows = int(import.records.size());
    return outcome;
}

} // namespace

QString projectFileOfTable(const QString &projectFolder, CsvTable table)
{
    // Both rule tables live in SNMP_Trap.xml.
    const QString name =
        table == CsvTable::Variables ? QStringLiteral("OPC_UA_Server.xml") : QStringLiteral("SNMP_Trap.xml");
    return projectFolder + QLatin1Char('/') + name;
}

FileResult projectTableCsv(const QString &projectFolder, CsvTable table, QByteArray *csv)
{
    // Cleared first, so a failed read leaves csv empty.
    csv->clear();
    const QString path = projectFileOfTable(projectFolder, table);
    if (table == CsvTable::Variables) {
        QList<OpcUaVariable> variables;
        FileResult read = readOpcUaServerFile(path, &variables);
        if (read.ok)
            *csv = variablesCsv(variablesAsShown(variables));
        return read;
    }
    SnmpRules rules;
    FileResult read = readSnmpTrapFile(path, &rules);
    if (read.ok)
        *csv = table == CsvTable::ReadRules ? readRulesCsv(rulesAsShown(rules.read))
                                            : writeRulesCsv(rulesAsShown(rules.write));
    return read;
}

ProjectImport importProjectTable(const QString &projectFolder, CsvTable table, const QString &csvPath)
{
    ProjectImport outcome;
    QByteArray bytes;
    // A CSV file that cannot be read, or is over the limit, stops the import before any project
    // file is touched.
    outcome.result = readLimitedFile(csvPath, kCsvFileLimit, &bytes);
    if (!outcome.result.ok)
        return outcome;
    const QString path = projectFileOfTable(projectFolder, table);
    if (table == CsvTable::Variables) {
        const CsvImport<OpcUaVariable> import = variablesFromCsv(bytes);
        outcome = importedRows(import);
        if (import.ok())
            outcome.result = writeOpcUaServerFile(path, import.records);
        return outcome;
    }
    SnmpRules rules;
    if (table == CsvTable::ReadRules) {
        const CsvImport<SnmpReadRule> import = readRulesFromCsv(bytes);
        outcome = importedRows(import);
        rules.read = import.records;
    } else {
        const CsvImport<SnmpWriteRule> import = writeRulesFromCsv(bytes);
        outcome = importedRows(import);
        rules.write = import.records;
    }
    // Refused lines stop the import before SNMP_Trap.xml is read or written.
    if (!outcome.refusals.isEmpty())
        return outcome;
    SnmpRules kept;
    // The current file supplies the table that is not imported; when it cannot be read, nothing is
    // written.
    outcome.result = readSnmpTrapFile(path, &kept);
    if (!outcome.result.ok)
        return outcome;
    // Keeps the other rule table exactly as the file held it.
    if (table == CsvTable::ReadRules)
        rules.write = kept.write;
    else
        rules.read = kept.read;
    outcome.result = writeSnmpTrapFile(path, rules);
    return outcome;
}
