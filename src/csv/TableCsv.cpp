/*
 * Converts the OPC UA variable table and the two SNMP rule tables to and from CSV. Each table is a
 * list of (column name, member pointer) pairs. Export writes those names as a header line, then
 * one line per record in the same column order. Import parses the bytes, and readHeader maps each
 * header field to a column. For each non-blank data line, rowOfLine fills a row and rowProblems
 * gathers its reasons, and only rows without reasons get the table's defaults. A TableShape built
 * by each public *FromCsv function holds the per-table parts.
 */
#include "csv/TableCsv.h"

#include "common/DataTypes.h"
#include "common/XmlFile.h"
#include "opcua/OpcUaServerFile.h"
#include "snmp/SnmpTrapFile.h"
#include "text/AsciiText.h"

#include <QDir>

#include <algorithm>

namespace {

// What sets one table apart from the others when it is imported.
template <typename Record> struct TableShape
{
    // Each column pairs the name the header uses (first) with the record member it fills (second).
    const QList<XmlAttribute<Record>> &columns;
    // The member every row must fill; its column must appear in the header.
    QString Record::*key;
    // The largest number of data rows the table accepts.
    int rowCount;
    // The reasons the table refuses a row for its texts; a column the header lacks is a null text.
    QStringList (*problems)(const Record &record);
    // The row with the window's default in every field whose column the header lacks.
    Record (*withDefaults)(Record record);
};

template <typename Record> QByteArray tableCsv(const QList<Record> &records, const QList<XmlAttribute<Record>> &columns)
{
    QList<QStringList> lines;
    QStringList header;
    for (const XmlAttribute<Record> &column : columns)
        header << column.first;
    lines << header;
    for (const Record &record : records) {
        QStringList cells;
        for (const XmlAttribute<Record> &column : columns)
            cells << record.*column.second;
        lines << cells;
    }
    return csvBytes(lines);
}

bool allEmpty(const QStringList &fields)
{
    // Lines such as ",,," or an empty line count as blank.
    return std::all_of(fields.cbegin(), fields.cend(), [](const QString &field) { return field.isEmpty(); });
}

template <typename Record> int columnIndex(const QList<XmlAttribute<Record>> &columns, const QString &name)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).first == name)
            return i;
    }
    // Names are compared exactly, so the match is case-sensitive; -1 means no column has that
    // name.
    return -1;
}

template <typename Record> QString columnList(const QList<XmlAttribute<Record>> &columns)
{
    QStringList names;
    for (const XmlAttribute<Record> &column : columns)
        names << column.first;
    return names.join(QLatin1Char(','));
}

template <typename Record> QString keyName(const TableShape<Record> &shape)
{
    for (const XmlAttribute<Record> &column : shape.columns) {
        if (column.second == shape.key)
            return column.first;
    }
    // Empty when the key member appears in no column.
    return QString();
}

// The table column of each header field, -1 for one that names none; refusals for what is wrong with it.
template <typename Record>
QList<int> readHeader(const CsvRecord &header, const TableShape<Record> &shape, QList<CsvRefusal> *refusals)
{
    QList<int> fieldColumns;
    // Header names are trimmed, so " Name " still matches.
    for (const QString &field : header.fields)
        fieldColumns << columnIndex(shape.columns, field.trimmed());
    // When no field names a column, the first line is taken as data rather than a header, and only
    // this one refusal is given.
    if (std::all_of(fieldColumns.cbegin(), fieldColumns.cend(), [](int column) { return column < 0; })) {
        refusals->append(
            {header.line,
             QStringLiteral("no header: the first line must name the columns (%1)").arg(columnList(shape.columns))});
        return fieldColumns;
    }
    for (int i = 0; i < fieldColumns.size(); ++i) {
        const QString name = header.fields.at(i).trimmed();
        if (fieldColumns.at(i) < 0)
            refusals->append(
                {header.line,
                 QStringLiteral("unknown column \"%1\" (the columns are %2)").arg(name, columnList(shape.columns))});
        else if (fieldColumns.indexOf(fieldColumns.at(i)) < i)
            refusals->append({header.line, QStringLiteral("column \"%1\" is named twice").arg(name)});
    }
    const QString key = keyName(shape);
    // Without the key column no row could be accepted, so its absence is refused at the header.
    if (!fieldColumns.contains(columnIndex(shape.columns, key)))
        refusals->append({header.line, QStringLiteral("no column \"%1\": every row needs one").arg(key)});
    return fieldColumns;
}

// The row of a data line: each header field into its column, a missing field empty, a column the header
// lacks a null text.
template <typename Record>
Record rowOfLine(const CsvRecord &line, const QList<int> &fieldColumns, const TableShape<Record> &shape)
{
    Record record;
    for (int i = 0; i < fieldColumns.size(); ++i) {
        // Fields under an unknown header name are ignored.
        const int column = fieldColumns.at(i);
        if (column < 0)
            continue;
        // A line shorter than the header gives a null text, which the next step turns into an
        // empty one.
        QString text = i < line.fields.size() ? line.fields.at(i) : QString();
        // A present column is never null: null stands for a column the header lacks.
        if (text.isNull())
            text = QLatin1String("");
        record.*shape.columns.at(column).second = text;
    }
    return record;
}

