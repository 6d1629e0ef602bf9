#pragma once

#include <QString>
#include <QStringList>

// The data types of the OPC UA variables, in the order in which the variables window offers them.
struct OpcUaDataType
{
    const char *name;
    int code;   // stored in the data area
    int length; // bytes; 0 for the types whose length the user chooses
};

inline constexpr OpcUaDataType kOpcUaDataTypes[] = {
    {"Boolean", 0, 1},  {"Signed Byte", 1, 1}, {"Byte", 2, 1},   {"Int16", 3, 2},  {"UInt16", 4, 2},
    {"Int32", 5, 4},    {"UInt32", 6, 4},      {"Int64", 7, 8},  {"UInt64", 8, 8}, {"Float", 9, 4},
    {"Double", 10, 8},  {"String", 11, 0},     {"ByteString", 14, 0},
};

// The length the variables window proposes for a String or ByteString.
inline constexpr int kProposedTextLength = 10;

// The entry of a type name, compared exactly; nullptr when the text names no type.
const OpcUaDataType *findOpcUaDataType(const QString &name);
// The code compiled for a type text: any text that names no type gets 0.
int opcUaTypeCode(const QString &name);
QStringList opcUaDataTypeNames();

inline const QString kAccessReadOnly = QStringLiteral("Read Only");
inline const QString kAccessReadWrite = QStringLiteral("Read/Write");
