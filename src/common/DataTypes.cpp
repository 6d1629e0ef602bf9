/*
 * Looks up entries of the OPC UA data type table by exact name and lists the type names in table
 * order.
 */
#include "common/DataTypes.h"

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
    // Text that names no type gets 0, which is also the code of Boolean.
    return type ? type->code : 0;
}

QStringList opcUaDataTypeNames()
{
    QStringList names;
    for (const OpcUaDataType &type : kOpcUaDataTypes)
        names << QLatin1String(type.name);
    return names;
}
