#pragma once

#include <QString>

// The outcome of reading or writing a file, the same for every reader, writer and builder: success, or one
// line for the user that names the file and, for a file the parser refused, the line and column where it
// stopped and the parser's own text. Callers test `ok` and show `error` through the prompt service.
struct FileResult
{
    bool ok = true;
    QString error;

    static FileResult success() { return {}; }
    static FileResult failure(const QString &text) { return {false, text}; }
};
