/*
 * ASCII-only text helpers: a case change limited to a–z and a trim of codes 0 to 32, with no
 * locale or Unicode rules involved.
 */
#include "text/AsciiText.h"

QString asciiUpper(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        // Example: 'a' (97) minus 32 gives 'A' (65).
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(ushort(c.unicode() - 32));
    }
    return result;
}

QString trimControl(const QString &text)
{
    int begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}
