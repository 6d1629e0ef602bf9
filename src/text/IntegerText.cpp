/*
 * Strict integer parsing over QString. parseIntegerText scans the text in one pass: blanks, sign,
 * hexadecimal prefix, then digits, accumulating a 64-bit magnitude and rejecting it as soon as it
 * passes 32 bits. Hexadecimal values wrap as bit patterns while decimal ones are range-checked.
 * integerTextOr wraps it with a fallback.
 */
#include "text/IntegerText.h"

namespace {

// Only the ASCII digits count: other scripts' digits make the text no number.
int decimalDigit(QChar c)
{
    const ushort u = c.unicode();
    return u >= '0' && u <= '9' ? u - '0' : -1;
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

bool parseIntegerText(const QString &text, qint32 *value)
{
    int i = 0;
    const qsizetype n = text.size();
    // Only the space character is skipped here; a leading tab makes the text no number.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    // A lone "0" stays decimal, because the "0x" branch needs a second character after the zero.
    if (i < n && (text.at(i) == QLatin1Char('$') || text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') &&
               (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // Empty text, or text holding only blanks, a sign or a prefix, is rejected here.
    if (i >= n)
        return false;

    // A hexadecimal number has up to eight digits, leading zeros included.
    if (hex && n - i > 8)
        return false;
    quint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = hex ? hexDigit(text.at(i)) : decimalDigit(text.at(i));
        if (digit < 0)
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + quint64(digit);
        // Beyond 32 bits nothing can fit any more; stop before the accumulator itself overflows.
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }

    qint64 result;
    if (hex) {
        // Example: "$FFFFFFFF" gives magnitude 4294967295, whose pattern is -1. "-$1" negates the
        // pattern to 0xFFFFFFFF, also -1, and "-$80000000" gives INT32_MIN.
        result = qint64(qint32(quint32(magnitude)));
        if (negative)
            result = qint64(qint32(0u - quint32(magnitude)));
    } else {
        // Example: "-2147483648" gives INT32_MIN and is accepted, while "2147483648" exceeds
        // INT32_MAX and fails.
        result = negative ? -qint64(magnitude) : qint64(magnitude);
        if (result < qint64(INT32_MIN) || result > qint64(INT32_MAX))
            return false;
    }
    // A null pointer is allowed, which makes the call a pure validity check.
    if (value)
        *value = qint32(result);
    return true;
}

qint32 integerTextOr(const QString &text, qint32 fallback)
{
    qint32 value = 0;
    return parseIntegerText(text, &value) ? value : fallback;
}
