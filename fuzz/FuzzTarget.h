#pragma once

// What the fuzz targets share. Each target is built twice: with libFuzzer (clang, scripts/fuzz) to search
// for inputs that crash, stall or break a property, and as a plain program (RegressionMain.cpp) that the
// test command runs over the target's corpus, so every input once found stays checked.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// Stops the run when a property of the code under test does not hold, so that the fuzzer keeps the input
// that shows it.
#define FUZZ_CHECK(condition)                                                                                    \
    do {                                                                                                         \
        if (!(condition)) {                                                                                      \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);            \
            std::abort();                                                                                        \
        }                                                                                                        \
    } while (false)

inline QByteArray fuzzInput(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The folder of the run for the files a target reads and writes; removed when the run ends.
inline QString scratchFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// Writes the bytes to the file of that name in the scratch folder, replacing it; gives its path.
inline QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    return path;
}

inline void removeScratchFile(const QString &name)
{
    QFile::remove(scratchFolder() + QLatin1Char('/') + name);
}
