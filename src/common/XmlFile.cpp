#include "common/XmlFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <memory>
#include <vector>

bool loadXmlDocument(const QString &path, QDomDocument *doc, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!doc->setContent(&file, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("%1: line %2, column %3: %4")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(line)
                         .arg(column)
                         .arg(message);
        return false;
    }
    return true;
}

QDomNode documentRecord(const QDomDocument &doc)
{
    QDomNode node = doc.firstChild();
    if (node.isProcessingInstruction() && node.toProcessingInstruction().target() == QLatin1String("xml"))
        node = node.nextSibling();
    return node;
}

bool saveFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

bool saveFilesTogether(const QList<FileContent> &files, QString *error)
{
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const FileContent &content : files) {
        auto file = std::make_unique<QSaveFile>(content.path);
        if (!file->open(QIODevice::WriteOnly) || file->write(content.bytes) != content.bytes.size()) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(content.path), file->errorString());
            return false; // the temporary files are discarded with their QSaveFile
        }
        pending.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i]->commit()) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(files.at(int(i)).path),
                                                      pending[i]->errorString());
            return false;
        }
    }
    return true;
}

bool saveXmlDocument(const QString &path, const QDomDocument &doc, QString *error)
{
    return saveFileAtomically(path, doc.toByteArray(-1), error);
}
