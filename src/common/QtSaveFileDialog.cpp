/*
 * Builds and runs the program's modal save dialog: configure turns the pipe-separated filter and
 * the default extension into Qt's name filters and suffix, and askSaveFileName runs the dialog and
 * returns the first selected path.
 */
#include "common/QtSaveFileDialog.h"

#include <QFileDialog>

QtSaveFileDialog::QtSaveFileDialog(QWidget *parent) : m_parent(parent) {}

void QtSaveFileDialog::configure(QFileDialog &dialog, const QString &folder, const QString &filter,
                                 const QString &defaultExtension)
{
    dialog.setObjectName(QStringLiteral("SaveMIB"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDirectory(folder);
    dialog.setNameFilters(qtNameFilters(filter));
    dialog.setDefaultSuffix(qtDefaultSuffix(defaultExtension));
}

QString QtSaveFileDialog::askSaveFileName(const QString &folder, const QString &filter, const QString &defaultExtension)
{
    QFileDialog dialog(m_parent);
    configure(dialog, folder, filter, defaultExtension);
    // Either a cancel or an accept with nothing selected gives an empty path, which callers take
    // as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
