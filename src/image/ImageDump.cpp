/*
 * Turns a device image back into readable text, so the image can be checked against what the
 * converter will get. dumpImage picks the decoder from the byte count alone. Each decoder reads
 * fields at the offsets of ImageLayout.h through readLittleEndian, formats them with the small
 * hex, dotted-address and quoted-text helpers, and collects one line per field into
 * ImageDump::text. The parameter block decoder also compares the reserved ranges with a newly
 * built block and recomputes the byte-sum checksum. The data area decoder walks both SNMP rule
 * tables and then the OPC UA header and variables, following their device addresses back into the
 * same buffer.
 */
#include "image/ImageDump.h"

#include "common/DataTypes.h"
#include "image/ImageBuilder.h"
#include "image/ImageLayout.h"
#include "snmp/SnmpRules.h"

#include <QStringList>

namespace {

// The two SNMP tables, the OPC UA header and one byte more: 2·12288 + 16 + 1 = 24593. This is the
// same bound dumpDataArea checks for zero variables, so any data area that dumpImage accepts holds
// its whole header.
constexpr int kSmallestDataArea = 2 * kSnmpTableSize + kOpcUaHeaderSize + 1; // 24593

// Assembles size bytes from offset, last byte first, so the lowest address ends up least
// significant: the bytes 34 12 with size 2 give 0x1234. Offset + size must lie within bytes, since
// nothing here checks it.
quint32 readLittleEndian(const QByteArray &bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

// Upper-case hex without padding, such as 0x98000; only the checksum line pads, through hex8 in
// dumpParameterBlock.
QString hex(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

// Four consecutive bytes shown as a.b.c.d, the byte at offset first; offset to offset + 3 must lie
// within bytes.
QString dotted(const QByteArray &bytes, int offset)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quint8(bytes.at(offset)))
        .arg(quint8(bytes.at(offset + 1)))
        .arg(quint8(bytes.at(offset + 2)))
        .arg(quint8(bytes.at(offset + 3)));
}

// A text field, each byte shown as the character of that code; bytes outside printable ASCII as \xNN.
QString quoted(const QByteArray &bytes, int offset, int size)
{
    QString text;
    // Stops at the field size, at the end of bytes or at the first zero byte, whichever comes
    // first, so a field that fills its whole size needs no terminator.
    for (int i = 0; i < size && offset + i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes.at(offset + i));
        if (b == 0)
            break;
        // Quote and backslash are escaped as well, so the enclosing quotes stay unambiguous: the
        // byte 0x22 appears as \x22.
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\')
            text += QChar(b);
        else
            text += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The zero-terminated text at a device address of the data area.
QString textAt(const QByteArray &area, quint32 address)
{
    // Device addresses count from kDataAreaAddress, so 0x9E010 is offset 0x6010. The subtraction
    // is done in 64 bits, so an address below 0x98000 gives a negative offset instead of wrapping
    // around.
    const qint64 offset = qint64(address) - kDataAreaAddress;
    if (offset < 0 || offset >= area.size())
        return QStringLiteral("(outside the data area)");
    // The length handed to quoted is exactly the text before the zero, so quoted prints all of it
    // however long it is.
    const qsizetype end = area.indexOf('\0', int(offset));
    if (end < 0)
        return QStringLiteral("(no terminating zero)");
    return quoted(area, int(offset), int(end - offset));
}

// Names each known bit in table order and gathers the rest into one hex value. The known bits
// together are 0x3F7, so 0x405 gives "VERSION1 VERSION3 unknown bits 0x400".
QString flagNames(quint32 flags)
{
    static const struct
    {
        quint32 bit;
        const char *name;
    } kNames[] = {
        {AgentFlag::kVersion1, "VERSION1"}, {AgentFlag::kVersion2, "VERSION2"},
        {AgentFlag::kVersion3, "VERSION3"}, {AgentFlag::kAuthentication, "AUTHENTICATION"},
        {AgentFlag::kPrivacy, "PRIVACY"},   {AgentFlag::kMd5, "MD5"},
        {AgentFlag::kSha, "SHA"},           {AgentFlag::kDes, "DES"},
        {AgentFlag::kAes, "AES"},
    };
    QStringList names;
    quint32 known = 0;
    for (const auto &entry : kNames) {
        known |= entry.bit;
        if (flags & entry.bit)
            names << QLatin1String(entry.name);
    }
    if (flags & ~known)
        names << QStringLiteral("unknown bits %1").arg(hex(flags & ~known));
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(' '));
}

// An address of all ones is labelled as no gateway; any other value is shown as it stands.
QString gatewayText(const QByteArray &block, int offset)
{
    const QString address = dotted(block, offset);
    return address == QLatin1String("255.255.255.255") ? address + QStringLiteral(" (no gateway)") : address;
}

// The reserved ranges of the parameter block, whose bytes the format fixes.
const int kReservedRanges[][2] = {{0x000, 0x028}, {0x034, 0x050}, {0x060, 0x184}, {0x190, 0x1E8}, {0x1EC, 0x58C},
                                  {0x590, 0x59C}, {0x5E4, 0x620}, {0x624, 0x740}, {0x760, 0x7FC}};

// Relies on dumpImage having checked that block is kParameterBlockSize bytes, since every offset
// read here lies below that. ok is set at once because nothing here refuses the block; only
// checksumOk reports a problem.
ImageDump dumpParameterBlock(const QByteArray &block)
{
    ImageDump dump;
    dump.ok = true;
    QStringList out;
    // A negative width left-aligns the label and its colon in 34 characters, so the values line up
    // in one column.
    const auto line = [&out](const QString &label, const QString &value) {
        out << QStringLiteral("  %1 %2").arg(label + QLatin1Char(':'), -34).arg(value);
    };

    out << QStringLiteral("Parameter block (bank1.bin), %1 bytes, loaded at 0x07000").arg(block.size());
    out << QStringLiteral("SNMP agent");
    line(QStringLiteral("IP address"), dotted(block, ParBlock::kSnmpAgentIp));
    line(QStringLiteral("Subnet mask"), dotted(block, ParBlock::kSnmpAgentMask));
    line(QStringLiteral("Default gateway"), gatewayText(block, ParBlock::kSnmpAgentGateway));
    line(QStringLiteral("Name of station"), quoted(block, ParBlock::kNameOfStation, ParBlock::kNameOfStationSize));
    line(QStringLiteral("Contact"), quoted(block, ParBlock::kContact, ParBlock::kContactSize));
    line(QStringLiteral("Location"), quoted(block, ParBlock::kLocation, ParBlock::kLocationSize));
    const quint32 flags = readLittleEndian(block, ParBlock::kAgentFlags, 4);
    line(QStringLiteral("Agent flags"), QStringLiteral("%1 %2").arg(hex(flags), flagNames(flags)));
    line(QStringLiteral("SNMPv3 user"), quoted(block, ParBlock::kV3User, ParBlock::kV3UserSize));
    line(QStringLiteral("SNMPv3 authentication pass phrase"),
         quoted(block, ParBlock::kV3Authority, ParBlock::kV3AuthoritySize));
    line(QStringLiteral("SNMPv3 privacy pass phrase"), quoted(block, ParBlock::kV3Privacy, ParBlock::kV3PrivacySize));

    out << QStringLiteral("OPC UA server");
    line(QStringLiteral("IP address"), dotted(block, ParBlock::kOpcUaServerIp));
    line(QStringLiteral("Subnet mask"), dotted(block, ParBlock::kOpcUaServerMask));
    line(QStringLiteral("Default gateway"), gatewayText(block, ParBlock::kOpcUaServerGateway));
    const QString dns = dotted(block, ParBlock::kOpcUaServerDns);
    line(QStringLiteral("DNS server"), dns == QLatin1String("0.0.0.0") ? dns + QStringLiteral(" (no DNS)") : dns);

    out << QStringLiteral("Data area");
    line(QStringLiteral("Data area address"), hex(readLittleEndian(block, ParBlock::kDataAreaAddress, 4)));
    line(QStringLiteral("SNMP read rules"), QStringLiteral("%1, table at %2")
                                                .arg(readLittleEndian(block, ParBlock::kReadRuleCount, 4))
                                                .arg(hex(readLittleEndian(block, ParBlock::kReadTableAddress, 4))));
    line(QStringLiteral("SNMP write rules"), QStringLiteral("%1, table at %2")
                                                 .arg(readLittleEndian(block, ParBlock::kWriteRuleCount, 4))
                                                 .arg(hex(readLittleEndian(block, ParBlock::kWriteTableAddress, 4))));
    line(QStringLiteral("OPC UA area address"), hex(readLittleEndian(block, ParBlock::kOpcUaAreaAddress, 4)));

    // The parameter block of a newly constructed ImageBuilder serves as the reference. Each byte
    // within kReservedRanges that differs from it is listed by its offset as 0xNNN.
    const QByteArray format = ImageBuilder().parameterBlock();
    QStringList differing;
    for (const auto &range : kReservedRanges) {
        for (int offset = range[0]; offset < range[1]; ++offset) {
            if (block.at(offset) != format.at(offset))
                differing << QStringLiteral("0x%1").arg(offset, 3, 16, QLatin1Char('0'));
        }
    }
    line(QStringLiteral("Reserved bytes"), differing.isEmpty()
                                               ? QStringLiteral("as the format sets them")
                                               : QStringLiteral("differ at ") + differing.join(QLatin1Char(' ')));

    // The checksum is the plain sum of every byte before it, 0x000 to 0x7FB, kept in 32 bits. It
    // is compared with the little-endian word stored at kChecksum.
    quint32 sum = 0;
    for (int i = 0; i < ParBlock::kChecksum; ++i)
        sum += quint8(block.at(i));
    const quint32 stored = readLittleEndian(block, ParBlock::kChecksum, 4);
    dump.checksumOk = sum == stored;
    const auto hex8 = [](quint32 value) {
        return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
    };
    out << QStringLiteral("Checksum %1: %2")
               .arg(hex8(stored), dump.checksumOk ? QStringLiteral("verified")
                                                  : QStringLiteral("WRONG, the bytes add up to %1").arg(hex8(sum)));
    dump.text = out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return dump;
}

// Lists one SNMP table of area starting at tableOffset; only readTable adds the trap fields. used
// is one past the last entry with any non-zero byte, so a zero entry before it is still printed:
// entries 0 and 2 set with entry 1 zero give used = 3.
void dumpRuleTable(const QByteArray &area, int tableOffset, bool readTable, QStringList &out)
{
    // The enabled rules are packed at the front; the entries after the last one in use are all zero.
    int used = 0;
    for (int k = 0; k < kSnmpRulesPerTable; ++k) {
        const QByteArray entry = area.mid(tableOffset + k * kSnmpRuleEntrySize, kSnmpRuleEntrySize);
        if (entry.count('\0') != kSnmpRuleEntrySize)
            used = k + 1;
    }
    out << QStringLiteral("SNMP %1 table at %2: %3 entries in use")
               .arg(readTable ? QStringLiteral("read") : QStringLiteral("write"))
               .arg(hex(kDataAreaAddress + quint32(tableOffset)))
               .arg(used);
    // The conversion byte indexes this list directly; a code past its end is shown as unknown
    // instead of being read out of range.
    const QStringList conversions = snmpConversionTexts();
    for (int k = 0; k < used; ++k) {
        const int e = tableOffset + k * kSnmpRuleEntrySize;
        const quint8 flags = quint8(area.at(e + RuleEntry::kFlags));
        const quint8 conversion = quint8(area.at(e + RuleEntry::kConversion));
        QString text = QStringLiteral("  Rule %1 at %2: description %3, community %4, %5, position %6, start bit %7, "
                                      "size %8 bits, conversion %9")
                           .arg(k + 1)
                           .arg(hex(kDataAreaAddress + quint32(e)))
                           .arg(quoted(area, e + RuleEntry::kDescription, RuleEntry::kTextSize),
                                quoted(area, e + RuleEntry::kCommunity, RuleEntry::kTextSize),
                                flags & RuleFlag::kIntegerType ? QStringLiteral("integer") : QStringLiteral("string"))
                           .arg(readLittleEndian(area, e + RuleEntry::kPosition, 2))
                           .arg(readLittleEndian(area, e + RuleEntry::kStartBit, 2))
                           .arg(readLittleEndian(area, e + RuleEntry::kSizeInBits, 2))
                           .arg(conversion < conversions.size() ? conversions.at(conversion)
                                                                : QStringLiteral("unknown code %1").arg(conversion));
        if (readTable) {
            QStringList traps;
            if (flags & RuleFlag::kTrapOnChange)
                traps << QStringLiteral("on change");
            if (flags & RuleFlag::kTrapOnCommand)
                traps << QStringLiteral("on command");
            if (flags & RuleFlag::kTrapOnTimer)
                traps << QStringLiteral("on timer");
            // The destination is one number with the first part in the top byte, so 0x0A000005
            // prints as 10.0.0.5.
            const quint32 address = readLittleEndian(area, e + RuleEntry::kDestination, 4);
            text += QStringLiteral(", traps %1, period %2 ms, destination %3.%4.%5.%6")
                        .arg(traps.isEmpty() ? QStringLiteral("none") : traps.join(QStringLiteral(" + ")))
                        .arg(readLittleEndian(area, e + RuleEntry::kTrapPeriod, 4))
                        .arg(address >> 24)
                        .arg((address >> 16) & 0xFF)
                        .arg((address >> 8) & 0xFF)
                        .arg(address & 0xFF);
        }
        out << text;
    }
}

// Linear search of kOpcUaDataTypes by code. A code not in the list is named unknown, and the
// caller prints the number beside it anyway.
QString typeName(quint32 code)
{
    for (const OpcUaDataType &type : kOpcUaDataTypes) {
        if (quint32(type.code) == code)
            return QLatin1String(type.name);
    }
    return QStringLiteral("unknown");
}

// The offsets are fixed by the layout, not read from the parameter block. The read table is at 0,
// the write table at 12288 (0x9B000) and the OPC UA header at 24576 (0x9E000).
ImageDump dumpDataArea(const QByteArray &area)
{
    ImageDump dump;
    QStringList out;
    out << QStringLiteral("Data area (bank2.bin), %1 bytes, loaded at %2").arg(area.size()).arg(hex(kDataAreaAddress));
    dumpRuleTable(area, 0, true, out);
    dumpRuleTable(area, kSnmpTableSize, false, out);

    const int h = 2 * kSnmpTableSize;
    const quint32 count = readLittleEndian(area, h + OpcUaHeader::kVariableCount, 2);
    // Checks, before any entry is read, that the announced count fits, with the same one extra
    // byte as kSmallestDataArea: 250 variables need 24576 + 16 + 4000 + 1 = 28593 bytes. On
    // failure ok stays false and the lines gathered so far are dropped.
    if (h + kOpcUaHeaderSize + qint64(count) * kOpcUaVarEntrySize + 1 > area.size()) {
        dump.error = QStringLiteral("the OPC UA area announces %1 variables, more than the file holds").arg(count);
        return dump;
    }
    out << QStringLiteral("OPC UA area at %1").arg(hex(kOpcUaAreaAddress));
    out << QStringLiteral("  Port: %1").arg(readLittleEndian(area, h + OpcUaHeader::kPort, 2));
    out << QStringLiteral("  Variables: %1, table at %2")
               .arg(count)
               .arg(hex(readLittleEndian(area, h + OpcUaHeader::kVariableTable, 4)));
    // The NTP and name fields hold device addresses; textAt turns them back into offsets of this
    // buffer and reports any that fall outside it.
    const quint32 ntpAddress = readLittleEndian(area, h + OpcUaHeader::kNtpServer, 4);
    out << QStringLiteral("  NTP server: %1 at %2").arg(textAt(area, ntpAddress), hex(ntpAddress));
    out << QStringLiteral("  NTP poll time: %1 s").arg(readLittleEndian(area, h + OpcUaHeader::kNtpPollTime, 4));
    // Entries are read from right after the header; the table address in the header is only
    // printed, not followed.
    for (quint32 v = 0; v < count; ++v) {
        const int e = h + kOpcUaHeaderSize + int(v) * kOpcUaVarEntrySize;
        const quint32 type = readLittleEndian(area, e + OpcUaVarEntry::kType, 4);
        const quint32 options = readLittleEndian(area, e + OpcUaVarEntry::kOptions, 4);
        const quint32 nameAddress = readLittleEndian(area, e + OpcUaVarEntry::kName, 4);
        out << QStringLiteral("  Variable %1 at %2: name %3 at %4, type %5 (%6), position %7, length %8, %9")
                   .arg(v + 1)
                   .arg(hex(kDataAreaAddress + quint32(e)))
                   .arg(textAt(area, nameAddress), hex(nameAddress), typeName(type))
                   .arg(type)
                   .arg(readLittleEndian(area, e + OpcUaVarEntry::kPosition, 2))
                   .arg(readLittleEndian(area, e + OpcUaVarEntry::kLength, 2))
                   .arg(options & 1 ? QStringLiteral("read/write") : QStringLiteral("read only"));
    }
    dump.ok = true;
    dump.text = out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return dump;
}

} // namespace

// The size alone decides. Exactly 2048 bytes is a parameter block and 24593 to 131072 bytes a data
// area, so the two ranges never overlap. Any other size gets an error that names both ranges.
ImageDump dumpImage(const QByteArray &bytes)
{
    if (bytes.size() == kParameterBlockSize)
        return dumpParameterBlock(bytes);
    if (bytes.size() >= kSmallestDataArea && bytes.size() <= kImageBufferSize)
        return dumpDataArea(bytes);
    ImageDump dump;
    dump.error = QStringLiteral("%1 bytes is neither a parameter block (%2 bytes) nor a data area (%3 to %4 bytes)")
                     .arg(bytes.size())
                     .arg(kParameterBlockSize)
                     .arg(kSmallestDataArea)
                     .arg(kImageBufferSize);
    return dump;
}
