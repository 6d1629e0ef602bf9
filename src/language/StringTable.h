#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The string table: every caption, hint, column header and message of the program, by a fixed index.
// It starts from the built-in English texts; a language file can replace any entry.
class StringTable
{
public:
    static constexpr int kEntryCount = 4200;

    // Clears the table and fills it with the built-in English texts.
    void fillBuiltInTexts();
    // Applies every entry line of the file to the table. A file that cannot be read or that
    // kLanguageFileLimit refuses leaves the table as it was and gives a failure naming the file.
    FileResult loadLanguageFile(const QString &path);
    // Applies every entry line of already decoded text.
    void applyLanguageText(const QString &text);

    QString entry(int index) const;
    qsizetype size() const { return m_texts.size(); }

private:
    QStringList m_texts;
};

StringTable &stringTable();

// Shorthand for the windows: the current text of an entry.
inline QString lng(int index)
{
    return stringTable().entry(index);
}

// Fills the "%d" places of a string table text in order with the numbers ("%%" gives "%"). A language
// file may hold any text, so this never reads more numbers than it is given.
QString formatEntryNumbers(const QString &text, const QList<int> &numbers);

// Decodes the bytes of a language file: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without
// one the text is UTF-8 when it is valid UTF-8 and Windows-1252 otherwise.
QString decodeLanguageFile(const QByteArray &bytes);

// Whether a language name can name a file in the LANGUAGE folder: a plain file name, no path.
bool isPlainLanguageName(const QString &language);
