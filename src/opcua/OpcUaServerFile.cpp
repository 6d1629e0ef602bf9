#include "opcua/OpcUaServerFile.h"

#include "common/XmlFile.h"

#include <QXmlStreamWriter>

namespace {

const QString kRootElement = QStringLiteral("OPC_UA_Server");
const QString kVariablesElement = QStringLiteral("OPC_UA_Server_Variables");
const QString kRowElement = QStringLiteral("row");
const QString kVersionComment = QStringLiteral("SW_VERSION = 1.000");

const QString kEnable = QStringLiteral("Enable");
const QString kType = QStringLiteral("Type");
const QString kPosition = QStringLiteral("Position");
const QString kLength = QStringLiteral("Length");
const QString kName = QStringLiteral("Name");
const QString kReadWrite = QStringLiteral("ReadWrite");
const QString kMnemonic = QStringLiteral("Mnemonic");

// The variable of the row element the reader stands on.
OpcUaVariable variableFrom(const QXmlStreamAttributes &attributes)
{
    OpcUaVariable v;
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        if (name == kEnable)
            v.enable = attributeText(attribute);
        else if (name == kType)
            v.type = attributeText(attribute);
        else if (name == kPosition)
            v.position = attributeText(attribute);
        else if (name == kLength)
            v.length = attributeText(attribute);
        else if (name == kName)
            v.name = attributeText(attribute);
        else if (name == kReadWrite)
            v.readWrite = attributeText(attribute);
        else if (name == kMnemonic)
            v.mnemonic = attributeText(attribute);
    }
    return v;
}

void readVariables(QXmlStreamReader &xml, QList<OpcUaVariable> *variables)
{
    if (!readToRoot(xml, RootNode::DocumentElement))
        return;
    bool listRead = false;
    while (xml.readNextStartElement()) {
        if (listRead || xml.qualifiedName() != kVariablesElement) {
            xml.skipCurrentElement();
            continue;
        }
        listRead = true;
        while (xml.readNextStartElement()) {
            if (variables->size() < kOpcUaRowCount)
                variables->append(variableFrom(xml.attributes()));
            xml.skipCurrentElement();
        }
    }
}

} // namespace

FileResult readOpcUaServerFile(const QString &path, QList<OpcUaVariable> *variables)
{
    variables->clear();
    const FileResult read = readXmlFile(path, [variables](QXmlStreamReader &xml) { readVariables(xml, variables); });
    if (!read.ok)
        variables->clear();
    return read;
}

QByteArray opcUaServerXml(const QList<OpcUaVariable> &variables)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartElement(kRootElement);
    xml.writeStartElement(kVariablesElement);
    for (const OpcUaVariable &v : variables) {
        xml.writeEmptyElement(kRowElement);
        xml.writeAttribute(kEnable, xmlStorable(v.enable));
        xml.writeAttribute(kType, xmlStorable(v.type));
        xml.writeAttribute(kPosition, xmlStorable(v.position));
        xml.writeAttribute(kLength, xmlStorable(v.length));
        xml.writeAttribute(kName, xmlStorable(v.name));
        xml.writeAttribute(kReadWrite, xmlStorable(v.readWrite));
        xml.writeAttribute(kMnemonic, xmlStorable(v.mnemonic));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeComment(kVersionComment);
    return bytes;
}

FileResult writeOpcUaServerFile(const QString &path, const QList<OpcUaVariable> &variables)
{
    return saveFileAtomically(path, opcUaServerXml(variables));
}
