#include "image/ImageBuilder.h"

#include "common/DataTypes.h"
#include "common/Workspace.h"
#include "common/XmlFile.h"
#include "opcua/OpcUaServerFile.h"
#include "parameters/ParGen.h"
#include "snmp/SnmpTrapFile.h"
#include "text/IntegerText.h"

#include <QFileInfo>

namespace {

using F = ParGenField;

void putLittleEndian(QByteArray &buffer, int offset, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        buffer[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// One byte per character, the low 8 bits of its code, cut to the field; the rest of the field stays zero.
void putFixedText(QByteArray &buffer, int offset, int size, const QString &text)
{
    const int count = qMin(size, int(text.size()));
    for (int i = 0; i < count; ++i)
        buffer[offset + i] = char(text.at(i).unicode() & 0xFF);
}

// The text's bytes from offset on, followed by its terminating zero (the buffer is zero already); gives the
// offset after it.
int putZeroTerminated(QByteArray &buffer, int offset, const QString &text)
{
    char *out = buffer.data() + offset;
    for (const QChar c : text)
        *out++ = char(c.unicode() & 0xFF);
    return offset + int(text.size()) + 1;
}

// The builder's own number rule: the value by the integer text rule, fallback for a text that is not a
// number. A missing element reaches here as the window's default, which gives the same value.
qint32 parGenNumber(const Par_Gen &record, ParGenField field, qint32 fallback)
{
    return integerTextOr(record.text(field), fallback);
}

// The fields that read and write rules share; gives the rule flags they set.
template <typename Rule> quint8 putSharedRuleFields(QByteArray &table, int entry, const Rule &rule)
{
    putFixedText(table, entry + RuleEntry::kCommunity, RuleEntry::kTextSize, rule.communityName);
    const bool integer = snmpIntegerType(rule.type);
    putLittleEndian(table, entry + RuleEntry::kPosition, quint16(snmpRuleNumber(rule.position, 0)), 2);
    putLittleEndian(table, entry + RuleEntry::kStartBit, quint16(snmpRuleNumber(rule.bit, 0)), 2);
    quint16 size = quint16(snmpRuleNumber(rule.numBits, 1));
    // The rules give strings in bytes; the table holds bits.
    if (!integer)
        size = quint16(size * 8);
    putLittleEndian(table, entry + RuleEntry::kSizeInBits, size, 2);
    putFixedText(table, entry + RuleEntry::kDescription, RuleEntry::kTextSize, rule.description);
    table[entry + RuleEntry::kConversion] = char(snmpConversionCode(rule.conversion));
    return integer ? RuleFlag::kIntegerType : 0;
}

// A write rule has no trap fields: they stay 0.
quint8 putRuleFields(QByteArray &table, int entry, const SnmpWriteRule &rule)
{
    return putSharedRuleFields(table, entry, rule);
}

// A read rule also carries its traps: when they are sent, how often, and where to.
quint8 putRuleFields(QByteArray &table, int entry, const SnmpReadRule &rule)
{
    quint8 flags = putSharedRuleFields(table, entry, rule);
    if (snmpYes(rule.onChange))
        flags |= RuleFlag::kTrapOnChange;
    if (snmpYes(rule.onCommand))
        flags |= RuleFlag::kTrapOnCommand;
    if (snmpYes(rule.onTimer))
        flags |= RuleFlag::kTrapOnTimer;
    putLittleEndian(table, entry + RuleEntry::kTrapPeriod, quint32(snmpRuleNumber(rule.time, 0)), 4);
    quint8 ip[4] = {0, 0, 0, 0};
    IP_Text_To_Bytes(rule.ipAddress, ip);
    const quint32 address = (quint32(ip[0]) << 24) | (quint32(ip[1]) << 16) | (quint32(ip[2]) << 8) | ip[3];
    putLittleEndian(table, entry + RuleEntry::kDestination, address, 4);
    return flags;
}

// Compiles the enabled rules of one table into its entries, packed from the first; gives the count. A rule
// without Enable is not enabled here, whatever the rules window shows for it.
template <typename Rule> quint32 compileRuleTable(const QList<Rule> &rules, QByteArray &table)
{
    quint32 count = 0;
    for (const Rule &rule : rules) {
        if (!snmpYes(rule.enable))
            continue;
        // The table holds 256 rules; writing past it would damage what follows it.
        if (count >= quint32(kSnmpRulesPerTable))
            break;
        const int entry = int(count) * kSnmpRuleEntrySize;
        table[entry + RuleEntry::kFlags] = char(putRuleFields(table, entry, rule));
        ++count;
    }
    return count;
}

} // namespace

ProjectFiles ProjectFiles::inFolder(const QString &projectFolder)
{
    ProjectFiles files;
    files.parGenPath = projectFolder + QStringLiteral("/ParGen.xml");
    files.opcUaServerPath = projectFolder + QStringLiteral("/OPC_UA_Server.xml");
    files.snmpTrapPath = projectFolder + QStringLiteral("/SNMP_Trap.xml");
    files.binFolder = projectFolder + QStringLiteral("/bin");
    return files;
}

ProjectFiles ProjectFiles::ofWorkspace()
{
    const Workspace &ws = workspace();
    ProjectFiles files;
    files.parGenPath = ws.parGenPath;
    files.opcUaServerPath = ws.opcUaServerPath;
    files.snmpTrapPath = ws.snmpTrapPath;
    files.binFolder = ws.projectFolder + QStringLiteral("/bin");
    return files;
}

bool IP_Text_To_Bytes(const QString &text, quint8 bytes[4])
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = 0;
    if (text.isEmpty())
        return false;
    bool accepted = true;
    QString rest = text;
    for (int i = 0; i < 4; ++i) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        const QString part = i < 3 ? (dot >= 0 ? rest.left(dot) : QString()) : rest;
        qint32 value = 0;
        if (parseIntegerText(part, &value) && value >= 0 && value <= 255)
            bytes[i] = quint8(value);
        else
            accepted = false;
        rest = dot >= 0 ? rest.mid(dot + 1) : rest;
    }
    return accepted;
}

