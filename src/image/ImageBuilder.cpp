#include "image/ImageBuilder.h"

#include "common/DataTypes.h"
#include "common/Workspace.h"
#include "common/XmlFile.h"
#include "text/AsciiText.h"
#include "text/IntegerText.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <utility>

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString positionedError(const QString &path, int line, int column, const QString &text)
{
    return QStringLiteral("%1: line %2, column %3: %4").arg(nativePath(path)).arg(line).arg(column).arg(text);
}

// The texts of the children of the ParGen.xml record, first occurrence of each name. The file is read
// with a stream reader because the DOM parser of this Qt drops texts made only of blanks, and a blank
// name of station or NTP server text must reach the image as it stands in the file.
class ParGenFields
{
public:
    bool read(const QString &path, QString *error);

    bool has(const QString &name) const { return m_texts.contains(name); }
    QString text(const QString &name, const QString &fallback = QString()) const
    {
        return m_texts.value(name, fallback);
    }
    // The value by the integer text rule; a missing element or a text that is not a number gives fallback.
    qint32 number(const QString &name, qint32 fallback) const
    {
        return m_texts.contains(name) ? integerTextOr(m_texts.value(name), fallback) : fallback;
    }
    // A flag is on only when its text is exactly "1".
    bool flag(const QString &name) const { return m_texts.value(name) == QLatin1String("1"); }

private:
    QHash<QString, QString> m_texts;
};

bool ParGenFields::read(const QString &path, QString *error)
{
    m_texts.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(nativePath(path), file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    // Element names compare as written, prefix included (qualifiedName below).
    xml.setNamespaceProcessing(false);
    // The record is the first node of the document: a comment, processing instruction or document type in
    // front of the first element means that there is no record. The XML declaration is no node, so a file
    // saved by another tool reads as the communication parameters window reads it.
    bool firstNodeSeen = false;
    int depth = 0;
    bool inRecord = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD:
            if (depth == 0)
                firstNodeSeen = true;
            break;
        case QXmlStreamReader::StartElement:
            if (depth == 0) {
                inRecord = !firstNodeSeen;
                firstNodeSeen = true;
                ++depth;
            } else if (depth == 1 && inRecord) {
                const QString name = xml.qualifiedName().toString();
                const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!m_texts.contains(name))
                    m_texts.insert(name, value);
            } else {
                ++depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (depth == 0)
                inRecord = false;
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        m_texts.clear();
        *error = positionedError(path, int(xml.lineNumber()), int(xml.columnNumber()), xml.errorString());
        return false;
    }
    return true;
}

// The value of an attribute, when the element has it.
bool attribute(const QDomElement &element, const QString &name, QString *value)
{
    if (element.isNull() || !element.hasAttribute(name))
        return false;
    *value = element.attribute(name);
    return true;
}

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

void appendZeroTerminated(QByteArray &buffer, const QString &text)
{
    for (const QChar c : text)
        buffer.append(char(c.unicode() & 0xFF));
    buffer.append('\0');
}

void appendLittleEndian(QByteArray &buffer, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        buffer.append(char((value >> (8 * i)) & 0xFF));
}

