#pragma once

#include <QApplication>

// The application object. An error that escapes an event handler is shown to the user in an error box
// and the program returns to its message loop, instead of ending with the user's work.
class OrbiterApplication : public QApplication
{
public:
    OrbiterApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
