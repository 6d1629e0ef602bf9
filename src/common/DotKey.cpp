/*
 * Turns a typed dot into a focus move to the next byte's edit when that edit is visible and
 * enabled.
 */
#include "common/DotKey.h"

#include <QKeyEvent>
#include <QWidget>

bool moveOnDotKey(const QKeyEvent *event, QWidget *next)
{
    if (event->text() != QLatin1String("."))
        return false;
    if (next && next->isVisible() && next->isEnabled())
        next->setFocus(Qt::TabFocusReason);
    return true;
}
