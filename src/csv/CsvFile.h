#pragma once

// Comma-separated values as RFC 4180 has them, the form in which spreadsheets exchange tables.
//
// Reading takes UTF-8 with or without a byte-order mark. A record ends at a line break outside quotes: CR LF,
// LF, or CR alone. The separator is the comma or the semicolon (spreadsheets in many locales write
// semicolons), whichever the first line holds first outside quotes; a comma when it holds neither. A field
// that starts with a quote runs to the next lone quote and may hold separators, line breaks and doubled
// quotes, each doubled quote standing for one; a quote inside an unquoted field is an ordinary character.
// Writing uses the comma and CR LF, no byte-order mark, and quotes only the fields that need it.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// One record of the file and the physical line where it starts (1 is the first line of the file).
struct CsvRecord
{
    int line = 0;
    QStringList fields;
};

// A line that cannot be taken, with the reason in a few words.
struct CsvRefusal
{
    int line = 0;
    QString reason;

    bool operator==(const CsvRefusal &other) const { return line == other.line && reason == other.reason; }
};

struct CsvDocument
{
    QChar separator = QLatin1Char(',');
    // Every record in file order, the first line's included. An empty line is a record of one empty field;
    // the line break at the end of the file starts no record.
    QList<CsvRecord> records;
    // Lines that are not UTF-8 (then no record is read at all), a quoted field that is never closed (the
    // records before it are read), and text after a closing quote.
    QList<CsvRefusal> refusals;
};

CsvDocument parseCsv(const QByteArray &bytes);

// The records as a file: UTF-8, comma-separated, every line ending with CR LF. A field is quoted when it
// holds a comma, a semicolon, a quote or a line break, or starts or ends with a blank, so that a spreadsheet
// of any locale keeps it whole.
QByteArray csvBytes(const QList<QStringList> &records);
