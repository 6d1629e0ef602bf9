// The regression run of a fuzz target: every file of the given files and folders is fed to the target
// once. A failed property aborts the run; so does an input that takes more than a second, where the build
// is not slowed down by sanitizers.

#include "FuzzTarget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

constexpr qint64 kMostMilliseconds = 1000;

QStringList inputFiles(const QString &argument)
{
    const QFileInfo info(argument);
    if (!info.isDir())
        return {argument};
    QStringList files;
    const QDir folder(argument);
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

} // namespace

int main(int argc, char *argv[])
{
    int count = 0;
    qint64 slowest = 0;
    QString slowestFile;
    for (int i = 1; i < argc; ++i) {
        for (const QString &path : inputFiles(QFile::decodeName(argv[i]))) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            QElapsedTimer clock;
            clock.start();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
            const qint64 elapsed = clock.elapsed();
            if (elapsed >= slowest) {
                slowest = elapsed;
                slowestFile = path;
            }
            ++count;
        }
    }
    if (count == 0) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    std::printf("%d inputs; the slowest took %lld ms: %s\n", count, slowest, qPrintable(slowestFile));
#ifndef ORBITER_SANITIZED
    if (slowest > kMostMilliseconds) {
        std::fprintf(stderr, "an input took more than %lld ms\n", kMostMilliseconds);
        return 1;
    }
#endif
    return 0;
}
