/*
 * Collects every problem of the three project files in one pass. ConfigurationChecker reads
 * ParGen.xml, the OPC UA variables and both SNMP rule tables in its constructor, taking a window's
 * unsaved grid in place of a file where one is given. run then applies the windows' own checks as
 * errors, has the image builder build the images, and adds warnings from the exchange map, the
 * variable names and lengths, and the trap addresses. warnAboutTrapDestinations reads the
 * parameter block that checkImages built, so that order matters. Every finding goes into one list,
 * which sorted thins and orders; ConfigurationProblem's methods turn a problem into the file,
 * attribute and line that the command line prints.
 */
#include "check/ConfigurationCheck.h"

#include "common/DataTypes.h"
#include "common/GridModel.h"
#include "image/ImageLayout.h"
#include "language/StringTable.h"
#include "map/ExchangeMap.h"
#include "opcua/OpcUaServerFile.h"
#include "opcua/OpcUaVariables.h"
#include "parameters/ParGen.h"
#include "parameters/ParGenRules.h"
#include "snmp/SnmpRulesGrid.h"
#include "snmp/SnmpTrapFile.h"
#include "text/IntegerText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

using Part = ConfigurationPart;

// Only this exact text marks a variable as enabled in warnAboutVariables; any other value,
// lower-case "y" included, skips the variable.
const QString kYes = QStringLiteral("Y");

// The attribute names of a file's rows in file order, which is the order of the grid's columns after the
// row numbers: column 0 has no attribute.
template <typename Record> QStringList columnNames(const QList<XmlAttribute<Record>> &attributes)
{
    // The leading empty name stands for the row-number column, so index i of the list is grid
    // column i. For example, the first attribute lands at index 1, and value() past the end gives
    // an empty name.
    QStringList names{QString()};
    for (const XmlAttribute<Record> &attribute : attributes)
        names << attribute.first;
    return names;
}

// The attributes of each table in the order of its grid's columns.
const QStringList &columnAttributes(Part part)
{
    // Each list is built on the first call and kept for the program's life, so the returned
    // reference stays valid after the call.
    static const QStringList variables = columnNames(opcUaVariableAttributes());
    static const QStringList read = columnNames(snmpReadRuleAttributes());
    static const QStringList write = columnNames(snmpWriteRuleAttributes());
    // Parameters has no grid columns here; attribute() takes its names from the ParGen field table
    // instead.
    static const QStringList none;
    switch (part) {
    case Part::Variables:
        return variables;
    case Part::ReadRules:
        return read;
    case Part::WriteRules:
        return write;
    case Part::Parameters:
        break;
    }
    return none;
}

// WriteRules is the fall-through, so any value other than Variables or ReadRules maps to it.
Part partOf(MapTable table)
{
    switch (table) {
    case MapTable::Variables:
        return Part::Variables;
    case MapTable::ReadRules:
        return Part::ReadRules;
    case MapTable::WriteRules:
        break;
    }
    return Part::WriteRules;
}

// Parameters has no position column, so it gets -1, the "file as a whole" column.
int positionColumn(Part part)
{
    switch (part) {
    case Part::Variables:
        return kOpcUaPositionColumn;
    case Part::ReadRules:
        return kSnmpReadPositionColumn;
    case Part::WriteRules:
        return kSnmpWritePositionColumn;
    case Part::Parameters:
        break;
    }
    return -1;
}

