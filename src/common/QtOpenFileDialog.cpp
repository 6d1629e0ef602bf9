/*
 * Builds and runs the program's modal open dialog: configure sets a QFileDialog up for one
 * existing file in the given folder, and askOpenFileName runs it and returns the chosen path.
 */
#include "common/QtOpenFileDialog.h"

#include "common/SaveFileDialog.h"

#include <QFileDialog>

QtOpenFileDialog::QtOpenFileDialog(QWidget *parent) : m_parent(parent) {}

void QtOpenFileDialog::configure(QFileDialog &dialog, const QString &folder, const QString &filter)
{
    dialog.setObjectName(QStringLiteral("OpenFile"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(folder);
    dialog.setNameFilters(qtNameFilters(filter));
}

QString QtOpenFileDialog::askOpenFileName(const QString &folder, const QString &filter)
{
    QFileDialog dialog(m_parent);
    configure(dialog, folder, filter);
    // A cancel, or an accept with nothing selected, gives an empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
