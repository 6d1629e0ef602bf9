#pragma once

#include "common/SaveFileDialog.h"

class QFileDialog;
class QWidget;

// The save dialog of the program, a modal QFileDialog. It never asks about overwriting: the caller asks
// that question itself, with its own text.
class QtSaveFileDialog : public SaveFileDialog
{
public:
    explicit QtSaveFileDialog(QWidget *parent = nullptr);

    QString askSaveFileName(const QString &folder, const QString &filter, const QString &defaultExtension) override;

    // Sets the dialog up as askSaveFileName shows it; kept apart so a test can check it without a modal loop.
    static void configure(QFileDialog &dialog, const QString &folder, const QString &filter,
                          const QString &defaultExtension);

private:
    QWidget *m_parent;
};
