#pragma once

#include "opcua/OpcUaVariables.h"

#include <QByteArray>
#include <QList>
#include <QString>

// OPC_UA_Server.xml: the document element OPC_UA_Server holding OPC_UA_Server_Variables with one `row`
// element per variable (seven attributes, always all, in a fixed order), then the comment
// "SW_VERSION = 1.000" at document level.

// Reads the variables of the file. A missing file is an empty list; so is a file without
// OPC_UA_Server_Variables. The n-th child node of OPC_UA_Server_Variables is the n-th variable, whatever
// it is; a missing attribute reads as an empty text; children beyond 250 are ignored. Returns false with
// *error (file, line, column, parser text) when the file exists but cannot be read or parsed.
bool readOpcUaServerFile(const QString &path, QList<OpcUaVariable> *variables, QString *error);

// The bytes of the file for the list: UTF-8, no declaration, no indentation, attribute order Enable,
// Type, Position, Length, Name, ReadWrite, Mnemonic.
QByteArray opcUaServerXml(const QList<OpcUaVariable> &variables);

// Writes the file atomically: on failure the previous file is left as it was and *error says why.
bool writeOpcUaServerFile(const QString &path, const QList<OpcUaVariable> &variables, QString *error);
