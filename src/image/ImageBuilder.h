#pragma once

// The image builder: compiles the project files of a configuration into the two memory images that the
// converter's firmware reads, the parameter block (bin/bank1.bin, loaded at 0x07000) and the data area
// (bin/bank2.bin, loaded at 0x98000). Every address inside the images assumes those load addresses.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// The outcome of a build or a write: on failure, one line for the user naming the file and, for a file
// that could not be parsed, the line and column where the parser stopped.
struct ImageResult
{
    bool ok = true;
    QString error;

    static ImageResult success() { return {}; }
    static ImageResult failure(const QString &text) { return {false, text}; }
};

// Device addresses and sizes of the two images.
inline constexpr int kParameterBlockSize = 2048;
inline constexpr int kImageBufferSize = 131072; // the most the data area may take
inline constexpr quint32 kDataAreaAddress = 0x98000;
inline constexpr quint32 kSnmpReadTableAddress = 0x98000;
inline constexpr quint32 kSnmpWriteTableAddress = 0x9B000;
inline constexpr quint32 kOpcUaAreaAddress = 0x9E000;
inline constexpr int kSnmpRuleEntrySize = 48;
inline constexpr int kSnmpRulesPerTable = 256;
inline constexpr int kSnmpTableSize = kSnmpRuleEntrySize * kSnmpRulesPerTable; // 12288
inline constexpr int kOpcUaHeaderSize = 16;
inline constexpr int kOpcUaVarEntrySize = 16;
inline constexpr int kMaxOpcUaVariables = 250;

// Offsets of the fields of the parameter block.
namespace ParBlock {
inline constexpr int kSnmpAgentIp = 0x028;
inline constexpr int kSnmpAgentMask = 0x02C;
inline constexpr int kSnmpAgentGateway = 0x030;
inline constexpr int kNameOfStation = 0x050;
inline constexpr int kNameOfStationSize = 16;
inline constexpr int kOpcUaServerIp = 0x184;
inline constexpr int kOpcUaServerMask = 0x188;
inline constexpr int kOpcUaServerGateway = 0x18C;
inline constexpr int kDataAreaAddress = 0x1E8;
inline constexpr int kOpcUaServerDns = 0x58C;
inline constexpr int kReadRuleCount = 0x59C;
inline constexpr int kWriteRuleCount = 0x5A0;
inline constexpr int kReadTableAddress = 0x5A4;
inline constexpr int kWriteTableAddress = 0x5A8;
inline constexpr int kAgentFlags = 0x5AC;
inline constexpr int kV3User = 0x5B0;
inline constexpr int kV3UserSize = 20;
inline constexpr int kV3Authority = 0x5C4;
inline constexpr int kV3AuthoritySize = 16;
inline constexpr int kV3Privacy = 0x5D4;
inline constexpr int kV3PrivacySize = 16;
inline constexpr int kOpcUaAreaAddress = 0x620;
inline constexpr int kContact = 0x740;
inline constexpr int kContactSize = 16;
inline constexpr int kLocation = 0x750;
inline constexpr int kLocationSize = 16;
inline constexpr int kChecksum = 0x7FC;
} // namespace ParBlock

// Bits of the agent flags at ParBlock::kAgentFlags.
namespace AgentFlag {
inline constexpr quint32 kVersion1 = 0x001;
inline constexpr quint32 kVersion2 = 0x002;
inline constexpr quint32 kVersion3 = 0x004;
inline constexpr quint32 kAuthentication = 0x010;
inline constexpr quint32 kPrivacy = 0x020;
inline constexpr quint32 kMd5 = 0x040;
inline constexpr quint32 kSha = 0x080;
inline constexpr quint32 kDes = 0x100;
inline constexpr quint32 kAes = 0x200;
} // namespace AgentFlag

// Bits of the rule flags of an SNMP rule entry.
namespace RuleFlag {
inline constexpr quint8 kTrapOnChange = 0x01;
inline constexpr quint8 kTrapOnCommand = 0x02;
inline constexpr quint8 kTrapOnTimer = 0x04;
inline constexpr quint8 kIntegerType = 0x08;
} // namespace RuleFlag

// One compiled OPC UA variable.
struct TOPC_UA_Var
{
    quint32 VarType = 0;
    quint16 Position = 0;
    quint16 Length = 0;
    quint32 Options = 0; // bit 0: the variable may be written
    quint32 Add_Name = 0;
    QString Name;
};

// The OPC UA area header and its lists.
struct TOPC_UA_Server
{
    quint16 Port = 4840;
    quint16 Num_Var = 0;
    QList<TOPC_UA_Var> Variables;
    quint32 Add_Num_Var = 0;
    QString NTP;
    quint32 Add_NTP = 0;
    quint32 NTP_Time = 10;
};

// The paths the builder reads and the folder it writes to.
struct ProjectFiles
{
    QString parGenPath;
    QString opcUaServerPath;
    QString snmpTrapPath;
    QString binFolder;

    // The files of the configuration in the given project folder.
    static ProjectFiles inFolder(const QString &projectFolder);
    // The files of the configuration open in the workspace.
    static ProjectFiles ofWorkspace();
};

class ImageBuilder
{
public:
    ImageBuilder();

    // Compiles both images in memory from the project files; touches no file on disk. On failure the
    // builder holds no images, so a later write refuses.
    ImageResult build(const ProjectFiles &files);
    // Replaces bank1.bin and bank2.bin in the folder (which must exist) with the images of the last build.
    ImageResult write(const QString &binFolder) const;

    bool hasImages() const { return m_built; }
    const QByteArray &parameterBlock() const { return m_parameterBlock; }
    const QByteArray &dataArea() const { return m_dataArea; }
    const TOPC_UA_Server &opcUaServer() const { return m_opcUa; }

private:
    void resetParameterBlock();
    ImageResult applyParGen(const QString &path);
    ImageResult compileOpcUaVariables(const QString &path, quint32 base);
    ImageResult compileSnmpRules(const QString &path);
    ImageResult assembleDataArea(const QString &opcUaServerPath);
    void storeChecksum();

    void putU8(int offset, quint8 value);
    void putU16(int offset, quint16 value);
    void putU32(int offset, quint32 value);
    void putText(int offset, int size, const QString &text);

    QByteArray m_parameterBlock;
    QByteArray m_readTable;
    QByteArray m_writeTable;
    TOPC_UA_Server m_opcUa;
    QByteArray m_dataArea;
    bool m_built = false;
};

// The builder of the program, whose images live from one device update to the next.
ImageBuilder &imageBuilder();

// Step 6 of the main window: compile the images of the open configuration, then write them to its bin
// folder. The main window shows a failure's text and stops the update.
ImageResult Build_Images();
ImageResult Write_Images();

// Splits a dotted address text into four bytes without trimming anything; a part that is not a number
// from 0 to 255 gives the byte 0 and a rejection. An empty text is rejected with four zero bytes.
bool IP_Text_To_Bytes(const QString &text, quint8 bytes[4]);