ImageBuilder::ImageBuilder()
{
    resetParameterBlock();
}

void ImageBuilder::putU8(int offset, quint8 value)
{
    m_parameterBlock[offset] = char(value);
}

void ImageBuilder::putU16(int offset, quint16 value)
{
    putLittleEndian(m_parameterBlock, offset, value, 2);
}

void ImageBuilder::putU32(int offset, quint32 value)
{
    putLittleEndian(m_parameterBlock, offset, value, 4);
}

void ImageBuilder::putText(int offset, int size, const QString &text)
{
    for (int i = 0; i < size; ++i)
        m_parameterBlock[offset + i] = '\0';
    putFixedText(m_parameterBlock, offset, size, text);
}

// The block as the device gets it when the configuration sets nothing; the reserved values are part of
// the format.
void ImageBuilder::resetParameterBlock()
{
    m_parameterBlock = QByteArray(kParameterBlockSize, '\0');
    putU32(0x000, 250000);
    putU32(0x004, 250000);
    putU32(0x00C, 9600);
    const quint8 agentIp[4] = {192, 168, 2, 205};
    const quint8 agentMask[4] = {255, 255, 255, 0};
    for (int i = 0; i < 4; ++i) {
        putU8(ParBlock::kSnmpAgentIp + i, agentIp[i]);
        putU8(ParBlock::kSnmpAgentMask + i, agentMask[i]);
        putU8(ParBlock::kSnmpAgentGateway + i, 255);
    }
    putU16(0x034, 10000);
    putU16(0x036, 10001);
    putU16(0x038, 10001);
    for (int i = 0; i < 8; ++i)
        putU8(0x1B4 + i, 8);
    putU32(ParBlock::kDataAreaAddress, kDataAreaAddress);
    putU32(ParBlock::kReadTableAddress, kSnmpReadTableAddress);
    putU32(ParBlock::kWriteTableAddress, kSnmpWriteTableAddress);
    putU32(ParBlock::kOpcUaAreaAddress, kOpcUaAreaAddress);
}

void ImageBuilder::clearImages()
{
    m_built = false;
    resetParameterBlock();
    m_opcUa = TOPC_UA_Server();
    m_readTable = QByteArray(kSnmpTableSize, '\0');
    m_writeTable = QByteArray(kSnmpTableSize, '\0');
    m_dataArea.clear();
}

