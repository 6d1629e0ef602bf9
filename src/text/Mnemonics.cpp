#include "text/Mnemonics.h"

namespace {

// The position of the caption's mnemonic character, or -1: word beginnings first, then any letter or digit.
qsizetype mnemonicPosition(const QString &caption, const QString &taken)
{
    const auto isFree = [&](qsizetype i) {
        const QChar c = caption.at(i);
        return c.isLetterOrNumber() && !taken.contains(c.toLower());
    };
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool wordStart = i == 0 || !caption.at(i - 1).isLetterOrNumber();
        if (wordStart && isFree(i))
            return i;
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (isFree(i))
            return i;
    }
    return -1;
}

} // namespace

QStringList withMnemonics(const QStringList &captions)
{
    QStringList result;
    QString taken;
    for (const QString &caption : captions) {
        const qsizetype position = mnemonicPosition(caption, taken);
        QString marked;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == position)
                marked += QLatin1Char('&');
            if (caption.at(i) == QLatin1Char('&'))
                marked += QLatin1Char('&');
            marked += caption.at(i);
        }
        if (position >= 0)
            taken += caption.at(position).toLower();
        result << marked;
    }
    return result;
}
