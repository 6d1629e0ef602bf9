#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QString>

// Reading and writing the program's XML files. Failures come back as one line for the user: the file,
// the line and column where the parser stopped, and the parser's text.

// Parses the file into doc. Returns false with *error set when the file cannot be read or is not
// well-formed XML.
bool loadXmlDocument(const QString &path, QDomDocument *doc, QString *error);

// The record of a project file: the first node of the document. The XML declaration that other tools
// write in front of it is no node of the document, so it does not hide the record; a comment does.
QDomNode documentRecord(const QDomDocument &doc);

// Writes the bytes to the file through a temporary file that replaces it only when everything was
// written, so a failed save leaves the previous file as it was.
bool saveFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

// Writes files that belong together: each is written to its temporary file first, and only when all of
// them were written completely are they put in place, so a failure leaves every previous file as it was.
struct FileContent
{
    QString path;
    QByteArray bytes;
};
bool saveFilesTogether(const QList<FileContent> &files, QString *error);

// Writes the document without declaration and without indentation, in UTF-8.
bool saveXmlDocument(const QString &path, const QDomDocument &doc, QString *error);
