#pragma once

#include "common/Result.h"
#include "common/XmlFile.h"
#include "opcua/OpcUaVariables.h"

#include <QByteArray>
#include <QList>
#include <QString>

// OPC_UA_Server.xml: the document element OPC_UA_Server holding OPC_UA_Server_Variables with one `row`
// element per variable (seven attributes, always all, in a fixed order), then the comment
// "SW_VERSION = 1.000" at document level. The one reader and writer of the file, for the variables window
// and the image builder.

// The attributes of a `row`, in file order, each with the field that holds it.
const QList<XmlAttribute<OpcUaVariable>> &opcUaVariableAttributes();

// Reads the variables of the file. A missing file is an empty list; so is a file without
// OPC_UA_Server_Variables. The root is the document element, whatever its name and whatever stands in
// front of it; its first child element OPC_UA_Server_Variables holds the rows. Every child element of it is
// a variable, whatever its name; comments and text between them are not; elements beyond 250 are ignored.
// Each attribute is read on its own: a missing one is a null text, one present but empty an empty text.
// Fails, naming the file, line, column and the parser's text, when the file exists but cannot be read or
// is not well-formed; the list is then empty.
FileResult readOpcUaServerFile(const QString &path, QList<OpcUaVariable> *variables);

// The bytes of the file for the list: UTF-8, no declaration, no indentation, attribute order Enable,
// Type, Position, Length, Name, ReadWrite, Mnemonic. Characters an XML file cannot hold are left out.
QByteArray opcUaServerXml(const QList<OpcUaVariable> &variables);

// Writes the file atomically: on failure the previous file is left as it was.
FileResult writeOpcUaServerFile(const QString &path, const QList<OpcUaVariable> &variables);
