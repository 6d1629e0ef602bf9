#include "common/DataTypes.h"

#include "common/Workspace.h"
#include "text/AsciiText.h"

const OpcUaDataType *findOpcUaDataType(const QString &name)
{
    for (const OpcUaDataType &type : kOpcUaDataTypes) {
        if (name == QLatin1String(type.name))
            return &type;
    }
    return nullptr;
}

int opcUaTypeCode(const QString &name)
{
    const OpcUaDataType *type = findOpcUaDataType(name);
    return type ? type->code : 0;
}

QStringList opcUaDataTypeNames()
{
    QStringList names;
    for (const OpcUaDataType &type : kOpcUaDataTypes)
        names << QLatin1String(type.name);
    return names;
}

QStringList snmpConversionTexts()
{
    return {QStringLiteral("None"),        QStringLiteral("Float"),      QStringLiteral("Float * 10"),
            QStringLiteral("Float * 100"), QStringLiteral("Float / 10"), QStringLiteral("Float / 100")};
}

int snmpConversionCode(const QString &text)
{
    // Only the ASCII letters change case: a ligature or a dotless i must not spell a conversion.
    const QString key = asciiUpper(trimControl(text));
    const QStringList texts = snmpConversionTexts();
    for (int i = 0; i < texts.size(); ++i) {
        if (asciiUpper(texts.at(i)) == key)
            return i;
    }
    return 0;
}