template <typename Record>
QStringList rowProblems(const CsvRecord &line, int rowNumber, int headerFields, const TableShape<Record> &shape,
                        const Record &record)
{
    QStringList reasons;
    // rowNumber counts only non-blank data lines, so with rowCount 100 the 101st such line is
    // refused.
    if (rowNumber > shape.rowCount)
        reasons << QStringLiteral("more rows than the table holds (%1)").arg(shape.rowCount);
    // Fewer fields than the header are accepted; only extra fields are refused.
    if (line.fields.size() > headerFields)
        reasons << QStringLiteral("%1 fields, more than the %2 columns of the header")
                       .arg(line.fields.size())
                       .arg(headerFields);
    const QString &key = record.*shape.key;
    // A null key means the column is absent, which readHeader has already refused; here only a
    // present but blank key, such as "  ", is refused.
    if (!key.isNull() && key.trimmed().isEmpty())
        reasons << QStringLiteral("%1 is empty: a row without it would end the table").arg(keyName(shape));
    reasons << shape.problems(record);
    for (const XmlAttribute<Record> &column : shape.columns) {
        const QString &text = record.*column.second;
        // A text is refused whenever xmlStorable gives back anything other than the text itself.
        if (xmlStorable(text) != text)
            reasons << QStringLiteral("%1 holds a control character that a project file cannot hold").arg(column.first);
    }
    return reasons;
}

template <typename Record> CsvImport<Record> importTable(const QByteArray &bytes, const TableShape<Record> &shape)
{
    CsvImport<Record> result;
    const CsvDocument document = parseCsv(bytes);
    result.refusals = document.refusals;
    // No records means the file is empty or parsing stopped at the first record. The empty-file
    // reason is added only when the parser gave no reason of its own.
    if (document.records.isEmpty()) {
        if (result.refusals.isEmpty())
            result.refusals.append({1, QStringLiteral("the file is empty: its first line must name the columns (%1)")
                                           .arg(columnList(shape.columns))});
        return result;
    }
    const CsvRecord &header = document.records.constFirst();
    const QList<int> fieldColumns = readHeader(header, shape, &result.refusals);
    // Without a header no data line is read.
    if (std::all_of(fieldColumns.cbegin(), fieldColumns.cend(), [](int column) { return column < 0; }))
        return result;
    int rowNumber = 0;
    for (qsizetype i = 1; i < document.records.size(); ++i) {
        const CsvRecord &line = document.records.at(i);
        // Blank lines are skipped and do not count toward the row limit.
        if (allEmpty(line.fields))
            continue;
        ++rowNumber;
        const Record record = rowOfLine(line, fieldColumns, shape);
        const QStringList reasons = rowProblems(line, rowNumber, int(header.fields.size()), shape, record);
        for (const QString &reason : reasons)
            result.refusals.append({line.line, reason});
        // Defaults are applied only to rows that have no reasons.
        if (reasons.isEmpty())
            result.records.append(shape.withDefaults(record));
    }
    // Parse refusals were added before row refusals; sorting by line merges them in file order,
    // and the stable sort keeps each line's reasons in order.
    std::stable_sort(result.refusals.begin(), result.refusals.end(),
                     [](const CsvRefusal &a, const CsvRefusal &b) { return a.line < b.line; });
    // A failed import returns no rows at all, not even the ones that passed.
    if (!result.ok())
        result.records.clear();
    return result;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QStringList variableProblems(const OpcUaVariable &variable)
{
    QStringList reasons;
    // An absent Enable column is allowed; when present it must be exactly Y or N, case-sensitive,
    // unlike the rule flags.
    if (!variable.enable.isNull() && variable.enable != QLatin1String("Y") && variable.enable != QLatin1String("N"))
        reasons << QStringLiteral("Enable is %1: it takes Y or N").arg(quoted(variable.enable));
    // An empty or blank type is accepted; any other must be found by findOpcUaDataType.
    if (!variable.type.trimmed().isEmpty() && !findOpcUaDataType(variable.type))
        reasons << QStringLiteral("unknown type %1 (a type is written as the Type list shows it)")
                       .arg(quoted(variable.type));
    return reasons;
}

OpcUaVariable variableWithDefaults(OpcUaVariable variable)
{
    // Defaults fill only null fields, which means absent columns; an empty cell in a present
    // column stays empty.
    if (variable.enable.isNull())
        variable.enable = QStringLiteral("Y");
    if (variable.length.isNull()) {
        const OpcUaDataType *type = findOpcUaDataType(variable.type);
        // The length comes from the type when the type is found with a positive length; otherwise
        // it is kProposedTextLength.
        variable.length = QString::number(type && type->length > 0 ? type->length : kProposedTextLength);
    }
    if (variable.readWrite.isNull())
        variable.readWrite = kAccessReadWrite;
    // The other absent columns become empty texts instead of null.
    for (QString *field : {&variable.type, &variable.position, &variable.name, &variable.mnemonic}) {
        if (field->isNull())
            *field = QLatin1String("");
    }
    return variable;
}

void checkFlag(const QString &column, const QString &text, QStringList *reasons)
{
    const QString upper = asciiUpper(text);
    // The ASCII comparison ignores case, so "y" is accepted; an empty text is accepted too.
    if (!text.isEmpty() && upper != QLatin1String("Y") && upper != QLatin1String("N"))
        *reasons << QStringLiteral("%1 is %2: it takes Y, N or nothing").arg(column, quoted(text));
}

void checkLength(const QString &column, const QString &text, QStringList *reasons)
{
    // Length is counted in QString characters.
    if (text.size() > kSnmpTextLimit)
        *reasons << QStringLiteral("%1 is longer than %2 characters").arg(column).arg(kSnmpTextLimit);
}

void checkRuleType(const QString &type, QStringList *reasons)
{
    const QString upper = asciiUpper(type);
    // Both sides are upper-cased, so "int" matches kSnmpTypeInt.
    if (!type.isEmpty() && upper != asciiUpper(kSnmpTypeInt) && upper != asciiUpper(kSnmpTypeString))
        *reasons << QStringLiteral("unknown type %1 (a rule is Int or String)").arg(quoted(type));
}

// What both tables of rules hold alike.
template <typename Rule> QStringList ruleProblems(const Rule &rule)
{
    QStringList reasons;
    checkFlag(QStringLiteral("Enable"), rule.enable, &reasons);
    checkRuleType(rule.type, &reasons);
    checkLength(QStringLiteral("Community_Name"), rule.communityName, &reasons);
    checkLength(QStringLiteral("Description"), rule.description, &reasons);
    return reasons;
}

QStringList readRuleProblems(const SnmpReadRule &rule)
{
    QStringList reasons = ruleProblems(rule);
    checkFlag(QStringLiteral("On_Change"), rule.onChange, &reasons);
    checkFlag(QStringLiteral("On_Command"), rule.onCommand, &reasons);
    checkFlag(QStringLiteral("On_Timer"), rule.onTimer, &reasons);
    return reasons;
}

template <typename Rule> Rule ruleWithDefaults(Rule rule)
{
    // Uses the same window defaults that export applies when it reads the rules.
    return withWindowDefaults(rule);
}

} // namespace

