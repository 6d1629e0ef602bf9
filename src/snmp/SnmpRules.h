#pragma once

// The SNMP agent's rules as SNMP_Trap.xml holds them: a read table and a write table of cell texts, and the
// rules every reader of them shares (rules window, MIB writer, image builder).

#include <QList>
#include <QString>
#include <QStringList>

// Rows of each table; rows beyond are ignored on reading.
inline constexpr int kSnmpRuleRows = 256;

// One row of the "SNMP Read" table. Every field is the attribute text; a null QString() means the attribute
// was absent.
struct SnmpReadRule
{
    QString enable, communityName, type, onChange, onCommand, onTimer, time, position, bit, numBits, description,
        ipAddress, conversion, mnemonic;
    bool operator==(const SnmpReadRule &) const;
};

// One row of the "SNMP Write" table, likewise.
struct SnmpWriteRule
{
    QString enable, communityName, type, position, bit, numBits, description, conversion, mnemonic;
    bool operator==(const SnmpWriteRule &) const;
};

struct SnmpRules
{
    QList<SnmpReadRule> read;
    QList<SnmpWriteRule> write;
};

// The most characters of a Community Name and of a Description: what the rules window lets the user type,
// one below the 16 bytes the image gives each of them.
inline constexpr int kSnmpTextLimit = 15;

// The two types of a rule, as the rules window offers them.
inline const QString kSnmpTypeInt = QStringLiteral("Int");
inline const QString kSnmpTypeString = QStringLiteral("String");

// The Y/N test of a rule's Enable, On_Change, On_Command and On_Timer texts: on when the text, ASCII letters
// upper-cased, is "Y". A rule is enabled when its Enable passes it; a null text (absent attribute) is off.
bool snmpYes(const QString &text);
// A rule is of integer type when its Type text, ASCII letters upper-cased, is "INT"; any other text, a null
// one included, means string type.
bool snmpIntegerType(const QString &type);

// A rule's number (Time, Position, Start Bit, Num Bits/Bytes) as the device is given it: a missing attribute is 0, a
// text that is not a number gives notNumber.
qint32 snmpRuleNumber(const QString &text, qint32 notNumber);

// The conversions, in code order: "None", "Float", "Float * 10", "Float * 100", "Float / 10", "Float / 100".
QStringList snmpConversionTexts();
// The code of a stored conversion text (its position in the list above), compared with the characters of
// code 32 or below trimmed from both ends and the ASCII letters upper-cased; any other text gives 0 ("None").
int snmpConversionCode(const QString &conversion);

// The rule as the rules window shows it: an absent attribute takes the window's default, Enable "Y",
// On_Change, On_Command and On_Timer "N", Conversion "None", every other one blank. Present texts stay.
SnmpReadRule withWindowDefaults(SnmpReadRule rule);
SnmpWriteRule withWindowDefaults(SnmpWriteRule rule);
