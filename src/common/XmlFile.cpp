#include "common/XmlFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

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

namespace {

// Where the structure check found the first fault, and which.
struct XmlStructureFault
{
    qsizetype position = -1;
    QString reason;
};

// The number of lines up to the position; a carriage return alone ends a line too.
int lineAt(QStringView text, qsizetype position)
{
    int line = 1;
    for (qsizetype i = 0; i < position; ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++line;
    }
    return line;
}

// The position after the first end marker from position on, or -1.
qsizetype afterMarker(QStringView text, qsizetype position, QStringView end)
{
    const qsizetype found = text.indexOf(end, position);
    return found < 0 ? -1 : found + end.size();
}

// Scans a tag or declaration from the position after its "<" to the ">" that ends it outside quoted
// values; counts the "=" outside quotes and notes an opening "[" outside quotes. Gives the position after
// the ">", or -1 when the text ends first.
qsizetype scanTag(QStringView text, qsizetype position, int *equalSigns, bool *bracket)
{
    char16_t quote = 0;
    for (qsizetype i = position; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'=') {
            ++*equalSigns;
        } else if (c == u'[') {
            *bracket = true;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return -1;
}

// Checks the bounds of the document's structure in one pass over its text, before the parser sees it:
// the depth of its elements, the attributes of each element, and no internal subset in a document type.
// Exact for a well-formed document; a document that is not well-formed stops the scan where its markup
// ends early and is refused by the parser.
XmlStructureFault findXmlStructureFault(QStringView text)
{
    int depth = 0;
    qsizetype i = 0;
    while (i >= 0 && i < text.size()) {
        const qsizetype markup = text.indexOf(u'<', i);
        if (markup < 0)
            break;
        const QStringView rest = text.mid(markup);
        int equalSigns = 0;
        bool bracket = false;
        if (rest.startsWith(u"<!--")) {
            i = afterMarker(text, markup + 4, u"-->");
        } else if (rest.startsWith(u"<![CDATA[")) {
            i = afterMarker(text, markup + 9, u"]]>");
        } else if (rest.startsWith(u"<?")) {
            i = afterMarker(text, markup + 2, u"?>");
        } else if (rest.startsWith(u"<!")) {
            i = scanTag(text, markup + 2, &equalSigns, &bracket);
            if (bracket)
                return {markup, QStringLiteral("a document type with declarations of its own, which the program never "
                                               "writes")};
        } else if (rest.startsWith(u"</")) {
            depth = qMax(0, depth - 1);
            i = scanTag(text, markup + 2, &equalSigns, &bracket);
        } else {
            i = scanTag(text, markup + 1, &equalSigns, &bracket);
            if (equalSigns > kMaxXmlAttributes)
                return {markup, QStringLiteral("an element has more than %1 attributes").arg(kMaxXmlAttributes)};
            const bool emptyElement = i >= 2 && text[i - 2] == u'/';
            if (!emptyElement && ++depth > kMaxXmlDepth)
                return {markup, QStringLiteral("elements are nested deeper than %1 levels").arg(kMaxXmlDepth)};
        }
    }
    return {};
}

// Decodes the file as the parser would: the encoding its first bytes show (a byte-order mark, or the
// zero bytes of UTF-16 and UTF-32 around the first "<"), else the one its XML declaration names, else
// UTF-8. The parser then reads the decoded text, so the check and the parser see the same characters.
FileResult decodeXmlFile(const QString &path, const QByteArray &bytes, QString *text)
{
    text->clear();
    const std::optional<QStringConverter::Encoding> shown = QStringConverter::encodingForData(bytes, u'<');
    QStringDecoder decoder(shown.value_or(QStringConverter::Utf8));
    QString decoded = decoder.decode(bytes);
    if (!shown) {
        // The declaration, where there is one, is the first thing in the file and written in ASCII.
        QXmlStreamReader declaration(decoded.left(1024));
        if (declaration.readNext() == QXmlStreamReader::StartDocument && !declaration.documentEncoding().isEmpty()) {
            const QString named = declaration.documentEncoding().toString();
            decoder = QStringDecoder(named.toLatin1().constData());
            if (!decoder.isValid()) {
                return fileFailure(
                    path,
                    QStringLiteral("the encoding %1 is not one the program reads; the file was not read").arg(named));
            }
            decoded = decoder.decode(bytes);
        }
    }
    if (decoder.hasError()) {
        return fileFailure(
            path, QStringLiteral("the file is not valid %1 text; it was not read").arg(QLatin1String(decoder.name())));
    }
    *text = decoded;
    return FileResult::success();
}

} // namespace

FileResult readXmlFile(const QString &path, const FileLimit &limit, const std::function<void(QXmlStreamReader &)> &read)
{
    if (!QFileInfo::exists(path))
        return FileResult::success();
    QByteArray bytes;
    FileResult result = readLimitedFile(path, limit, &bytes);
    QString text;
    if (result.ok)
        result = decodeXmlFile(path, bytes, &text);
    if (!result.ok)
        return result;
    bytes.clear();
    const XmlStructureFault fault = findXmlStructureFault(text);
    if (fault.position >= 0) {
        return fileFailure(
            path,
            QStringLiteral("line %1: %2; the file was not read").arg(lineAt(text, fault.position)).arg(fault.reason));
    }
    QXmlStreamReader xml(text);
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

void writeElementText(QXmlStreamWriter &xml, const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char('\r'));
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        xml.writeCharacters(pieces.at(i));
    }
}