FileResult ImageBuilder::build(const ProjectFiles &files)
{
    // Without ParGen.xml the block keeps the values of the format, not the window's defaults.
    Par_Gen record;
    const bool hasParGen = QFileInfo::exists(files.parGenPath);
    FileResult result = FileResult::success();
    if (hasParGen)
        result = readParGen(files.parGenPath, &record);
    QList<OpcUaVariable> variables;
    if (result.ok)
        result = readOpcUaServerFile(files.opcUaServerPath, &variables);
    SnmpRules rules;
    if (result.ok)
        result = readSnmpTrapFile(files.snmpTrapPath, &rules);
    if (!result.ok) {
        // Nothing of a failed build may reach the device.
        clearImages();
        return result;
    }
    return buildFrom(hasParGen ? &record : nullptr, variables, rules, files);
}

FileResult ImageBuilder::buildFrom(const Par_Gen *record, const QList<OpcUaVariable> &variables, const SnmpRules &rules,
                                   const ProjectFiles &files)
{
    clearImages();
    if (record)
        applyParGen(*record);
    putU32(ParBlock::kDataAreaAddress, kDataAreaAddress);
    putU32(ParBlock::kOpcUaAreaAddress, kOpcUaAreaAddress);
    compileOpcUaVariables(variables, kOpcUaAreaAddress);
    compileSnmpRules(rules);
    storeChecksum();
    FileResult result = assembleDataArea(files);
    if (!result.ok) {
        // Nothing of a failed build may reach the device.
        resetParameterBlock();
        m_dataArea.clear();
        return result;
    }
    m_built = true;
    return result;
}

void ImageBuilder::applyParGen(const Par_Gen &record)
{
    // A byte takes the low 8 bits of the value; a text that is not a number gives the byte's default.
    const auto putAddress = [&](int offset, ParGenField first, const quint8(&defaults)[4]) {
        for (int i = 0; i < 4; ++i)
            putU8(offset + i, quint8(parGenNumber(record, parGenFieldAt(int(first) + i), defaults[i])));
    };
    const auto putAll = [&](int offset, quint8 value) {
        for (int i = 0; i < 4; ++i)
            putU8(offset + i, value);
    };

    putAddress(ParBlock::kOpcUaServerIp, F::OPC_UA_Server_IP1, {192, 168, 0, 10});
    putAddress(ParBlock::kOpcUaServerMask, F::OPC_UA_Server_SM1, {255, 255, 255, 0});
    putAddress(ParBlock::kOpcUaServerGateway, F::OPC_UA_Server_GAT1, {192, 168, 0, 1});
    if (!record.flag(F::OPC_UA_Server_EN_GAT))
        putAll(ParBlock::kOpcUaServerGateway, 255);
    putAddress(ParBlock::kOpcUaServerDns, F::OPC_UA_Server_DNS1, {8, 8, 8, 8});
    if (!record.flag(F::OPC_UA_Server_EN_DNS))
        putAll(ParBlock::kOpcUaServerDns, 0);
    m_opcUa.Port = quint16(parGenNumber(record, F::OPC_UA_Server_Port, 4840));
    m_opcUa.NTP = record.text(F::NTP_Server_URL);
    m_opcUa.NTP_Time = quint32(parGenNumber(record, F::NTP_Poll_Time, 1000));

    putAddress(ParBlock::kSnmpAgentIp, F::SNMP_Agent_IP1, {192, 168, 0, 5});
    putAddress(ParBlock::kSnmpAgentMask, F::SNMP_Agent_SM1, {255, 255, 255, 0});
    putAddress(ParBlock::kSnmpAgentGateway, F::SNMP_Agent_GAT1, {192, 168, 0, 1});
    if (!record.flag(F::SNMP_Agent_EN_GAT))
        putAll(ParBlock::kSnmpAgentGateway, 255);
    putText(ParBlock::kNameOfStation, ParBlock::kNameOfStationSize, record.text(F::SNMP_Agent_Name_of_Station));
    putText(ParBlock::kContact, ParBlock::kContactSize, record.text(F::SNMP_Agent_Contact));
    putText(ParBlock::kLocation, ParBlock::kLocationSize, record.text(F::SNMP_Agent_Location));

    quint32 flags = 0;
    if (record.flag(F::SNMP_Agent_VERSION1))
        flags |= AgentFlag::kVersion1;
    if (record.flag(F::SNMP_Agent_VERSION2))
        flags |= AgentFlag::kVersion2;
    if (record.flag(F::SNMP_Agent_VERSION3))
        flags |= AgentFlag::kVersion3;

    // The SNMPv3 texts reach the device only for the security they belong to.
    if (flags & AgentFlag::kVersion3) {
        putText(ParBlock::kV3User, ParBlock::kV3UserSize, record.text(F::SNMP_Agent_VER3_USER));
        const int level = record.choice(F::SNMP_Agent_VER3_SECURITY_LEVEL);
        if (level == 1 || level == 2)
            flags |= AgentFlag::kAuthentication;
        if (level == 2)
            flags |= AgentFlag::kPrivacy;
        if (flags & AgentFlag::kAuthentication) {
            putText(ParBlock::kV3Authority, ParBlock::kV3AuthoritySize, record.text(F::SNMP_Agent_VER3_AUTHORITY));
            flags |= record.choice(F::SNMP_Agent_VER3_AUTHORITY_MODE) == 1 ? AgentFlag::kSha : AgentFlag::kMd5;
        }
        if (flags & AgentFlag::kPrivacy) {
            putText(ParBlock::kV3Privacy, ParBlock::kV3PrivacySize, record.text(F::SNMP_Agent_VER3_PRIVACY));
            flags |= record.choice(F::SNMP_Agent_VER3_PRIVACY_MODE) == 1 ? AgentFlag::kAes : AgentFlag::kDes;
        }
    }
    putU32(ParBlock::kAgentFlags, flags);
}

