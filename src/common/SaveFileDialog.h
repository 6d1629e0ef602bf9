#pragma once

#include <QString>
#include <QStringList>

// The question for the name of a file to write. The program uses the Qt file dialog (QtSaveFileDialog,
// in the windows library); tests give a name or a cancel without any window.
class SaveFileDialog
{
public:
    virtual ~SaveFileDialog() = default;

    // Asks for the file, starting in folder. filter lists "description|patterns" pairs joined by "|"
    // (patterns separated by ";"); defaultExtension ("*.mib") is added to a name typed without one.
    // Gives the chosen path, or an empty text when the user cancels.
    virtual QString askSaveFileName(const QString &folder, const QString &filter, const QString &defaultExtension) = 0;
};

// "Description (*.a)|*.a|Other|*.b;*.c" as Qt's name filters: {"Description (*.a)", "Other (*.b *.c)"}.
QStringList qtNameFilters(const QString &filter);
// "*.mib" as Qt's default suffix "mib"; empty when the text names no extension.
QString qtDefaultSuffix(const QString &defaultExtension);
