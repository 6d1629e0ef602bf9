#include "opcua/OpcUaServerFile.h"

#include "common/XmlFile.h"

#include <QDomDocument>
#include <QFileInfo>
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

// The text without the characters an XML 1.0 file cannot hold (control characters other than tab, line
// feed and carriage return, U+FFFE, U+FFFF, unpaired surrogates). They can only arrive invisibly, pasted
// into a cell, and would otherwise leave a file that no reader accepts.
QString xmlStorable(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
            continue;
        }
        const bool control = u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D;
        if (control || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        result += c;
    }
    return result;
}

} // namespace

bool readOpcUaServerFile(const QString &path, QList<OpcUaVariable> *variables, QString *error)
{
    variables->clear();
    if (!QFileInfo::exists(path))
        return true;
    QDomDocument doc;
    if (!loadXmlDocument(path, &doc, error))
        return false;

    // The document element is the root; a comment or declaration before it does not hide the variables.
    const QDomElement list = doc.documentElement().firstChildElement(kVariablesElement);
    for (QDomNode node = list.firstChild(); !node.isNull() && variables->size() < kOpcUaRowCount;
         node = node.nextSibling()) {
        const QDomElement row = node.toElement(); // a node that is no element has no attribute
        OpcUaVariable v;
        v.enable = row.attribute(kEnable);
        v.type = row.attribute(kType);
        v.position = row.attribute(kPosition);
        v.length = row.attribute(kLength);
        v.name = row.attribute(kName);
        v.readWrite = row.attribute(kReadWrite);
        v.mnemonic = row.attribute(kMnemonic);
        variables->append(v);
    }
    return true;
}

QByteArray opcUaServerXml(const QList<OpcUaVariable> &variables)
{
    // QDomDocument does not keep attribute order, so the file is written with a stream writer.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(false);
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

bool writeOpcUaServerFile(const QString &path, const QList<OpcUaVariable> &variables, QString *error)
{
    return saveFileAtomically(path, opcUaServerXml(variables), error);
}
