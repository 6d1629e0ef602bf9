#pragma once

// The layout of the two device images, shared by the image builder and the image decoder so that they
// can never disagree: the parameter block (bank1.bin, loaded at 0x07000) and the data area (bank2.bin,
// loaded at 0x98000). All multi-byte fields are little-endian.

#include <QtGlobal>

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

// Offsets of the fields of an SNMP rule entry, the same in both tables.
namespace RuleEntry {
inline constexpr int kPosition = 0;     // u16
inline constexpr int kStartBit = 2;     // u16
inline constexpr int kSizeInBits = 4;   // u16
inline constexpr int kConversion = 6;   // u8
inline constexpr int kFlags = 7;        // u8, RuleFlag bits
inline constexpr int kTrapPeriod = 8;   // u32, milliseconds
inline constexpr int kCommunity = 12;   // text
inline constexpr int kDescription = 28; // text
inline constexpr int kTextSize = 16;    // community and description
inline constexpr int kDestination = 44; // u32, a.b.c.d as a·2^24 + b·2^16 + c·2^8 + d
} // namespace RuleEntry

// Bits of the rule flags of an SNMP rule entry.
namespace RuleFlag {
inline constexpr quint8 kTrapOnChange = 0x01;
inline constexpr quint8 kTrapOnCommand = 0x02;
inline constexpr quint8 kTrapOnTimer = 0x04;
inline constexpr quint8 kIntegerType = 0x08;
} // namespace RuleFlag

// Offsets of the fields of the OPC UA area header, at kOpcUaAreaAddress.
namespace OpcUaHeader {
inline constexpr int kPort = 0;          // u16
inline constexpr int kVariableCount = 2; // u16
inline constexpr int kVariableTable = 4; // u32, device address
inline constexpr int kNtpServer = 8;     // u32, device address of the zero-terminated text
inline constexpr int kNtpPollTime = 12;  // u32, seconds
} // namespace OpcUaHeader

// Offsets of the fields of an OPC UA variable entry.
namespace OpcUaVarEntry {
inline constexpr int kType = 0;     // u32
inline constexpr int kPosition = 4; // u16
inline constexpr int kLength = 6;   // u16
inline constexpr int kOptions = 8;  // u32, bit 0: the variable may be written
inline constexpr int kName = 12;    // u32, device address of the zero-terminated name
} // namespace OpcUaVarEntry