namespace {

namespace fs = std::filesystem;

fs::path toPath(const QString &path)
{
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

FileResult systemFailure(const QString &path, const QString &what, const std::error_code &error)
{
    const QString reason = QString::fromLocal8Bit(error.message().c_str());
    return fileFailure(path, what.isEmpty() ? reason : QStringLiteral("%1: %2").arg(what, reason));
}

// Writes all the bytes to the open file. A write that the system cuts short comes back without a reason,
// so the rest is written again until the call that writes nothing reports why.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// Writes the file and waits until it is on the disk; a failure is reported under shownPath, the name the
// user knows the file by.
FileResult writeSyncedFile(const QString &path, const QByteArray &bytes, const QString &shownPath)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes))
        return fileFailure(shownPath, file.errorString());
#ifdef Q_OS_WIN
    const int synced = _commit(file.handle());
#else
    const int synced = ::fsync(file.handle());
#endif
    if (synced != 0)
        return systemFailure(shownPath, QString(), std::error_code(errno, std::generic_category()));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fileFailure(shownPath, file.errorString());
    return FileResult::success();
}

// Puts a folder's list of entries on the disk, so that a renaming inside it outlives a power loss. File
// systems that cannot do this for a folder keep it anyway in the order the renamings happened.
void syncFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
#else
    Q_UNUSED(path);
#endif
}

// Makes the two folders change places in one step of the file system.
std::error_code exchangeFolders(const QString &first, const QString &second)
{
#if defined(Q_OS_LINUX) && defined(RENAME_EXCHANGE)
    if (::renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD, QFile::encodeName(second).constData(),
                    RENAME_EXCHANGE) == 0) {
        return {};
    }
    return std::error_code(errno, std::generic_category());
#else
    Q_UNUSED(first);
    Q_UNUSED(second);
    return std::make_error_code(std::errc::function_not_supported);
#endif
}

bool exchangeUnsupported(const std::error_code &error)
{
    return error == std::errc::invalid_argument || error == std::errc::function_not_supported ||
           error == std::errc::operation_not_supported;
}

QString fileNames(const QList<FileContent> &files)
{
    QStringList names;
    for (const FileContent &file : files)
        names << file.name;
    return names.join(QStringLiteral(" and "));
}

bool isReplacedFile(const QString &name, const QList<FileContent> &files)
{
    for (const FileContent &file : files) {
        if (file.name == name)
            return true;
    }
    return false;
}

// The folder beside the given one in which the new files are written before the two change places.
QString swapFolderOf(const QString &folder)
{
    const QFileInfo info(folder);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral("-swap");
}

