#pragma once

#include <QList>
#include <QString>

inline constexpr int kSnmpRuleRows = 256;

// Every field is the attribute text; a null QString() means the attribute was absent from the file.
struct SnmpReadRule
{
    QString enable, communityName, type, onChange, onCommand, onTimer, time, position, bit, numBits, description,
        ipAddress, conversion, mnemonic;

    bool operator==(const SnmpReadRule &other) const
    {
        return enable == other.enable && communityName == other.communityName && type == other.type &&
               onChange == other.onChange && onCommand == other.onCommand && onTimer == other.onTimer &&
               time == other.time && position == other.position && bit == other.bit && numBits == other.numBits &&
               description == other.description && ipAddress == other.ipAddress && conversion == other.conversion &&
               mnemonic == other.mnemonic;
    }
    bool operator!=(const SnmpReadRule &other) const { return !(*this == other); }
};

struct SnmpWriteRule
{
    QString enable, communityName, type, position, bit, numBits, description, conversion, mnemonic;

    bool operator==(const SnmpWriteRule &other) const
    {
        return enable == other.enable && communityName == other.communityName && type == other.type &&
               position == other.position && bit == other.bit && numBits == other.numBits &&
               description == other.description && conversion == other.conversion && mnemonic == other.mnemonic;
    }
    bool operator!=(const SnmpWriteRule &other) const { return !(*this == other); }
};

struct SnmpRules
{
    QList<SnmpReadRule> read;
    QList<SnmpWriteRule> write;
};
