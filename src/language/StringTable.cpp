/*
 * Holds the program's shown texts as kEntryCount numbered entries in one shared table reached
 * through stringTable(). fillBuiltInTexts sets every entry to a single blank and then to its
 * built-in English where one exists. A language file is decoded by decodeLanguageFile and split
 * into lines. applyLanguageText then lets each parsable line of the form STR index = text replace
 * one entry. Lines that do not parse are skipped, so entries a file does not name keep their
 * previous text.
 */
#include "language/StringTable.h"

#include "common/FileLimits.h"
#include "language/BuiltInEnglish.h"
#include "text/AsciiText.h"
#include "text/IntegerText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

// A function-local static, created on first use and shared by every caller.
StringTable &stringTable()
{
    static StringTable table;
    return table;
}

void StringTable::fillBuiltInTexts()
{
    m_texts.clear();
    m_texts.reserve(kEntryCount);
    // Entries that have no built-in text keep a single blank.
    for (int i = 0; i < kEntryCount; ++i)
        m_texts.append(QStringLiteral(" "));
    for (const BuiltInText *t = builtInTextsBegin(); t != builtInTextsEnd(); ++t)
        m_texts[t->index] = QString::fromUtf8(t->text);
}

QString StringTable::entry(int index) const
{
    if (index < 0 || index >= m_texts.size())
        return QString();
    return m_texts.at(index);
}

// The file is read through readLimitedFile with kLanguageFileLimit, and only a successful read
// changes the table. The read's result is returned because decoding and applying the text report
// no failure.
FileResult StringTable::loadLanguageFile(const QString &path)
{
    QByteArray bytes;
    FileResult read = readLimitedFile(path, kLanguageFileLimit, &bytes);
    if (read.ok)
        applyLanguageText(decodeLanguageFile(bytes));
    return read;
}

namespace {

const QChar kPilcrow(0x00B6);
const QString kCommentMark = QStringLiteral("/#/");

// Ends a line at CR, LF or the pair CR LF. A final line without a terminator is kept, but a
// terminator at the very end adds no empty line: "a\r\nb\n" gives a and b, while "a\n\nb" gives a,
// an empty line and b.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    int start = 0;
    const qsizetype n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Drops only U+0020 blanks at both ends; tabs and other characters stay.
QString trimSpaces(const QString &text)
{
    int begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// The index and text of an entry line; false when the line is not one that changes an entry.
bool parseEntryLine(const QString &rawLine, int *index, QString *text)
{
    const QString line = trimControl(rawLine);
    if (!line.startsWith(QLatin1String("STR")))
        return false;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    // The character just before the "=" is the separator blank and is not part of the index.
    const qsizetype indexLength = equals - 3 - 1;
    // The index field drops its blanks only; any other character left in it makes the line no entry.
    const QString indexText = indexLength > 0 ? trimSpaces(line.mid(3, indexLength)) : QString();
    // For "STR 12 = Hi" the = is at 7, so the index field is the three characters " 12" and the
    // value is 12. The value must lie in 0 to kEntryCount − 1.
    qint32 value = 0;
    if (!parseIntegerText(indexText, &value) || value < 0 || value >= StringTable::kEntryCount)
        return false;

    QString result = trimControl(line.mid(equals + 1));
    if (result.isEmpty())
        return false;
    const qsizetype comment = result.indexOf(kCommentMark);
    if (comment >= 0) {
        result = trimControl(result.left(comment));
        // A line whose text is all comment changes nothing, like a line without text.
        if (result.isEmpty())
            return false;
    }
    // A leading pilcrow is removed and the text ends at the next one, so "¶ Hi ¶ note" gives " Hi
    // " with its blanks.
    if (result.startsWith(kPilcrow))
        result.remove(0, 1);
    const qsizetype pilcrow = result.indexOf(kPilcrow);
    if (pilcrow >= 0)
        result.truncate(pilcrow);

    *index = value;
    *text = result;
    return true;
}

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five unassigned codes keep their value.
const char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const uchar b = uchar(ch);
        text.append(b >= 0x80 && b <= 0x9F ? QChar(kWindows1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

} // namespace

// A table not yet at full size is filled with the built-in texts first. A later line for the same
// index overwrites an earlier one.
void StringTable::applyLanguageText(const QString &text)
{
    if (m_texts.size() != kEntryCount)
        fillBuiltInTexts();
    const QStringList lines = splitLines(text);
    for (const QString &line : lines) {
        int index = 0;
        QString entryText;
        if (parseEntryLine(line, &index, &entryText))
            m_texts[index] = entryText;
    }
}

// A byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE and is dropped. Without one, the bytes
// are taken as UTF-8 if they decode without error and as Windows-1252 otherwise, which maps every
// byte to a character.
QString decodeLanguageFile(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

// Accepts only a name that stays a single name when joined to a folder: not empty, not . or ..,
// and without slash, backslash or NUL.
bool isPlainLanguageName(const QString &language)
{
    if (language.isEmpty() || language == QLatin1String(".") || language == QLatin1String(".."))
        return false;
    return !language.contains(QLatin1Char('/')) && !language.contains(QLatin1Char('\\')) &&
           !language.contains(QChar(0));
}

// %% becomes % and each %d takes the next number in order, while a %d after the numbers run out
// stays as it is. "%d of %d%%" gives "3 of 7%" with 3 and 7, and "3 of %d%" with only 3.
QString formatEntryNumbers(const QString &text, const QList<int> &numbers)
{
    QString result;
    result.reserve(text.size() + 16);
    int next = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar following = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('%') && following == QLatin1Char('%')) {
            result += c;
            ++i;
        } else if (c == QLatin1Char('%') && following == QLatin1Char('d') && next < numbers.size()) {
            result += QString::number(numbers.at(next++));
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}
