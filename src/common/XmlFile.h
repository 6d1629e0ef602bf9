#pragma once

#include "common/FileLimits.h"
#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <utility>

// Reading and writing the program's files. Failures come back as a FileResult whose text names the file
// and, for XML the parser refused, the line and column where it stopped and the parser's text.

// "path: reason", the path in the platform's form.
FileResult fileFailure(const QString &path, const QString &reason);
// "path: line L, column C: reason" for a file the stream reader refused.
FileResult xmlParseFailure(const QString &path, const QXmlStreamReader &xml);

// Parses the file at path in one streaming pass: read is called with a reader that stands before the
// first token (names compare as written, prefix included). Whatever read leaves unread is read on to the
// end of the document, so a fault anywhere in the file fails the whole reading. A missing file is no
// failure: read is not called. Refused before parsing, each with a message naming the file: anything
// readLimitedFile refuses, an encoding the program cannot decode, elements nested deeper than
// kMaxXmlDepth, an element with more than kMaxXmlAttributes attributes, and a document type with
// declarations of its own (they could add attributes or expand entities unseen).
FileResult readXmlFile(const QString &path, const FileLimit &limit,
                       const std::function<void(QXmlStreamReader &)> &read);

// Which node of the document a project file's root is.
enum class RootNode {
    FirstNode,       // the first node: a comment, processing instruction or document type in front means none
    DocumentElement, // the document element, whatever stands in front of it
};
// Reads up to the start tag of the root. The XML declaration and the blanks between nodes are no nodes.
// False when there is no root by the rule.
bool readToRoot(QXmlStreamReader &xml, RootNode rule);

// The text of an attribute, as read; an attribute present with an empty value is an empty, non-null text.
QString attributeText(const QXmlStreamAttribute &attribute);

// The comment every project file carries after its document element; no reader interprets it.
inline const QString kProjectFileVersionComment = QStringLiteral("SW_VERSION = 1.000");

// The text without the characters an XML 1.0 file cannot hold (control characters other than tab, line
// feed and carriage return, U+FFFE, U+FFFF, unpaired surrogates).
QString xmlStorable(const QString &text);

// Writes the text as the content of the element the writer has open. A carriage return goes as a
// character reference, which the parser does not turn into a line feed as it does with one written as it
// is; an empty text still closes the start tag, so the element is written with an end tag.
void writeElementText(QXmlStreamWriter &xml, const QString &text);

// Writes the bytes to the file through a temporary file that replaces it only when everything was
// written and synced to the disk, so a failed save leaves the previous file as it was. A failure names
// the file and gives the operating system's reason ("No space left on device").
FileResult saveFileAtomically(const QString &path, const QByteArray &bytes);

// Files that belong together and are replaced as one.
struct FileContent
{
    QString name; // the file name inside the folder
    QByteArray bytes;
};

// Replaces the files in the folder as one: all are written and synced into a fresh folder beside it, which
// then changes places with the folder in one atomic step of the file system, so that after an
// interruption at any moment the folder holds either all previous files or all new ones. Other entries of
// the folder are kept. A missing folder is created; a folder that is a link keeps the link and has its
// target replaced. Whatever an interrupted replacement left beside the folder is cleared away first.
// Where the file system cannot exchange two folders, the files are replaced one after the other.
// Failures name the file or folder and give the operating system's reason.
FileResult replaceFilesTogether(const QString &folder, const QList<FileContent> &files);

// The table files keep one `row` element per record and one attribute per field. A table's attributes are
// listed once, in file order, each with the record field that holds it; reading and writing both use it.
template <typename Record> using XmlAttribute = std::pair<QString, QString Record::*>;

// The record of the row element the reader stands on: each listed attribute read on its own, a missing one
// leaving its field a null text; attributes of other names are ignored.
template <typename Record>
Record recordFromAttributes(const QXmlStreamAttributes &attributes, const QList<XmlAttribute<Record>> &fields)
{
    Record record;
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        for (const XmlAttribute<Record> &field : fields) {
            if (name == field.first) {
                record.*field.second = attributeText(attribute);
                break;
            }
        }
    }
    return record;
}

// Reads the rows of the table element the reader stands on, up to its end tag: every child element is a
// row, whatever its name and whatever it holds; comments and text between rows are not. Rows beyond
// maxRows are ignored.
template <typename Record>
void readRows(QXmlStreamReader &xml, const QList<XmlAttribute<Record>> &fields, int maxRows, QList<Record> *rows)
{
    while (xml.readNextStartElement()) {
        if (rows->size() < maxRows)
            rows->append(recordFromAttributes(xml.attributes(), fields));
        xml.skipCurrentElement();
    }
}

// Writes the table element with one `row` per record, every listed attribute on every row in list order,
// texts as they are (a null one written empty) but for the characters XML cannot hold.
template <typename Record>
void writeRows(QXmlStreamWriter &xml, const QString &element, const QList<Record> &rows,
               const QList<XmlAttribute<Record>> &fields)
{
    xml.writeStartElement(element);
    for (const Record &row : rows) {
        xml.writeEmptyElement(QStringLiteral("row"));
        for (const XmlAttribute<Record> &field : fields)
            xml.writeAttribute(field.first, xmlStorable(row.*field.second));
    }
    xml.writeEndElement();
}
