#include "update/DeviceAddress.h"

#include "common/Workspace.h"

#include <QStringList>

namespace {

bool isDecimalByte(const QString &part)
{
    if (part.isEmpty() || part.size() > 3)
        return false;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return part.toUInt() <= 255;
}

} // namespace

std::optional<quint32> numericIpv4Address(const QString &text)
{
    QStringList parts(4);
    if (!Split_IP_Address(text, &parts[0], &parts[1], &parts[2], &parts[3]))
        return std::nullopt;
    // Split_IP_Address also takes blanks, signs and hexadecimal parts; the address sent to the device and
    // written for the update tool must be the plain dotted form, exactly as it stands in the edits.
    if (parts.join(QLatin1Char('.')) != text)
        return std::nullopt;
    quint32 address = 0;
    for (const QString &part : parts) {
        if (!isDecimalByte(part))
            return std::nullopt;
        address = (address << 8) | part.toUInt();
    }
    return address;
}