void ImageBuilder::compileOpcUaVariables(const QList<OpcUaVariable> &variables, quint32 base)
{
    for (const OpcUaVariable &v : variables) {
        // Only the exact "Y" compiles; the window ticks more, but the device gets what was saved as "Y".
        if (v.enable != QLatin1String("Y"))
            continue;
        if (m_opcUa.Variables.size() >= kMaxOpcUaVariables)
            break;
        TOPC_UA_Var var;
        var.VarType = quint32(opcUaTypeCode(v.type));
        var.Position = quint16(integerTextOr(v.position, 0));
        var.Length = quint16(opcUaCompiledLength(v.length));
        var.Options = v.readWrite == kAccessReadWrite ? 1 : 0;
        var.Name = v.name;
        m_opcUa.Variables.append(var);
    }
    m_opcUa.Num_Var = quint16(m_opcUa.Variables.size());

    // Every empty text points at the one zero byte after the variable table; the others follow it in
    // the order in which the data area carries them.
    m_opcUa.Add_Num_Var = base + kOpcUaHeaderSize;
    const quint32 emptyText = base + kOpcUaHeaderSize + kOpcUaVarEntrySize * quint32(m_opcUa.Num_Var);
    quint32 next = emptyText + 1;
    if (!m_opcUa.NTP.isEmpty()) {
        m_opcUa.Add_NTP = next;
        next += quint32(m_opcUa.NTP.size()) + 1;
    } else {
        m_opcUa.Add_NTP = emptyText;
    }
    for (TOPC_UA_Var &var : m_opcUa.Variables) {
        if (var.Name.isEmpty()) {
            var.Add_Name = emptyText;
            continue;
        }
        var.Add_Name = next;
        next += quint32(var.Name.size()) + 1;
    }
}

void ImageBuilder::compileSnmpRules(const SnmpRules &rules)
{
    putU32(ParBlock::kReadTableAddress, kSnmpReadTableAddress);
    putU32(ParBlock::kWriteTableAddress, kSnmpWriteTableAddress);
    putU32(ParBlock::kReadRuleCount, compileRuleTable(rules.read, m_readTable));
    putU32(ParBlock::kWriteRuleCount, compileRuleTable(rules.write, m_writeTable));
}

void ImageBuilder::storeChecksum()
{
    quint32 sum = 0;
    for (int i = 0; i < ParBlock::kChecksum; ++i)
        sum += quint8(m_parameterBlock.at(i));
    putU32(ParBlock::kChecksum, sum);
}

