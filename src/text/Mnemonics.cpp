#include "text/Mnemonics.h"

namespace {

bool startsWord(const QString &caption, int at)
{
    return at == 0 || !caption.at(at - 1).isLetterOrNumber();
}

// Where the caption's mnemonic goes, or -1 when every letter it holds is taken.
int mnemonicPosition(const QString &caption, const QString &taken)
{
    const auto isFree = [&caption, &taken](int at) {
        const QChar c = caption.at(at);
        return c.isLetterOrNumber() && !taken.contains(c.toCaseFolded());
    };
    for (int at = 0; at < caption.size(); ++at) {
        if (startsWord(caption, at) && isFree(at))
            return at;
    }
    for (int at = 0; at < caption.size(); ++at) {
        if (isFree(at))
            return at;
    }
    return -1;
}

} // namespace

QStringList withMnemonics(const QStringList &captions)
{
    QString taken; // case-folded
    QStringList marked;
    for (const QString &caption : captions) {
        QString text = caption;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        const int at = mnemonicPosition(caption, taken);
        if (at >= 0) {
            taken += caption.at(at).toCaseFolded();
            // Every "&" before the letter was doubled, which moves the letter on by as many characters.
            text.insert(at + int(caption.left(at).count(QLatin1Char('&'))), QLatin1Char('&'));
        }
        marked << text;
    }
    return marked;
}