// Compiles the enabled rules below one table element of SNMP_Trap.xml into its table; gives the count.
quint32 compileRuleTable(const QDomElement &tableElement, QByteArray &table, bool readTable)
{
    quint32 count = 0;
    for (QDomNode node = tableElement.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement rule = node.toElement();
        QString text;
        if (!attribute(rule, QStringLiteral("Enable"), &text) || asciiUpper(text) != QLatin1String("Y"))
            continue;
        // The table holds 256 rules; the rules window never saves more, and the MIB stops at the same rule.
        if (count >= quint32(kSnmpRulesPerTable))
            break;
        const int entry = int(count) * kSnmpRuleEntrySize;

        if (attribute(rule, QStringLiteral("Community_Name"), &text))
            putFixedText(table, entry + 12, 16, text);

        quint8 flags = 0;
        if (attribute(rule, QStringLiteral("Type"), &text) && asciiUpper(text) == QLatin1String("INT"))
            flags |= RuleFlag::kIntegerType;
        if (readTable) {
            if (attribute(rule, QStringLiteral("On_Change"), &text) && asciiUpper(text) == QLatin1String("Y"))
                flags |= RuleFlag::kTrapOnChange;
            if (attribute(rule, QStringLiteral("On_Command"), &text) && asciiUpper(text) == QLatin1String("Y"))
                flags |= RuleFlag::kTrapOnCommand;
            if (attribute(rule, QStringLiteral("On_Timer"), &text) && asciiUpper(text) == QLatin1String("Y"))
                flags |= RuleFlag::kTrapOnTimer;
            if (attribute(rule, QStringLiteral("Time"), &text))
                putLittleEndian(table, entry + 8, quint32(integerTextOr(text, 0)), 4);
        }

        if (attribute(rule, QStringLiteral("Position"), &text))
            putLittleEndian(table, entry + 0, quint16(integerTextOr(text, 0)), 2);
        if (attribute(rule, QStringLiteral("Bit"), &text))
            putLittleEndian(table, entry + 2, quint16(integerTextOr(text, 0)), 2);
        quint16 size = 0;
        if (attribute(rule, QStringLiteral("NumBits"), &text))
            size = quint16(integerTextOr(text, 1));
        // The rules give strings in bytes; the table holds bits.
        if (!(flags & RuleFlag::kIntegerType))
            size = quint16(size * 8);
        putLittleEndian(table, entry + 4, size, 2);

        if (attribute(rule, QStringLiteral("Description"), &text))
            putFixedText(table, entry + 28, 16, text);

        if (readTable) {
            quint8 ip[4] = {0, 0, 0, 0};
            if (attribute(rule, QStringLiteral("IP_Address"), &text))
                IP_Text_To_Bytes(text, ip);
            // a.b.c.d is stored as the number a·2^24 + b·2^16 + c·2^8 + d, so the file holds d, c, b, a.
            const quint32 address = (quint32(ip[0]) << 24) | (quint32(ip[1]) << 16) | (quint32(ip[2]) << 8) | ip[3];
            putLittleEndian(table, entry + 44, address, 4);
        }

        if (attribute(rule, QStringLiteral("Conversion"), &text))
            table[entry + 6] = char(snmpConversionCode(text));
        table[entry + 7] = char(flags);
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
        const int dot = rest.indexOf(QLatin1Char('.'));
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

ImageResult ImageBuilder::build(const ProjectFiles &files)
{
    m_built = false;
    resetParameterBlock();
    m_opcUa = TOPC_UA_Server();
    m_readTable = QByteArray(kSnmpTableSize, '\0');
    m_writeTable = QByteArray(kSnmpTableSize, '\0');
    m_dataArea.clear();

    ImageResult result = applyParGen(files.parGenPath);
    if (result.ok) {
        putU32(ParBlock::kDataAreaAddress, kDataAreaAddress);
        putU32(ParBlock::kOpcUaAreaAddress, kOpcUaAreaAddress);
        result = compileOpcUaVariables(files.opcUaServerPath, kOpcUaAreaAddress);
    }
    if (result.ok)
        result = compileSnmpRules(files.snmpTrapPath);
    if (result.ok) {
        storeChecksum();
        result = assembleDataArea(files.opcUaServerPath);
    }
    if (!result.ok) {
        // Nothing of a failed build may reach the device.
        resetParameterBlock();
        m_dataArea.clear();
        return result;
    }
    m_built = true;
    return result;
}

ImageResult ImageBuilder::applyParGen(const QString &path)
{
    if (!QFile::exists(path))
        return ImageResult::success();
    ParGenFields fields;
    QString error;
    if (!fields.read(path, &error))
        return ImageResult::failure(error);

    // A byte takes the low 8 bits of the value; letters or a missing element give the element's default.
    const auto putAddress = [&](int offset, const QString &prefix, const quint8(&defaults)[4]) {
        for (int i = 0; i < 4; ++i)
            putU8(offset + i, quint8(fields.number(prefix + QString::number(i + 1), defaults[i])));
    };
    const auto putAll = [&](int offset, quint8 value) {
        for (int i = 0; i < 4; ++i)
            putU8(offset + i, value);
    };

    putAddress(ParBlock::kOpcUaServerIp, QStringLiteral("OPC_UA_Server_IP"), {192, 168, 0, 10});
    putAddress(ParBlock::kOpcUaServerMask, QStringLiteral("OPC_UA_Server_SM"), {255, 255, 255, 0});
    putAddress(ParBlock::kOpcUaServerGateway, QStringLiteral("OPC_UA_Server_GAT"), {192, 168, 0, 1});
    if (!fields.flag(QStringLiteral("OPC_UA_Server_EN_GAT")))
        putAll(ParBlock::kOpcUaServerGateway, 255);
    putAddress(ParBlock::kOpcUaServerDns, QStringLiteral("OPC_UA_Server_DNS"), {8, 8, 8, 8});
    if (!fields.flag(QStringLiteral("OPC_UA_Server_EN_DNS")))
        putAll(ParBlock::kOpcUaServerDns, 0);
    m_opcUa.Port = quint16(fields.number(QStringLiteral("OPC_UA_Server_Port"), 4840));
    m_opcUa.NTP = fields.text(QStringLiteral("NTP_Server_URL"));
    m_opcUa.NTP_Time = quint32(fields.number(QStringLiteral("NTP_Poll_Time"), 1000));

    putAddress(ParBlock::kSnmpAgentIp, QStringLiteral("SNMP_Agent_IP"), {192, 168, 0, 5});
    putAddress(ParBlock::kSnmpAgentMask, QStringLiteral("SNMP_Agent_SM"), {255, 255, 255, 0});
    putAddress(ParBlock::kSnmpAgentGateway, QStringLiteral("SNMP_Agent_GAT"), {192, 168, 0, 1});
    if (!fields.flag(QStringLiteral("SNMP_Agent_EN_GAT")))
        putAll(ParBlock::kSnmpAgentGateway, 255);
    putText(ParBlock::kNameOfStation, ParBlock::kNameOfStationSize,
            fields.text(QStringLiteral("SNMP_Agent_Name_of_Station"), QStringLiteral("devicename1")));
    putText(ParBlock::kContact, ParBlock::kContactSize, fields.text(QStringLiteral("SNMP_Agent_Contact")));
    putText(ParBlock::kLocation, ParBlock::kLocationSize, fields.text(QStringLiteral("SNMP_Agent_Location")));

    quint32 flags = 0;
    if (fields.flag(QStringLiteral("SNMP_Agent_VERSION1")))
        flags |= AgentFlag::kVersion1;
    if (fields.flag(QStringLiteral("SNMP_Agent_VERSION2")))
        flags |= AgentFlag::kVersion2;
    if (fields.flag(QStringLiteral("SNMP_Agent_VERSION3")))
        flags |= AgentFlag::kVersion3;

    // The SNMPv3 texts reach the device only for the security they belong to.
    if (flags & AgentFlag::kVersion3) {
        putText(ParBlock::kV3User, ParBlock::kV3UserSize, fields.text(QStringLiteral("SNMP_Agent_VER3_USER")));
        const int level = Get_SNMP_Security_Level(fields.text(QStringLiteral("SNMP_Agent_VER3_SECURITY_LEVEL")));
        if (level == 1 || level == 2)
            flags |= AgentFlag::kAuthentication;
        if (level == 2)
            flags |= AgentFlag::kPrivacy;
        if (flags & AgentFlag::kAuthentication) {
            putText(ParBlock::kV3Authority, ParBlock::kV3AuthoritySize,
                    fields.text(QStringLiteral("SNMP_Agent_VER3_AUTHORITY")));
            const int mode = Get_SNMP_Authority_Mode(fields.text(QStringLiteral("SNMP_Agent_VER3_AUTHORITY_MODE")));
            flags |= mode == 1 ? AgentFlag::kSha : AgentFlag::kMd5;
        }
        if (flags & AgentFlag::kPrivacy) {
            putText(ParBlock::kV3Privacy, ParBlock::kV3PrivacySize,
                    fields.text(QStringLiteral("SNMP_Agent_VER3_PRIVACY")));
            const int mode = Get_SNMP_Privacy_Mode(fields.text(QStringLiteral("SNMP_Agent_VER3_PRIVACY_MODE")));
            flags |= mode == 1 ? AgentFlag::kAes : AgentFlag::kDes;
        }
    }
    putU32(ParBlock::kAgentFlags, flags);
    return ImageResult::success();
}

ImageResult ImageBuilder::compileOpcUaVariables(const QString &path, quint32 base)
{
    if (QFile::exists(path)) {
        QDomDocument doc;
        QString error;
        if (!loadXmlDocument(path, &doc, &error))
            return ImageResult::failure(error);
        const QDomElement root = doc.firstChildElement(QStringLiteral("OPC_UA_Server"));
        if (root.isNull()) {
            const QDomElement top = doc.documentElement();
            return ImageResult::failure(positionedError(path, top.lineNumber(), top.columnNumber(),
                                                        QStringLiteral("no element OPC_UA_Server in the document")));
        }
        const QDomElement list = root.firstChildElement(QStringLiteral("OPC_UA_Server_Variables"));
        if (list.isNull()) {
            return ImageResult::failure(
                positionedError(path, root.lineNumber(), root.columnNumber(),
                                QStringLiteral("no element OPC_UA_Server_Variables in OPC_UA_Server")));
        }
        for (QDomNode node = list.firstChild(); !node.isNull(); node = node.nextSibling()) {
            const QDomElement row = node.toElement();
            QString text;
            if (!attribute(row, QStringLiteral("Enable"), &text) || text != QLatin1String("Y"))
                continue;
            // The area holds 250 variables; the variables window never saves more.
            if (m_opcUa.Variables.size() >= kMaxOpcUaVariables)
                break;
            TOPC_UA_Var var;
            if (attribute(row, QStringLiteral("Type"), &text))
                var.VarType = quint32(opcUaTypeCode(text));
            if (attribute(row, QStringLiteral("Position"), &text))
                var.Position = quint16(integerTextOr(text, 0));
            if (attribute(row, QStringLiteral("Length"), &text))
                var.Length = quint16(integerTextOr(text, 1));
            if (attribute(row, QStringLiteral("ReadWrite"), &text) && text == kAccessReadWrite)
                var.Options = 1;
            attribute(row, QStringLiteral("Name"), &var.Name);
            m_opcUa.Variables.append(var);
        }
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
    return ImageResult::success();
}

ImageResult ImageBuilder::compileSnmpRules(const QString &path)
{
    putU32(ParBlock::kReadRuleCount, 0);
    putU32(ParBlock::kWriteRuleCount, 0);
    putU32(ParBlock::kReadTableAddress, kSnmpReadTableAddress);
    putU32(ParBlock::kWriteTableAddress, kSnmpWriteTableAddress);
    if (!QFile::exists(path))
        return ImageResult::success();

    QDomDocument doc;
    QString error;
    if (!loadXmlDocument(path, &doc, &error))
        return ImageResult::failure(error);
    const QDomNode root = documentRecord(doc);
    const QDomElement readElement = root.firstChildElement(QStringLiteral("SNMP_Trap_Read"));
    const QDomElement writeElement = root.firstChildElement(QStringLiteral("SNMP_Trap_Write"));
    for (const auto &[element, name] : {std::pair{readElement, QStringLiteral("SNMP_Trap_Read")},
                                        std::pair{writeElement, QStringLiteral("SNMP_Trap_Write")}}) {
        if (element.isNull()) {
            return ImageResult::failure(
                positionedError(path, root.lineNumber(), root.columnNumber(),
                                QStringLiteral("no element %1 in the first node of the document").arg(name)));
        }
    }

    putU32(ParBlock::kReadRuleCount, compileRuleTable(readElement, m_readTable, true));
    putU32(ParBlock::kWriteRuleCount, compileRuleTable(writeElement, m_writeTable, false));
    return ImageResult::success();
}

void ImageBuilder::storeChecksum()
{
    quint32 sum = 0;
    for (int i = 0; i < ParBlock::kChecksum; ++i)
        sum += quint8(m_parameterBlock.at(i));
    putU32(ParBlock::kChecksum, sum);
}

ImageResult ImageBuilder::assembleDataArea(const QString &opcUaServerPath)
{
    qint64 length = 2 * kSnmpTableSize + kOpcUaHeaderSize + qint64(kOpcUaVarEntrySize) * m_opcUa.Num_Var + 1;
    if (!m_opcUa.NTP.isEmpty())
        length += m_opcUa.NTP.size() + 1;
    for (const TOPC_UA_Var &var : m_opcUa.Variables) {
        if (!var.Name.isEmpty())
            length += var.Name.size() + 1;
    }
    if (length > kImageBufferSize) {
        return ImageResult::failure(
            QStringLiteral("%1: the data area of the device would take %2 bytes, more than the %3 bytes it holds; "
                           "shorten the variable names or the NTP server text")
                .arg(nativePath(opcUaServerPath))
                .arg(length)
                .arg(kImageBufferSize));
    }

    m_dataArea.reserve(int(length));
    m_dataArea.append(m_readTable);
    m_dataArea.append(m_writeTable);
    appendLittleEndian(m_dataArea, m_opcUa.Port, 2);
    appendLittleEndian(m_dataArea, m_opcUa.Num_Var, 2);
    appendLittleEndian(m_dataArea, m_opcUa.Add_Num_Var, 4);
    appendLittleEndian(m_dataArea, m_opcUa.Add_NTP, 4);
    appendLittleEndian(m_dataArea, m_opcUa.NTP_Time, 4);
    for (const TOPC_UA_Var &var : m_opcUa.Variables) {
        appendLittleEndian(m_dataArea, var.VarType, 4);
        appendLittleEndian(m_dataArea, var.Position, 2);
        appendLittleEndian(m_dataArea, var.Length, 2);
        appendLittleEndian(m_dataArea, var.Options, 4);
        appendLittleEndian(m_dataArea, var.Add_Name, 4);
    }
    m_dataArea.append('\0');
    if (!m_opcUa.NTP.isEmpty())
        appendZeroTerminated(m_dataArea, m_opcUa.NTP);
    for (const TOPC_UA_Var &var : m_opcUa.Variables) {
        if (!var.Name.isEmpty())
            appendZeroTerminated(m_dataArea, var.Name);
    }
    return ImageResult::success();
}

ImageResult ImageBuilder::write(const QString &binFolder) const
{
    if (!m_built)
        return ImageResult::failure(QStringLiteral("No device images have been built; nothing was written."));
    if (!QDir(binFolder).exists()) {
        return ImageResult::failure(QStringLiteral("%1: the folder does not exist; bank1.bin and bank2.bin were "
                                                   "not written")
                                        .arg(nativePath(binFolder)));
    }
    // The two images only make sense together: neither replaces its old file unless both were written.
    QString error;
    if (!saveFilesTogether({{binFolder + QStringLiteral("/bank1.bin"), m_parameterBlock},
                            {binFolder + QStringLiteral("/bank2.bin"), m_dataArea}},
                           &error))
        return ImageResult::failure(error);
    return ImageResult::success();
}

ImageBuilder &imageBuilder()
{
    static ImageBuilder builder;
    return builder;
}

ImageResult Build_Images()
{
    if (!workspace().configurationOpen())
        return ImageResult::failure(QStringLiteral("No configuration is open; no device images were built."));
    return imageBuilder().build(ProjectFiles::ofWorkspace());
}

ImageResult Write_Images()
{
    return imageBuilder().write(ProjectFiles::ofWorkspace().binFolder);
}