// A byte number for a message: a position far out of the memory cannot overflow the text.
int byteNumber(qint64 byte)
{
    // For example, a first byte of 3,000,000,000 becomes 2147483647 instead of wrapping to a
    // negative number in the text.
    return int(std::clamp<qint64>(byte, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A reader's or the builder's failure without the path in front: the line names the file already.
QString reasonOf(const FileResult &result, const QString &path)
{
    // For example, with path "/p/ParGen.xml", the error "/p/ParGen.xml: cannot open" becomes
    // "cannot open". An error that does not start with exactly this native path and ": " is
    // returned whole.
    const QString prefix = QDir::toNativeSeparators(path) + QStringLiteral(": ");
    return result.error.startsWith(prefix) ? result.error.mid(prefix.size()) : result.error;
}

// The text of a collision or shared byte range: entry for one byte, entry + 1 for more, the other row last.
QString sharedBytesText(int entry, int firstByte, int lastByte, int otherRow)
{
    // For example, bytes 10 to 10 with other row 3 fill entry with {10, 3}, and bytes 10 to 13
    // fill entry + 1 with {10, 13, 3}.
    if (firstByte == lastByte)
        return formatEntryNumbers(lng(entry), {firstByte, otherRow});
    return formatEntryNumbers(lng(entry + 1), {firstByte, lastByte, otherRow});
}

// Each kind's entry is its one-byte text; sharedBytesText uses the entry after it for a range, so
// the kinds' entries sit two apart.
int collisionEntry(CollisionKind kind)
{
    switch (kind) {
    case CollisionKind::SharedVariableByte:
        return 4162;
    case CollisionKind::SharedWriteBit:
        return 4164;
    case CollisionKind::TwoWriters:
        break;
    }
    return 4166;
}

// Lives for one check. It holds what was read, file-backed grids for the tables that have no
// unsaved grid, the builder, and the problems in the order they were found.
class ConfigurationChecker
{
public:
    // m_files is kept as a reference, so the ProjectFiles must outlive the checker. The file grids
    // get the full table size so that a table read from its file is checked like a window's grid.
    ConfigurationChecker(const ProjectFiles &files, const UnsavedGrids &unsaved)
        : m_files(files), m_variablesFileGrid(kOpcUaRowCount, kOpcUaColumnCount),
          m_readFileGrid(kSnmpRuleRows, kSnmpReadColumnCount), m_writeFileGrid(kSnmpRuleRows, kSnmpWriteColumnCount)
    {
        // Problems of unreadable files are added here, before any check runs, so they come first
        // among equal sort keys.
        readParameters();
        readVariables(unsaved.variables);
        readRules(unsaved.readRules, unsaved.writeRules);
    }

    // All errors are added before any warning, which sorted's stable sort relies on. checkImages
    // must run before warnAboutTrapDestinations, which reads the images it builds.
    QList<ConfigurationProblem> run()
    {
        checkParameters();
        checkVariables();
        checkRules();
        checkImages();
        warnAboutMap();
        warnAboutVariables();
        warnAboutTrapDestinations();
        return sorted();
    }

private:
    void add(Part part, int row, int column, ProblemSeverity severity, const QString &text)
    {
        m_problems.append({part, row, column, severity, text});
    }

    // Row 0 and column -1 put the reader's text on the file as a whole.
    void addUnreadable(Part part, const FileResult &result, const QString &path)
    {
        add(part, 0, -1, ProblemSeverity::Error, reasonOf(result, path));
    }

    // A missing ParGen.xml is not a problem: m_hasParGen stays false, and the builder then gets a
    // null parameter record.
    void readParameters()
    {
        m_hasParGen = QFileInfo::exists(m_files.parGenPath);
        if (!m_hasParGen)
            return;
        const FileResult read = readParGen(m_files.parGenPath, &m_parGen);
        if (read.ok)
            return;
        // What cannot be read is not checked field by field: the builder would not get it either.
        m_hasParGen = false;
        addUnreadable(Part::Parameters, read, m_files.parGenPath);
    }

    // Either way the variables end up both as a list (for the builder and map) and as a grid (for
    // the window's grid checks). A file that cannot be read still gets a grid, loaded with
    // whatever the reader left in m_variables.
    void readVariables(const GridModel *unsavedGrid)
    {
        if (unsavedGrid) {
            m_variablesGrid = unsavedGrid;
            m_variables = opcUaGridVariables(*unsavedGrid);
            return;
        }
        const FileResult read = readOpcUaServerFile(m_files.opcUaServerPath, &m_variables);
        if (!read.ok)
            addUnreadable(Part::Variables, read, m_files.opcUaServerPath);
        setupOpcUaGrid(m_variablesFileGrid);
        loadOpcUaGrid(m_variablesFileGrid, m_variables);
        m_variablesGrid = &m_variablesFileGrid;
    }

    // The file is read only when at least one table has no unsaved grid. A read failure is
    // reported once, under ReadRules, for the whole file. Both file grids are always set up, empty
    // if nothing was read, so each table can come from its own source.
    void readRules(const GridModel *unsavedRead, const GridModel *unsavedWrite)
    {
        SnmpRules fileRules;
        if (!unsavedRead || !unsavedWrite) {
            const FileResult read = readSnmpTrapFile(m_files.snmpTrapPath, &fileRules);
            if (!read.ok)
                addUnreadable(Part::ReadRules, read, m_files.snmpTrapPath);
        }
        setupSnmpReadGrid(m_readFileGrid);
        loadSnmpReadGrid(m_readFileGrid, fileRules.read);
        setupSnmpWriteGrid(m_writeFileGrid);
        loadSnmpWriteGrid(m_writeFileGrid, fileRules.write);
        m_readGrid = unsavedRead ? unsavedRead : &m_readFileGrid;
        m_writeGrid = unsavedWrite ? unsavedWrite : &m_writeFileGrid;
        m_rules.read = unsavedRead ? snmpReadGridRules(*unsavedRead) : fileRules.read;
        m_rules.write = unsavedWrite ? snmpWriteGridRules(*unsavedWrite) : fileRules.write;
    }

    void checkParameters()
    {
        // Without ParGen.xml the device gets the format's own values: nothing the window refused.
        if (!m_hasParGen)
            return;
        // ParGen.xml holds one record, so every failure is on row 1, and the column is the failing
        // field's index.
        for (const ParGenCheckFailure &failure : parGenCheckFailures(m_parGen))
            add(Part::Parameters, 1, int(failure.field), ProblemSeverity::Error, lng(failure.entry));
    }

    void checkVariables()
    {
        // Every variables failure is placed on the position column of its row, with the window's
        // own message.
        for (const OpcUaCheckResult &failure : opcUaCheckFailures(*m_variablesGrid))
            add(Part::Variables, failure.row, kOpcUaPositionColumn, ProblemSeverity::Error, failure.message);
    }

    void checkRules()
    {
        for (const SnmpCheckResult &failure : snmpCheckFailures(*m_readGrid, *m_writeGrid)) {
            const Part part = failure.table == SnmpTable::Read ? Part::ReadRules : Part::WriteRules;
            add(part, failure.row, failure.column, ProblemSeverity::Error, failure.message);
        }
    }

    // The builder runs on the data even when the grid checks found errors. Its refusal is reported
    // once: on ParGen.xml's NTP_Server_URL field when its text starts with the ParGen.xml path,
    // otherwise on the variables file as a whole.
    void checkImages()
    {
        const FileResult built = m_builder.buildFrom(m_hasParGen ? &m_parGen : nullptr, m_variables, m_rules, m_files);
        if (!built.ok) {
            // The builder blames ParGen.xml only for its NTP server text.
            const QString parGenPrefix = QDir::toNativeSeparators(m_files.parGenPath) + QStringLiteral(": ");
            if (built.error.startsWith(parGenPrefix)) {
                add(Part::Parameters, 1, int(ParGenField::NTP_Server_URL), ProblemSeverity::Error,
                    reasonOf(built, m_files.parGenPath));
            } else {
                add(Part::Variables, 0, -1, ProblemSeverity::Error, reasonOf(built, m_files.opcUaServerPath));
            }
            return;
        }
        const qint64 size = m_builder.dataArea().size();
        // The share is compared in 64-bit integers, without division. For example, with a
        // 1000-byte buffer and 90 percent, a data area of 900 bytes warns (90000 >= 90000), but
        // 899 does not.
        if (size * 100 >= qint64(kImageBufferSize) * kDataAreaNearLimitPercent) {
            add(Part::Variables, 0, -1, ProblemSeverity::Warning,
                formatEntryNumbers(lng(4174), {int(size), kImageBufferSize, kDataAreaNearLimitPercent}));
        }
    }

    void warnAboutMap()
    {
        const ExchangeMap map = buildExchangeMap(m_variables, m_rules);
        // A collision is reported on the later use's row and position cell, and its text names the
        // earlier use's row.
        for (const MapCollision &collision : map.collisions) {
            const MapUse &first = map.uses.at(collision.first);
            const MapUse &second = map.uses.at(collision.second);
            const Part part = partOf(second.table);
            add(part, second.row, positionColumn(part), ProblemSeverity::Warning,
                sharedBytesText(collisionEntry(collision.kind), collision.firstByte, collision.lastByte, first.row));
        }
        for (const MapOutside &outside : map.outside) {
            const Part part = partOf(outside.use.table);
            // A position that is not a number gets a text without numbers; otherwise the text
            // gives the use's clamped first and last bytes and the last valid byte,
            // kExchangeMemorySize - 1.
            const QString text =
                outside.reason == MapOutside::Reason::PositionNotNumber
                    ? lng(4169)
                    : formatEntryNumbers(lng(4168), {byteNumber(outside.use.firstByte()),
                                                     byteNumber(outside.use.lastByte()), kExchangeMemorySize - 1});
            add(part, outside.use.row, positionColumn(part), ProblemSeverity::Warning, text);
        }
    }

    // Only enabled variables are looked at, and row is the list index plus 1. Names are compared
    // exactly, untrimmed and case-sensitive. A duplicate names the row of the first variable with
    // that name. Blank names are never recorded, so they are not reported as duplicates of each
    // other.
    void warnAboutVariables()
    {
        QHash<QString, int> rowOfName;
        for (int i = 0; i < m_variables.size(); ++i) {
            const OpcUaVariable &variable = m_variables.at(i);
            if (variable.enable != kYes)
                continue;
            const int row = i + 1;
            if (variable.name.trimmed().isEmpty()) {
                add(Part::Variables, row, kOpcUaNameColumn, ProblemSeverity::Warning, lng(4171));
            } else if (rowOfName.contains(variable.name)) {
                add(Part::Variables, row, kOpcUaNameColumn, ProblemSeverity::Warning,
                    formatEntryNumbers(lng(4170), {rowOfName.value(variable.name)}));
            } else {
                rowOfName.insert(variable.name, row);
            }
            const OpcUaDataType *type = findOpcUaDataType(variable.type);
            qint32 length = 0;
            // Only a known type whose table length is 0 takes its length from the Length text. An
            // unknown type has no entry and is skipped; length serves only as a place for the
            // parse result.
            if (type && type->length == 0 && !parseIntegerText(variable.length, &length))
                add(Part::Variables, row, kOpcUaLengthColumn, ProblemSeverity::Warning, lng(4172));
        }
    }

    void warnAboutTrapDestinations()
    {
        // The agent's address as the device gets it; a configuration the builder refuses has none.
        if (!m_builder.hasImages())
            return;
        // The four address bytes at the agent's offset in the parameter block, compared byte for
        // byte with each rule's parsed destination.
        const QByteArray agent = m_builder.parameterBlock().mid(ParBlock::kSnmpAgentIp, 4);
        for (int i = 0; i < m_rules.read.size(); ++i) {
            const SnmpReadRule &rule = m_rules.read.at(i);
            quint8 destination[4];
            // A disabled rule or an address that does not parse as four bytes is skipped here.
            if (!snmpYes(rule.enable) || !IP_Text_To_Bytes(rule.ipAddress, destination))
                continue;
            if (QByteArray(reinterpret_cast<const char *>(destination), 4) == agent)
                add(Part::ReadRules, i + 1, kSnmpReadIpAddressColumn, ProblemSeverity::Warning, lng(4173));
        }
    }

    // A warning is dropped when an error has the same part, row and column. Only errors on a row
    // (row > 0) count, so a file-wide warning is kept even when the same file has a file-wide
    // error.
    QList<ConfigurationProblem> sorted() const
    {
        QSet<QString> cellsWithErrors;
        const auto cellKey = [](const ConfigurationProblem &p) {
            return QStringLiteral("%1:%2:%3").arg(int(p.part)).arg(p.row).arg(p.column);
        };
        for (const ConfigurationProblem &problem : m_problems) {
            if (problem.severity == ProblemSeverity::Error && problem.row > 0)
                cellsWithErrors.insert(cellKey(problem));
        }
        QList<ConfigurationProblem> problems;
        for (const ConfigurationProblem &problem : m_problems) {
            if (problem.severity == ProblemSeverity::Warning && cellsWithErrors.contains(cellKey(problem)))
                continue;
            problems.append(problem);
        }
        // Stable: errors were added before warnings, and each kind in its own order.
        std::stable_sort(problems.begin(), problems.end(), [](const auto &a, const auto &b) {
            // Part order follows the enum: Parameters, Variables, ReadRules, then WriteRules.
            // Within equal keys the stable sort keeps the order problems were added.
            return std::tie(a.part, a.row, a.column) < std::tie(b.part, b.row, b.column);
        });
        return problems;
    }

    const ProjectFiles &m_files;
    Par_Gen m_parGen;
    bool m_hasParGen = false;
    QList<OpcUaVariable> m_variables;
    SnmpRules m_rules;
    GridModel m_variablesFileGrid;
    GridModel m_readFileGrid;
    GridModel m_writeFileGrid;
    // Each points either to a caller's unsaved grid, which must outlive the check, or to the file
    // grid above.
    const GridModel *m_variablesGrid = nullptr;
    const GridModel *m_readGrid = nullptr;
    const GridModel *m_writeGrid = nullptr;
    ImageBuilder m_builder;
    QList<ConfigurationProblem> m_problems;
};

} // namespace

// Gives the bare file name, not its path; ReadRules and WriteRules share SNMP_Trap.xml.
QString ConfigurationProblem::fileName() const
{
    switch (part) {
    case Part::Parameters:
        return QStringLiteral("ParGen.xml");
    case Part::Variables:
        return QStringLiteral("OPC_UA_Server.xml");
    case Part::ReadRules:
    case Part::WriteRules:
        break;
    }
    return QStringLiteral("SNMP_Trap.xml");
}

// For example, a ReadRules problem in column 3 gives "SNMP_Trap_Read/" followed by the third
// attribute's name. A file-wide problem, or a ParGen column past the field count, gives an empty
// text.
QString ConfigurationProblem::attribute() const
{
    if (row <= 0 || column < 0)
        return QString();
    switch (part) {
    case Part::Parameters:
        return column < kParGenFieldCount ? parGenFieldInfo(parGenFieldAt(column)).element : QString();
    case Part::Variables:
        return columnAttributes(part).value(column);
    case Part::ReadRules:
        return QStringLiteral("SNMP_Trap_Read/") + columnAttributes(part).value(column);
    case Part::WriteRules:
        break;
    }
    return QStringLiteral("SNMP_Trap_Write/") + columnAttributes(part).value(column);
}

// The severity word is always English, whatever the language of the text. For example, a file-wide
// error on read rules gives "SNMP_Trap.xml: error: " followed by the text.
QString ConfigurationProblem::line() const
{
    const QString kind = severity == ProblemSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning");
    QString where = fileName();
    if (row > 0)
        where += QStringLiteral(":%1:%2").arg(row).arg(attribute());
    return QStringLiteral("%1: %2: %3").arg(where, kind, text);
}

QList<ConfigurationProblem> checkConfiguration(const ProjectFiles &files, const UnsavedGrids &unsaved)
{
    // The checker is a temporary, so the files reference it keeps only has to live for this
    // expression.
    return ConfigurationChecker(files, unsaved).run();
}

bool hasErrors(const QList<ConfigurationProblem> &problems)
{
    // Warnings alone give false; the command line's check uses this to choose its exit status.
    return std::any_of(problems.cbegin(), problems.cend(),
                       [](const ConfigurationProblem &p) { return p.severity == ProblemSeverity::Error; });
}
