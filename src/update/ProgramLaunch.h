#pragma once

// Launching the update tool and waiting for it: the configurator keeps painting while a small modal window
// shows that the tool runs and for how long.

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;

// How a launched program came out.
struct ProgramRun
{
    enum class Outcome {
        Ended,        // it ended by itself; exitCode holds its code
        NotStarted,   // it could not be started; error says why
        Crashed,      // it stopped abnormally; error says how
        StillRunning, // the wait limit passed first; it goes on by itself
    };
    Outcome outcome = Outcome::Ended;
    int exitCode = 0;
    QString error;
    // StillRunning: how long the wait lasted.
    int waitedMs = 0;
};

// The longest wait for the update tool.
constexpr int kProgramWaitLimit = 150000;

// Starts the program file with the parameter text as its command line (none when empty), shown normally
// or hidden (on Windows; elsewhere a program shows what it shows), and waits for its end, at most
// waitLimitMs. Meanwhile the event loop runs and an application-modal ProgramWaitWindow over owner shows
// the elapsed time. A program still running at the limit is left running, never killed.
ProgramRun runProgramAndWait(const QString &program, const QString &parameters, bool hidden, int waitLimitMs,
                             QWidget *owner);

// The signature of the main window's Start_Program, which the update window calls.
using StartProgram = std::function<ProgramRun(const QString &NomeSW, const QString &Parameter, bool tipo)>;

// The small window shown while a launched program runs. It cannot be closed by the user: the wait ends
// when the program ends or the limit passes.
class ProgramWaitWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ProgramWaitWindow(QWidget *owner);
    void showElapsed(qint64 milliseconds);
    QLabel *L_Elapsed = nullptr;

public slots:
    void reject() override;
};
