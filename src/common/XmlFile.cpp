#include "common/XmlFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

FileResult fileFailure(const QString &path, const QString &reason)
{
    return FileResult::failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason));
}

FileResult xmlParseFailure(const QString &path, const QXmlStreamReader &xml)
{
    return fileFailure(
        path,
        QStringLiteral("line %1, column %2: %3").arg(xml.lineNumber()).arg(xml.columnNumber()).arg(xml.errorString()));
}

FileResult readXmlFile(const QString &path, const std::function<void(QXmlStreamReader &)> &read)
{
    if (!QFileInfo::exists(path))
        return FileResult::success();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileFailure(path, file.errorString());
    QXmlStreamReader xml(&file);
    xml.setNamespaceProcessing(false);
    read(xml);
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return xmlParseFailure(path, xml);
    return FileResult::success();
}

bool readToRoot(QXmlStreamReader &xml, RootNode rule)
{
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD:
            if (rule == RootNode::FirstNode)
                return false;
            break;
        default:
            break;
        }
    }
    return false;
}

QString attributeText(const QXmlStreamAttribute &attribute)
{
    QString text = attribute.value().toString();
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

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

FileResult loadXmlDocument(const QString &path, QDomDocument *doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileFailure(path, file.errorString());
    QString message;
    int line = 0;
    int column = 0;
    if (!doc->setContent(&file, &message, &line, &column))
        return fileFailure(path, QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message));
    return FileResult::success();
}

FileResult saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fileFailure(path, file.errorString());
    return FileResult::success();
}

FileResult saveFilesTogether(const QList<FileContent> &files)
{
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const FileContent &content : files) {
        auto file = std::make_unique<QSaveFile>(content.path);
        // On failure the temporary files are discarded with their QSaveFile.
        if (!file->open(QIODevice::WriteOnly) || file->write(content.bytes) != content.bytes.size())
            return fileFailure(content.path, file->errorString());
        pending.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i]->commit())
            return fileFailure(files.at(int(i)).path, pending[i]->errorString());
    }
    return FileResult::success();
}
