/*
 * Implements the helpers shared by every reader of the SNMP rules: field-by-field equality, the
 * Y/N and Int tests, the conversion list and its codes, the window defaults and rule numbers. An
 * absent attribute is a null QString throughout, and fillAbsent is the only place here that turns
 * null into a default. Present texts, even empty ones, are kept. A conversion code is its index in
 * snmpConversionTexts, so the lookup in snmpConversionCode follows that list's order.
 */
#include "snmp/SnmpRules.h"

#include "text/AsciiText.h"
#include "text/IntegerText.h"

#include <initializer_list>

namespace {

// Writes text only into fields that are null. An empty but non-null field counts as present and is
// left alone.
void fillAbsent(std::initializer_list<QString *> fields, const QString &text)
{
    for (QString *field : fields) {
        if (field->isNull())
            *field = text;
    }
}

} // namespace

bool SnmpReadRule::operator==(const SnmpReadRule &other) const
{
    // QString equality treats a null and an empty text as equal, so an absent attribute compares
    // equal to an empty one.
    return enable == other.enable && communityName == other.communityName && type == other.type &&
           onChange == other.onChange && onCommand == other.onCommand && onTimer == other.onTimer &&
           time == other.time && position == other.position && bit == other.bit && numBits == other.numBits &&
           description == other.description && ipAddress == other.ipAddress && conversion == other.conversion &&
           mnemonic == other.mnemonic;
}

bool SnmpWriteRule::operator==(const SnmpWriteRule &other) const
{
    return enable == other.enable && communityName == other.communityName && type == other.type &&
           position == other.position && bit == other.bit && numBits == other.numBits &&
           description == other.description && conversion == other.conversion && mnemonic == other.mnemonic;
}

bool snmpYes(const QString &text)
{
    // There is no trimming, so "y" passes and " Y" does not.
    return asciiUpper(text) == QLatin1String("Y");
}

bool snmpIntegerType(const QString &type)
{
    // "int" and "Int" pass. "Int " fails, since nothing is trimmed.
    return asciiUpper(type) == QLatin1String("INT");
}

QStringList snmpConversionTexts()
{
    return {QStringLiteral("None"),        QStringLiteral("Float"),      QStringLiteral("Float * 10"),
            QStringLiteral("Float * 100"), QStringLiteral("Float / 10"), QStringLiteral("Float / 100")};
}

int snmpConversionCode(const QString &conversion)
{
    // Only the ASCII letters change case: a ligature or a dotless i must not spell a conversion.
    static const QStringList keys = [] {
        QStringList upper;
        for (const QString &text : snmpConversionTexts())
            upper << asciiUpper(text);
        return upper;
    }();
    // indexOf gives -1 for an unknown text, and qMax turns that into 0. Example: " float * 10"
    // trims and upper-cases to "FLOAT * 10", which gives index 2.
    return qMax(0, int(keys.indexOf(asciiUpper(trimControl(conversion)))));
}

SnmpReadRule withWindowDefaults(SnmpReadRule rule)
{
    // The rule was taken by value, so the caller's copy is unchanged.
    fillAbsent({&rule.enable}, QStringLiteral("Y"));
    fillAbsent({&rule.onChange, &rule.onCommand, &rule.onTimer}, QStringLiteral("N"));
    fillAbsent({&rule.conversion}, QStringLiteral("None"));
    fillAbsent({&rule.communityName, &rule.type, &rule.time, &rule.position, &rule.bit, &rule.numBits,
                &rule.description, &rule.ipAddress, &rule.mnemonic},
               QLatin1String(""));
    return rule;
}

SnmpWriteRule withWindowDefaults(SnmpWriteRule rule)
{
    fillAbsent({&rule.enable}, QStringLiteral("Y"));
    fillAbsent({&rule.conversion}, QStringLiteral("None"));
    fillAbsent(
        {&rule.communityName, &rule.type, &rule.position, &rule.bit, &rule.numBits, &rule.description, &rule.mnemonic},
        QLatin1String(""));
    return rule;
}

qint32 snmpRuleNumber(const QString &text, qint32 notNumber)
{
    // A null text gives 0 without parsing. A present text, even an empty one, goes through
    // integerTextOr.
    return text.isNull() ? 0 : integerTextOr(text, notNumber);
}
