/*
 * Turns an ExchangeMap into readable text: one-line descriptions of uses, collisions, links and
 * outside uses, the lines of one byte for a cell's tool tip, and a full report of the map.
 * Captions come from the string table through lng, with numbers filled in by formatEntryNumbers,
 * while the section headings of the full report are fixed English. Every line builder goes through
 * mapUseText, so every use reads as its table's entry holding the row number, followed by the
 * quoted name.
 */
#include "map/MapText.h"

#include "language/StringTable.h"

#include <algorithm>

namespace {

// These arrays are indexed by the enum's value, so their entries must stay in the enum's order.
constexpr int kUseEntry[] = {4150, 4151, 4152};       // by MapTable
constexpr int kCollisionEntry[] = {4155, 4156, 4157}; // by CollisionKind
constexpr int kBitEntry = 4153;
constexpr int kBitsEntry = 4154;
constexpr int kByteEntry = 4149;
constexpr int kCollisionWordEntry = 4146;
constexpr int kLinkWordEntry = 4147;
constexpr int kReadsEntry = 4158;
constexpr int kPositionNotNumberEntry = 4159;

QString bitRangeText(int first, int last)
{
    // A single bit uses the one-number entry, and a run uses the two-number entry, filled first
    // then last.
    if (first == last)
        return formatEntryNumbers(lng(kBitEntry), {first});
    return formatEntryNumbers(lng(kBitsEntry), {first, last});
}

// The bits of the whole use, counted from bit 0 of its first byte as the rule's Start Bit counts them; empty
// for a use of whole bytes.
QString bitsOfUseText(const MapUse &use)
{
    // For the uses of the map firstBit is at least 0, so % gives a Start Bit of 0 to 7; a use of
    // bits 26 to 30 gives bits 2 to 6, and a 32-bit string from bit 26 gives bits 2 to 33.
    const int startBit = int(use.firstBit % 8);
    if (startBit == 0 && use.bitCount % 8 == 0)
        return {};
    return bitRangeText(startBit, int(startBit + use.bitCount - 1));
}

QString withBits(const QString &useText, const QString &bits)
{
    return bits.isEmpty() ? useText : useText + QStringLiteral(", ") + bits;
}

void appendSection(QString &text, const QString &heading, const QStringList &lines)
{
    text += heading + QStringLiteral(":\n");
    // An empty section still appears, with the single line none.
    if (lines.isEmpty()) {
        text += QStringLiteral("  none\n");
        return;
    }
    for (const QString &line : lines)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
}

} // namespace

QString mapUseText(const MapUse &use)
{
    return formatEntryNumbers(lng(kUseEntry[int(use.table)]), {use.row}) + QStringLiteral(" \"") + use.name +
           QLatin1Char('"');
}

QString mapBitsOfByteText(const MapUse &use, int byte)
{
    const quint8 bits = use.bitsOfByte(byte);
    // A byte that is full or unused needs no bit text.
    if (bits == 0xFF || bits == 0)
        return {};
    // A use's bits in one byte are one run: from its lowest set bit to its highest.
    int first = 0;
    // Both scans end, because bits is not zero here; with bits 2 to 6 set, first is 2 and last is
    // 6.
    while (!(bits & (1u << first)))
        ++first;
    int last = 7;
    while (!(bits & (1u << last)))
        --last;
    return bitRangeText(first, last);
}

QString mapByteRangeText(qint64 firstByte, qint64 lastByte)
{
    // Outside uses are shown with this too, so either end may lie below 0 or above 1999.
    if (firstByte == lastByte)
        return QString::number(firstByte);
    return QStringLiteral("%1-%2").arg(firstByte).arg(lastByte);
}

QString mapCollisionText(const ExchangeMap &map, const MapCollision &collision)
{
    // The caption is chosen by kind, followed by the two uses in their order in uses.
    return lng(kCollisionEntry[int(collision.kind)]) + QStringLiteral(": ") + mapUseText(map.uses.at(collision.first)) +
           QStringLiteral(", ") + mapUseText(map.uses.at(collision.second));
}

QString mapLinkText(const ExchangeMap &map, const MapLink &link)
{
    return mapUseText(map.uses.at(link.readRule)) + QLatin1Char(' ') + lng(kReadsEntry) + QLatin1Char(' ') +
           mapUseText(map.uses.at(link.variable));
}

QString mapOutsideText(const MapOutside &outside)
{
    // When Position is not a number, the caption stands in place of the byte range.
    const QString where = outside.reason == MapOutside::Reason::PositionNotNumber
                              ? lng(kPositionNotNumberEntry)
                              : mapByteRangeText(outside.use.firstByte(), outside.use.lastByte());
    return mapUseText(outside.use) + QStringLiteral(": ") + where;
}

QStringList mapByteLines(const ExchangeMap &map, int byte)
{
    // The byte's own line always comes first; a byte outside the map gets nothing else.
    QStringList lines{formatEntryNumbers(lng(kByteEntry), {byte})};
    if (byte < 0 || byte >= map.usesOfByte.size())
        return lines;
    // Uses follow the order of usesOfByte: variables, then read rules, then write rules.
    for (int index : map.usesOfByte.at(byte)) {
        const MapUse &use = map.uses.at(index);
        lines << withBits(mapUseText(use), mapBitsOfByteText(use, byte));
    }
    for (const MapCollision &collision : map.collisionsAt(byte))
        lines << lng(kCollisionWordEntry) + QStringLiteral(": ") + mapCollisionText(map, collision);
    // Links have no per-byte index, so every link is checked.
    for (const MapLink &link : map.links) {
        if (byte >= link.firstByte && byte <= link.lastByte)
            lines << lng(kLinkWordEntry) + QStringLiteral(": ") + mapLinkText(map, link);
    }
    return lines;
}

QString exchangeMapText(const ExchangeMap &map)
{
    // Indexes are sorted rather than the uses themselves, because collisions and links name uses
    // by index.
    QList<int> order(map.uses.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // Address order; uses that start together keep the order of the map (variables, read, write rules).
    std::stable_sort(order.begin(), order.end(),
                     [&map](int a, int b) { return map.uses.at(a).firstBit < map.uses.at(b).firstBit; });
    QStringList used;
    for (int index : std::as_const(order)) {
        const MapUse &use = map.uses.at(index);
        used << mapByteRangeText(use.firstByte(), use.lastByte()) + QStringLiteral("  ") +
                    withBits(mapUseText(use), bitsOfUseText(use));
    }
    QStringList collisions;
    for (const MapCollision &collision : map.collisions)
        collisions << mapByteRangeText(collision.firstByte, collision.lastByte) + QStringLiteral("  ") +
                          mapCollisionText(map, collision);
    QStringList links;
    for (const MapLink &link : map.links)
        links << mapByteRangeText(link.firstByte, link.lastByte) + QStringLiteral("  ") + mapLinkText(map, link);
    QStringList outside;
    for (const MapOutside &use : map.outside)
        outside << mapOutsideText(use);

    QString text = QStringLiteral("Exchange memory: bytes 0 to %1\n").arg(kExchangeMemorySize - 1);
    appendSection(text, QStringLiteral("Used bytes"), used);
    appendSection(text, QStringLiteral("Collisions"), collisions);
    appendSection(text, QStringLiteral("Links"), links);
    appendSection(text, QStringLiteral("Outside the memory"), outside);
    return text;
}
