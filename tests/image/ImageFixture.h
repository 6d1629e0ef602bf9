#pragma once

// What the image tests share: small project files written by hand, a configuration open in the workspace
// that runs Update Device, and the bytes of the images laid out field by field.

#include "common/Workspace.h"
#include "image/ImageBuilder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtTest>

// "0x030:C0A80001" puts those bytes at offset 0x030; blanks inside the hex are ignored.
inline void patch(QByteArray &bytes, const QString &patchText)
{
    const int colon = patchText.indexOf(QLatin1Char(':'));
    bool ok = false;
    const int offset = patchText.left(colon).toInt(&ok, 16);
    QVERIFY2(ok, qPrintable(patchText));
    QString hex = patchText.mid(colon + 1);
    hex.remove(QLatin1Char(' '));
    const QByteArray data = QByteArray::fromHex(hex.toLatin1());
    QVERIFY2(offset + data.size() <= bytes.size(), qPrintable(patchText));
    bytes.replace(offset, data.size(), data);
}

inline void patchAll(QByteArray &bytes, const QStringList &patchTexts)
{
    for (const QString &patchText : patchTexts)
        patch(bytes, patchText);
}

inline QByteArray ascii(const char *text, int fieldSize)
{
    QByteArray field(text);
    field.resize(fieldSize, '\0');
    return field;
}

inline quint32 byteSum(const QByteArray &bytes, int count)
{
    quint32 sum = 0;
    for (int i = 0; i < count; ++i)
        sum += quint8(bytes.at(i));
    return sum;
}

inline QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

inline QString element(const QString &name, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, text);
}

inline QByteArray parGen(const QString &elements)
{
    return (QStringLiteral("<Par_Gen>") + elements + QStringLiteral("</Par_Gen><!--SW_VERSION = 1.000-->")).toUtf8();
}

inline QByteArray opcUaServer(const QString &rows)
{
    return (QStringLiteral("<OPC_UA_Server><OPC_UA_Server_Variables>") + rows +
            QStringLiteral("</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->"))
        .toUtf8();
}

inline QByteArray snmpTrap(const QString &readRows, const QString &writeRows)
{
    return (QStringLiteral("<SNMP_Trap><SNMP_Trap_Read>") + readRows +
            QStringLiteral("</SNMP_Trap_Read><SNMP_Trap_Write>") + writeRows +
            QStringLiteral("</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->"))
        .toUtf8();
}

// One 48-byte rule entry, laid out field by field.
inline QByteArray ruleEntry(quint16 position, quint16 bit, quint16 size, quint8 conversion, quint8 flags,
                            quint32 period, const char *community, const char *description,
                            const QByteArray &destination)
{
    QByteArray entry;
    entry += char(position & 0xFF);
    entry += char(position >> 8);
    entry += char(bit & 0xFF);
    entry += char(bit >> 8);
    entry += char(size & 0xFF);
    entry += char(size >> 8);
    entry += char(conversion);
    entry += char(flags);
    entry += u32(period);
    entry += ascii(community, 16);
    entry += ascii(description, 16);
    entry += destination;
    return entry;
}

// The configuration "Test" of a fresh program folder, open in the workspace as the main window opens it.
struct Project : TempProject
{
    // Update Device: build, then write; both must succeed.
    bool update() const
    {
        const FileResult built = Build_Images();
        if (!built.ok) {
            qWarning("%s", qPrintable(built.error));
            return false;
        }
        const FileResult written = Write_Images();
        if (!written.ok)
            qWarning("%s", qPrintable(written.error));
        return written.ok;
    }
};
