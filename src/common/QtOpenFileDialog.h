#pragma once

#include "common/OpenFileDialog.h"

class QFileDialog;
class QWidget;

// The open dialog of the program, a modal QFileDialog that takes one existing file.
class QtOpenFileDialog : public OpenFileDialog
{
public:
    explicit QtOpenFileDialog(QWidget *parent = nullptr);

    QString askOpenFileName(const QString &folder, const QString &filter) override;

    // Sets the dialog up as askOpenFileName shows it; kept apart so a test can check it without a modal loop.
    static void configure(QFileDialog &dialog, const QString &folder, const QString &filter);

private:
    QWidget *m_parent;
};
