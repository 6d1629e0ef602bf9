#pragma once

#include <QString>

// The question for the name of an existing file to read. The program uses the Qt file dialog
// (QtOpenFileDialog, in the windows library); tests give a name or a cancel without any window.
class OpenFileDialog
{
public:
    virtual ~OpenFileDialog() = default;

    // Asks for the file, starting in folder; filter as SaveFileDialog takes it ("description|patterns"
    // pairs joined by "|"). Gives the chosen path, or an empty text when the user cancels.
    virtual QString askOpenFileName(const QString &folder, const QString &filter) = 0;
};
