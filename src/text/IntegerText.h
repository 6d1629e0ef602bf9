#pragma once

#include <QString>
#include <QtGlobal>

// How every number is read from an edit or from an XML value: leading blanks, an optional sign, then
// decimal digits or a hexadecimal number introduced by "$", "x", "X", "0x" or "0X". Nothing may follow,
// trailing blanks included. Decimal values must fit a signed 32-bit integer; a hexadecimal number of up to
// eight digits is taken as a 32-bit two's-complement pattern.
bool parseIntegerText(const QString &text, qint32 *value);

// The value of the text, or fallback when the text is not a number.
qint32 integerTextOr(const QString &text, qint32 fallback);
