/*
 * Routes every event through the base notify and catches any exception a handler throws. The
 * exception's message is shown as an error prompt so that it does not leave the event loop.
 */
#include "common/OrbiterApplication.h"

#include "common/Prompt.h"

#include <exception>

OrbiterApplication::OrbiterApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool OrbiterApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showError(QStringLiteral("Unexpected error"));
    }
    // After a caught exception the event counts as not handled.
    return false;
}
