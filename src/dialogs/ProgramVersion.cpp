/*
 * Reads version numbers out of texts and builds the maker's page addresses; newerVersionInReply
 * compares the server's reply with this program's own version through Conv_Version.
 */
#include "dialogs/ProgramVersion.h"

#include "common/Maker.h"
#include "text/AsciiText.h"
#include "text/IntegerText.h"

int Conv_Version(const QString &Ver_str)
{
    const qsizetype blank = Ver_str.indexOf(QLatin1Char(' '));
    const QString version = trimControl(blank < 0 ? Ver_str : Ver_str.mid(blank + 1));
    if (version.size() < 5)
        return -1;
    // One digit, a point and three digits: the point drops out and only these five characters count.
    const QString digits = QString(version.at(0)) + version.mid(2, 3);
    return integerTextOr(digits, -1);
}

bool newerVersionInReply(const QString &reply)
{
    const QString trimmed = trimControl(reply);
    const QString upper = trimmed.toUpper();
    // The upper-cased copy serves only this test, so "ver. 0.000" also counts as no version; the
    // comparison below uses the unchanged text.
    if (upper.isEmpty() || upper == QLatin1String("VER. 0.000"))
        return false;
    const int local = Conv_Version(kSoftwareVersion);
    const int remote = Conv_Version(trimmed);
    // Either side unreadable means not newer; "VER. 1.204" against a local "1.000" gives 1204 >
    // 1000, so true.
    return local != -1 && remote != -1 && remote > local;
}

QString homePageUrl()
{
    return QStringLiteral("http://") + Maker::kWebAddress + QStringLiteral("/HOME/default.asp?frompg=SWQ3210");
}

QString downloadPageUrl()
{
    return QStringLiteral("http://") + Maker::kWebAddress + QStringLiteral("/Home/download/download.asp#HDQ3210");
}