// Clears what a replacement leaves beside the folder: the swap folder holds either the new files of an
// interrupted replacement or, after the exchange, the previous files with any other entries the folder
// had. The replaced files go; the other entries return to the folder.
FileResult clearSwapFolder(const QString &folder, const QString &swap, const QList<FileContent> &files)
{
    std::error_code error;
    const fs::path swapPath = toPath(swap);
    if (!fs::exists(fs::symlink_status(swapPath, error)))
        return FileResult::success();
    if (!fs::is_directory(fs::symlink_status(swapPath, error))) {
        fs::remove(swapPath, error);
        return error ? systemFailure(swap, QStringLiteral("could not be removed"), error) : FileResult::success();
    }
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(swapPath, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error)
        return systemFailure(swap, QStringLiteral("could not be read"), error);
    for (const fs::path &entry : entries) {
        const QString name = QFile::decodeName(entry.filename().string().c_str());
        if (isReplacedFile(name, files)) {
            fs::remove(entry, error);
        } else {
            const fs::path home = toPath(folder + QLatin1Char('/') + name);
            if (fs::exists(fs::symlink_status(home, error)))
                return fileFailure(swap + QLatin1Char('/') + name,
                                   QStringLiteral("left by an interrupted replacement of %1, which now holds an entry "
                                                  "of the same name; move one of them away")
                                       .arg(QDir::toNativeSeparators(folder)));
            fs::rename(entry, home, error);
        }
        if (error)
            return systemFailure(swap + QLatin1Char('/') + name, QStringLiteral("could not be cleared away"), error);
    }
    fs::remove(swapPath, error);
    return error ? systemFailure(swap, QStringLiteral("could not be removed"), error) : FileResult::success();
}

} // namespace

FileResult saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that every write reaches the system at once and a failure comes back with its reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes) || !file.commit())
        return fileFailure(path, file.errorString());
    return FileResult::success();
}

FileResult replaceFilesTogether(const QString &folder, const QList<FileContent> &files)
{
    const QString notWritten = QStringLiteral("%1 were not written").arg(fileNames(files));
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return fileFailure(folder, QStringLiteral("a file, not a folder; %1").arg(notWritten));
    std::error_code error;
    if (!info.exists())
        fs::create_directory(toPath(folder), error);
    if (error)
        return systemFailure(folder, QStringLiteral("the folder could not be created"), error);
    for (const FileContent &file : files) {
        const QFileInfo existing(folder + QLatin1Char('/') + file.name);
        if (existing.exists() && !existing.isFile())
            return fileFailure(existing.filePath(), QStringLiteral("not a file; %1").arg(notWritten));
    }

    const QString target = QFileInfo(folder).canonicalFilePath();
    const QString swap = swapFolderOf(target);
    FileResult result = clearSwapFolder(target, swap, files);
    if (!result.ok)
        return result;
    if (!fs::create_directory(toPath(swap), error) || error)
        return systemFailure(swap, QStringLiteral("the folder could not be created"),
                             error ? error : std::make_error_code(std::errc::file_exists));
    for (const FileContent &file : files) {
        result =
            writeSyncedFile(swap + QLatin1Char('/') + file.name, file.bytes, folder + QLatin1Char('/') + file.name);
        if (!result.ok) {
            fs::remove_all(toPath(swap), error);
            return result;
        }
    }
    syncFolder(swap);

    error = exchangeFolders(swap, target);
    if (exchangeUnsupported(error)) {
        // No exchange on this file system: each file replaces its old one on its own.
        for (const FileContent &file : files) {
            fs::rename(toPath(swap + QLatin1Char('/') + file.name), toPath(target + QLatin1Char('/') + file.name),
                       error);
            if (error)
                return systemFailure(folder + QLatin1Char('/') + file.name, QString(), error);
        }
    } else if (error) {
        std::error_code ignored;
        fs::remove_all(toPath(swap), ignored);
        return systemFailure(
            folder, QStringLiteral("the new %1 could not take the folder's place").arg(fileNames(files)), error);
    }
    syncFolder(QFileInfo(target).absolutePath());
    // The new files are in place; what is left beside them is cleared now or by the next replacement.
    clearSwapFolder(target, swap, files);
    return FileResult::success();
}