FileResult ImageBuilder::assembleDataArea(const ProjectFiles &files)
{
    qint64 length = 2 * kSnmpTableSize + kOpcUaHeaderSize + qint64(kOpcUaVarEntrySize) * m_opcUa.Num_Var + 1;
    for (const TOPC_UA_Var &var : m_opcUa.Variables) {
        if (!var.Name.isEmpty())
            length += var.Name.size() + 1;
    }
    if (length > kImageBufferSize) {
        return fileFailure(files.opcUaServerPath,
                           QStringLiteral("the variables make the data area of the device take %1 bytes, more than the "
                                          "%2 bytes it holds; shorten the variable names")
                               .arg(length)
                               .arg(kImageBufferSize));
    }
    // The variables fit: a NTP server text that leaves no room for them is the one to blame.
    if (!m_opcUa.NTP.isEmpty())
        length += m_opcUa.NTP.size() + 1;
    if (length > kImageBufferSize) {
        return fileFailure(files.parGenPath,
                           QStringLiteral("the NTP server text of %1 characters makes the data area of the device take "
                                          "%2 bytes, more than the %3 bytes it holds; shorten it or the variable names "
                                          "of OPC_UA_Server.xml")
                               .arg(m_opcUa.NTP.size())
                               .arg(length)
                               .arg(kImageBufferSize));
    }

    // Laid out in a buffer of its final length, zeros included, so every field is put at its offset.
    m_dataArea = QByteArray(int(length), '\0');
    m_dataArea.replace(0, kSnmpTableSize, m_readTable);
    m_dataArea.replace(kSnmpTableSize, kSnmpTableSize, m_writeTable);
    const int header = 2 * kSnmpTableSize;
    putLittleEndian(m_dataArea, header + OpcUaHeader::kPort, m_opcUa.Port, 2);
    putLittleEndian(m_dataArea, header + OpcUaHeader::kVariableCount, m_opcUa.Num_Var, 2);
    putLittleEndian(m_dataArea, header + OpcUaHeader::kVariableTable, m_opcUa.Add_Num_Var, 4);
    putLittleEndian(m_dataArea, header + OpcUaHeader::kNtpServer, m_opcUa.Add_NTP, 4);
    putLittleEndian(m_dataArea, header + OpcUaHeader::kNtpPollTime, m_opcUa.NTP_Time, 4);
    int entry = header + kOpcUaHeaderSize;
    for (const TOPC_UA_Var &var : m_opcUa.Variables) {
        putLittleEndian(m_dataArea, entry + OpcUaVarEntry::kType, var.VarType, 4);
        putLittleEndian(m_dataArea, entry + OpcUaVarEntry::kPosition, var.Position, 2);
        putLittleEndian(m_dataArea, entry + OpcUaVarEntry::kLength, var.Length, 2);
        putLittleEndian(m_dataArea, entry + OpcUaVarEntry::kOptions, var.Options, 4);
        putLittleEndian(m_dataArea, entry + OpcUaVarEntry::kName, var.Add_Name, 4);
        entry += kOpcUaVarEntrySize;
    }
    // The shared empty text, then the texts in the order their addresses were given.
    int text = entry + 1;
    if (!m_opcUa.NTP.isEmpty())
        text = putZeroTerminated(m_dataArea, text, m_opcUa.NTP);
    for (const TOPC_UA_Var &var : m_opcUa.Variables) {
        if (!var.Name.isEmpty())
            text = putZeroTerminated(m_dataArea, text, var.Name);
    }
    return FileResult::success();
}

FileResult ImageBuilder::write(const QString &binFolder) const
{
    if (!m_built)
        return FileResult::failure(QStringLiteral("No device images have been built; nothing was written."));
    // The two images only make sense together: the update tool must find both old ones or both new ones.
    return replaceFilesTogether(
        binFolder, {{QStringLiteral("bank1.bin"), m_parameterBlock}, {QStringLiteral("bank2.bin"), m_dataArea}});
}

ImageBuilder &imageBuilder()
{
    static ImageBuilder builder;
    return builder;
}

FileResult Build_Images()
{
    if (!workspace().configurationOpen())
        return FileResult::failure(QStringLiteral("No configuration is open; no device images were built."));
    return imageBuilder().build(ProjectFiles::ofWorkspace());
}

FileResult Write_Images()
{
    return imageBuilder().write(ProjectFiles::ofWorkspace().binFolder);
}
