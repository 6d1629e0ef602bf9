/*
 * Reads and writes the OPC UA variables file through the shared XML helpers, with one attribute
 * table driving both directions so that reader and writer agree on attribute names and order.
 * Reading clears the list, lets readXmlFile parse the file within the project file size limit with
 * readVariables handling the content, and clears the list again when the parse fails, so a caller
 * never gets a partial list.
 */
#include "opcua/OpcUaServerFile.h"

#include "common/XmlFile.h"

namespace {

const QString kRootElement = QStringLiteral("OPC_UA_Server");
const QString kVariablesElement = QStringLiteral("OPC_UA_Server_Variables");

} // namespace

const QList<XmlAttribute<OpcUaVariable>> &opcUaVariableAttributes()
{
    using V = OpcUaVariable;
    // A function-local static, built on first use and shared by reader and writer; its order is
    // the order in which attributes are written.
    static const QList<XmlAttribute<V>> attributes = {
        {QStringLiteral("Enable"), &V::enable},     {QStringLiteral("Type"), &V::type},
        {QStringLiteral("Position"), &V::position}, {QStringLiteral("Length"), &V::length},
        {QStringLiteral("Name"), &V::name},         {QStringLiteral("ReadWrite"), &V::readWrite},
        {QStringLiteral("Mnemonic"), &V::mnemonic},
    };
    return attributes;
}

namespace {

void readVariables(QXmlStreamReader &xml, QList<OpcUaVariable> *variables)
{
    if (!readToRoot(xml, RootNode::DocumentElement))
        return;
    bool listRead = false;
    while (xml.readNextStartElement()) {
        // Only the first OPC_UA_Server_Variables element is read; any later one, and every other
        // element, is skipped whole.
        if (listRead || xml.qualifiedName() != kVariablesElement) {
            xml.skipCurrentElement();
            continue;
        }
        listRead = true;
        readRows(xml, opcUaVariableAttributes(), kOpcUaRowCount, variables);
    }
}

} // namespace

FileResult readOpcUaServerFile(const QString &path, QList<OpcUaVariable> *variables)
{
    variables->clear();
    FileResult read =
        readXmlFile(path, kProjectFileLimit, [variables](QXmlStreamReader &xml) { readVariables(xml, variables); });
    if (!read.ok)
        variables->clear();
    return read;
}

QByteArray opcUaServerXml(const QList<OpcUaVariable> &variables)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartElement(kRootElement);
    writeRows(xml, kVariablesElement, variables, opcUaVariableAttributes());
    xml.writeEndElement();
    xml.writeComment(kProjectFileVersionComment);
    return bytes;
}

FileResult writeOpcUaServerFile(const QString &path, const QList<OpcUaVariable> &variables)
{
    return saveFileAtomically(path, opcUaServerXml(variables));
}
