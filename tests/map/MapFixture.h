#pragma once

// Small configurations written as text for the map tests: a variable "Enable|Type|Position|Length|Name|ReadWrite",
// a read or write rule "Enable|Type|Position|Bit|NumBits|Description"; rows separated by ";".

#include "opcua/OpcUaVariables.h"
#include "snmp/SnmpRules.h"

#include <QList>
#include <QString>
#include <QStringList>

inline QList<OpcUaVariable> variablesOf(const QString &text)
{
    QList<OpcUaVariable> list;
    for (const QString &row : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = row.split(u'|');
        OpcUaVariable v;
        v.enable = f.value(0);
        v.type = f.value(1);
        v.position = f.value(2);
        v.length = f.value(3);
        v.name = f.value(4);
        v.readWrite = f.value(5);
        list.append(v);
    }
    return list;
}

template <typename Rule> QList<Rule> rulesOf(const QString &text)
{
    QList<Rule> list;
    for (const QString &row : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = row.split(u'|');
        Rule r;
        r.enable = f.value(0);
        r.communityName = QStringLiteral("public");
        r.type = f.value(1);
        r.position = f.value(2);
        r.bit = f.value(3);
        r.numBits = f.value(4);
        r.description = f.value(5);
        list.append(r);
    }
    return list;
}

inline SnmpRules snmpRulesOf(const QString &readRules, const QString &writeRules)
{
    return {rulesOf<SnmpReadRule>(readRules), rulesOf<SnmpWriteRule>(writeRules)};
}

// One of each: two variables on bytes 2-3, a write rule on bits 4 to 7 of byte 2 under a Read/Write variable,
// two write rules on bit 1 of byte 21, a read rule reading a variable on bytes 102-103, a string read rule on
// bytes 10-12, a disabled variable, and two variables outside the memory.
inline const QString kOneOfEachVariables =
    QString::fromUtf8("Y|Int32|0|4|Speed|Read Only;Y|Int16|2|2|Level|Read/Write;N|Byte|5|1|off|Read Only;"
                      "Y|Byte|x|1|bad|Read Only;Y|Float|1998|4|end|Read Only;Y|Float|100|4|Température|Read Only");
inline const QString kOneOfEachReadRules = QStringLiteral("Y|Int|102|0|16|flow;Y|String|10|0|3|label");
inline const QString kOneOfEachWriteRules = QStringLiteral("Y|Int|2|4|4|w1;Y|Int|20|6|4|w2;Y|Int|21|1|1|w3");

// The largest configuration: 250 variables, 256 read and 256 write rules, with every kind of collision, read
// rules reading variables, and a variable past the end of the memory.
struct LargestConfiguration
{
    QList<OpcUaVariable> variables;
    SnmpRules rules;
};

inline LargestConfiguration largestConfiguration()
{
    const QStringList types{"Int32", "Float", "Int16", "UInt16", "Double", "Byte"};
    const QStringList lengths{"4", "4", "2", "2", "8", "1"};
    LargestConfiguration c;
    for (int i = 0; i < 250; ++i) {
        // Every 25th variable lies on the bytes of the one before; the last one runs past the end.
        int position = i * 6;
        if (i % 25 == 24)
            position = (i - 1) * 6 + 1;
        if (i == 249)
            position = 1999;
        c.variables.append({"Y", types.at(i % 6), QString::number(position), lengths.at(i % 6),
                            QStringLiteral("Variable_%1").arg(i + 1), i % 2 ? "Read/Write" : "Read Only",
                            QStringLiteral("variable number %1").arg(i + 1)});
    }
    for (int i = 0; i < 256; ++i) {
        SnmpReadRule r;
        r.enable = "Y";
        r.communityName = "public";
        r.onChange = r.onCommand = r.onTimer = "N";
        r.conversion = "None";
        r.description = QStringLiteral("read%1").arg(i + 1);
        r.bit = "0";
        // Most read rules read a variable; the others read strings of their own.
        if (i < 200) {
            r.type = "Int";
            r.position = QString::number(i * 6);
            r.numBits = "16";
        } else {
            r.type = "String";
            r.position = QString::number(1510 + (i - 200) * 2);
            r.numBits = "2";
        }
        c.rules.read.append(r);
    }
    for (int i = 0; i < 256; ++i) {
        SnmpWriteRule w;
        w.enable = "Y";
        w.communityName = "private";
        w.type = "Int";
        w.conversion = "None";
        w.description = QStringLiteral("write%1").arg(i + 1);
        // Two rules of four bits to a byte; every 40th starts two bits early, on its neighbour's bits; the
        // last six write whole bytes of Read/Write variables.
        int position = 1650 + i / 2;
        int bit = (i % 2) * 4;
        if (i % 40 == 39)
            bit = 2;
        QString bits = "4";
        if (i >= 250) {
            position = ((i - 250) * 2 + 1) * 6;
            bit = 0;
            bits = "8";
        }
        w.position = QString::number(position);
        w.bit = QString::number(bit);
        w.numBits = bits;
        c.rules.write.append(w);
    }
    return c;
}
