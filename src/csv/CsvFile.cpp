/*
 * Converts CSV file bytes into a CsvDocument and converts records back into bytes. parseCsv strips
 * a leading byte-order mark and checks every physical line for UTF-8 with nonUtf8Lines. When any
 * line fails, it returns only those refusals. Otherwise it decodes the text, takes the separator
 * from the first line and runs CsvParser, which appends records and refusals to the document it is
 * given. csvBytes goes the other way, with needsQuotes deciding which fields get quotes.
 */
#include "csv/CsvFile.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace {

// The byte-order mark is compared as bytes before any decoding takes place.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QChar kQuote = QLatin1Char('"');
const QChar kComma = QLatin1Char(',');
const QChar kSemicolon = QLatin1Char(';');
const QChar kCr = QLatin1Char('\r');
const QChar kLf = QLatin1Char('\n');

bool isLineBreak(QChar c)
{
    return c == kCr || c == kLf;
}

// The physical lines that are not UTF-8. A line break is a byte of its own in UTF-8, so no character
// straddles two lines and each line can be decoded alone.
QList<CsvRefusal> nonUtf8Lines(QByteArrayView bytes)
{
    QList<CsvRefusal> refusals;
    int line = 1;
    qsizetype start = 0;
    const auto checkLine = [&](qsizetype end) {
        // Each line gets a new decoder, so an error found on one line does not carry over to the
        // next.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString decoded = decoder.decode(bytes.sliced(start, end - start));
        if (decoder.hasError())
            refusals.append({line, QStringLiteral("the text is not UTF-8")});
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        checkLine(i);
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
        ++line;
    }
    // Checks the bytes after the last break as well; when the file ends with a break, that slice
    // is empty and raises no error.
    checkLine(bytes.size());
    return refusals;
}

// The first comma or semicolon of the first line outside quotes.
QChar detectSeparator(const QString &text)
{
    // Each quote flips the state, so a doubled quote flips it twice and leaves it unchanged; in
    // "a,b";c the comma is quoted and the semicolon is returned.
    bool quoted = false;
    for (const QChar c : text) {
        if (c == kQuote)
            quoted = !quoted;
        else if (!quoted && (c == kComma || c == kSemicolon))
            return c;
        else if (!quoted && isLineBreak(c))
            break;
    }
    // A first line with neither separator, such as a one-column file, falls back to the comma.
    return kComma;
}

class CsvParser
{
public:
    // Only a reference to the text is kept, so the text must outlive the parser; the parser reads
    // its separator from the document, so that field must be set before construction.
    CsvParser(const QString &text, CsvDocument *document)
        : m_text(text), m_document(document), m_separator(document->separator)
    {
    }

    void parse()
    {
        // One record per pass. A quoted field that never closes ends the parse, and the records
        // already read are kept.
        while (!atEnd()) {
            CsvRecord record;
            record.line = m_line;
            if (!readRecord(&record))
                return;
            m_document->records.append(record);
        }
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar current() const { return m_text.at(m_pos); }

    // Reads the fields up to the end of the record; false when a quoted field runs to the end of the file.
    bool readRecord(CsvRecord *record)
    {
        for (;;) {
            QString field;
            // A quote is special only as the first character of a field.
            if (!atEnd() && current() == kQuote) {
                if (!readQuotedField(&field)) {
                    m_document->refusals.append({record->line, QStringLiteral("a quoted field is never closed")});
                    return false;
                }
                skipTextAfterQuote();
            } else {
                // An unquoted field runs to the separator or a line break, and any quotes in it
                // are kept as they are.
                while (!atEnd() && current() != m_separator && !isLineBreak(current()))
                    field += m_text.at(m_pos++);
            }
            record->fields.append(field);
            // After a separator another field always follows, so "a," gives the fields "a" and "".
            if (!atEnd() && current() == m_separator) {
                ++m_pos;
                continue;
            }
            // At the end of the text there is no break left to skip.
            if (!atEnd())
                skipLineBreak();
            return true;
        }
    }

    bool readQuotedField(QString *field)
    {
        ++m_pos;
        while (!atEnd()) {
            const QChar c = m_text.at(m_pos++);
            if (c == kQuote) {
                // A quote followed by another quote is an escaped quote; a lone quote closes the
                // field, so "a""b" gives a"b.
                if (atEnd() || current() != kQuote)
                    return true;
                ++m_pos;
            } else if (isLineBreak(c)) {
                // Steps back onto the break so that skipLineBreak consumes CR LF as one break and
                // counts the line. The break's own characters are still copied into the field, so
                // later record lines keep their physical numbers.
                --m_pos;
                const qsizetype breakStart = m_pos;
                skipLineBreak();
                *field += m_text.mid(breakStart, m_pos - breakStart);
                continue;
            }
            *field += c;
        }
        return false;
    }

    // A closing quote must end the field; what follows it is no part of any field and refuses the line.
    void skipTextAfterQuote()
    {
        // Only a separator, a line break or the end of the text may follow a closing quote.
        if (atEnd() || current() == m_separator || isLineBreak(current()))
            return;
        // Uses m_line rather than the record's line, so the refusal names the line where the stray
        // text sits, which can be later than the record's start.
        m_document->refusals.append({m_line, QStringLiteral("text follows the closing quote of a field")});
        // The stray text is dropped, the field keeps its quoted part, and parsing goes on.
        while (!atEnd() && current() != m_separator && !isLineBreak(current()))
            ++m_pos;
    }

    void skipLineBreak()
    {
        if (current() == kCr && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == kLf)
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    const QString &m_text;
    CsvDocument *m_document;
    const QChar m_separator;
    qsizetype m_pos = 0;
    int m_line = 1;
};

bool needsQuotes(const QString &field)
{
    if (field.isEmpty())
        return false;
    for (const QChar c : field) {
        if (c == kComma || c == kSemicolon || c == kQuote || isLineBreak(c))
            return true;
    }
    // Leading or trailing blanks are quoted so that readers keep them: " a" is written as " a" in
    // quotes.
    return field.front().isSpace() || field.back().isSpace();
}

} // namespace

CsvDocument parseCsv(const QByteArray &bytes)
{
    CsvDocument document;
    QByteArrayView content(bytes);
    // Strips the mark so that it does not become part of the first field.
    if (content.startsWith(kUtf8Bom))
        content = content.sliced(kUtf8Bom.size());
    document.refusals = nonUtf8Lines(content);
    // A single bad line stops everything here, so the document has no records at all.
    if (!document.refusals.isEmpty())
        return document;
    // Decoding now meets only bytes that passed the UTF-8 check.
    const QString text = QString::fromUtf8(content);
    document.separator = detectSeparator(text);
    CsvParser(text, &document).parse();
    return document;
}

QByteArray csvBytes(const QList<QStringList> &records)
{
    QString text;
    for (const QStringList &record : records) {
        QStringList fields;
        fields.reserve(record.size());
        for (const QString &field : record) {
            if (!needsQuotes(field)) {
                fields << field;
                continue;
            }
            QString quoted = field;
            // Doubles each quote: say "hi" is written as "say ""hi""" in quotes.
            quoted.replace(kQuote, QStringLiteral("\"\""));
            fields << kQuote + quoted + kQuote;
        }
        text += fields.join(kComma);
        // Every record, the last one included, ends with CR LF.
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}
