/*
 * Upper-cases only the ASCII letters a to z and leaves every other character as it is.
 */
#include "common/AsciiText.h"

QString asciiUpper(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(ushort(c.unicode() - 32));
    }
    return result;
}