bool csvTableNamed(const QString &word, CsvTable *table)
{
    // Only these exact lower-case words are matched; when none matches, *table is left as it was.
    if (word == QLatin1String("variables"))
        *table = CsvTable::Variables;
    else if (word == QLatin1String("read-rules"))
        *table = CsvTable::ReadRules;
    else if (word == QLatin1String("write-rules"))
        *table = CsvTable::WriteRules;
    else
        return false;
    return true;
}

QByteArray variablesCsv(const QList<OpcUaVariable> &variables)
{
    return tableCsv(variables, opcUaVariableAttributes());
}

QByteArray readRulesCsv(const QList<SnmpReadRule> &rules)
{
    return tableCsv(rules, snmpReadRuleAttributes());
}

QByteArray writeRulesCsv(const QList<SnmpWriteRule> &rules)
{
    return tableCsv(rules, snmpWriteRuleAttributes());
}

CsvImport<OpcUaVariable> variablesFromCsv(const QByteArray &bytes)
{
    // For variables the key is the type member, so every row needs a type.
    return importTable<OpcUaVariable>(bytes, {opcUaVariableAttributes(), &OpcUaVariable::type, kOpcUaRowCount,
                                              variableProblems, variableWithDefaults});
}

CsvImport<SnmpReadRule> readRulesFromCsv(const QByteArray &bytes)
{
    // Read rules are keyed on the community name and add the three On_ flag checks.
    return importTable<SnmpReadRule>(bytes, {snmpReadRuleAttributes(), &SnmpReadRule::communityName, kSnmpRuleRows,
                                             readRuleProblems, ruleWithDefaults<SnmpReadRule>});
}

CsvImport<SnmpWriteRule> writeRulesFromCsv(const QByteArray &bytes)
{
    // Write rules get only the checks both rule tables share.
    return importTable<SnmpWriteRule>(bytes, {snmpWriteRuleAttributes(), &SnmpWriteRule::communityName, kSnmpRuleRows,
                                              ruleProblems<SnmpWriteRule>, ruleWithDefaults<SnmpWriteRule>});
}

QStringList csvRefusalLines(const QString &path, const QList<CsvRefusal> &refusals)
{
    // Each line reads file:line: reason, with the path written in the platform's native
    // separators.
    const QString file = QDir::toNativeSeparators(path);
    QStringList lines;
    for (const CsvRefusal &refusal : refusals)
        lines << QStringLiteral("%1:%2: %3").arg(file).arg(refusal.line).arg(refusal.reason);
    return lines;
}
