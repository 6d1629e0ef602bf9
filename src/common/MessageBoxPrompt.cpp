/*
 * Shows each prompt as a modal message box parented to the active window, and without a parent
 * when no window is active. Error, warning and information boxes return true once closed. A
 * question returns true only for Yes, with No as the default button.
 */
#include "common/MessageBoxPrompt.h"

#include <QApplication>
#include <QMessageBox>

bool MessageBoxPrompt::show(PromptKind kind, const QString &text)
{
    QWidget *parent = QApplication::activeWindow();
    switch (kind) {
    case PromptKind::Error:
        QMessageBox::critical(parent, QStringLiteral("Error"), text);
        return true;
    case PromptKind::Warning:
        QMessageBox::warning(parent, QStringLiteral("Warning"), text);
        return true;
    case PromptKind::Information:
        QMessageBox::information(parent, QStringLiteral("Information"), text);
        return true;
    case PromptKind::Question:
        return QMessageBox::question(parent, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }
    // This is reached only for a value outside the four enum kinds.
    return false;
}
