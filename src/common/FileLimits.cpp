#include "common/FileLimits.h"

#include "common/XmlFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// size is -1 for a file that grew beyond the limit while it was read.
FileResult tooLarge(const QString &path, qint64 size, const FileLimit &limit)
{
    const QString holds = size < 0 ? QStringLiteral("the file holds more than the")
                                   : QStringLiteral("the file holds %1 bytes, more than the").arg(size);
    return fileFailure(path, QStringLiteral("%1 %2 bytes %3 may hold; it was not read")
                                 .arg(holds)
                                 .arg(limit.maxBytes)
                                 .arg(QLatin1String(limit.kind)));
}

} // namespace

FileResult readLimitedFile(const QString &path, const FileLimit &limit, QByteArray *bytes)
{
    bytes->clear();
    const QFileInfo info(path);
    if (info.isDir())
        return fileFailure(path, QStringLiteral("a folder, not a file; it was not read"));
    if (info.exists() && !info.isFile())
        return fileFailure(path, QStringLiteral("not a regular file; it was not read"));
    if (info.size() > limit.maxBytes)
        return tooLarge(path, info.size(), limit);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileFailure(path, file.errorString());
    // One byte beyond the limit shows a file that has grown since it was looked at.
    *bytes = file.read(limit.maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        bytes->clear();
        return fileFailure(path, file.errorString());
    }
    if (bytes->size() > limit.maxBytes) {
        bytes->clear();
        return tooLarge(path, -1, limit);
    }
    return FileResult::success();
}
