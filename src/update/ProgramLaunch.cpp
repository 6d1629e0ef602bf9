#include "update/ProgramLaunch.h"

#include "language/StringTable.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr int kEntryWaitCaption = 1246;
constexpr int kEntryElapsed = 1247;
constexpr int kElapsedRefresh = 200;

QProcess *preparedProcess(const QString &program, const QString &parameters, bool hidden)
{
    auto *process = new QProcess;
    process->setProgram(program);
#ifdef Q_OS_WIN
    // The command line goes to the program as written, as the shell would pass it.
    process->setNativeArguments(parameters);
    process->setCreateProcessArgumentsModifier([hidden](QProcess::CreateProcessArguments *arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = hidden ? SW_HIDE : SW_SHOWNORMAL;
    });
#else
    Q_UNUSED(hidden)
    process->setArguments(QProcess::splitCommand(parameters));
#endif
    process->setWorkingDirectory(QFileInfo(program).absolutePath());
    // The program's output goes where the configurator's goes, so an unread pipe never holds it up.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    return process;
}

} // namespace

ProgramWaitWindow::ProgramWaitWindow(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FProgramWait"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(360, 72);
    setWindowTitle(lng(kEntryWaitCaption));
    L_Elapsed = new QLabel(this);
    L_Elapsed->setObjectName(QStringLiteral("L_Elapsed"));
    L_Elapsed->setGeometry(16, 16, 328, 40);
    L_Elapsed->setWordWrap(true);
    showElapsed(0);
}

void ProgramWaitWindow::showElapsed(qint64 milliseconds)
{
    L_Elapsed->setText(formatEntryNumbers(lng(kEntryElapsed), {int(milliseconds / 1000)}));
}

void ProgramWaitWindow::reject() {}

ProgramRun runProgramAndWait(const QString &program, const QString &parameters, bool hidden, int waitLimitMs,
                             QWidget *owner)
{
    QProcess *process = preparedProcess(program, parameters, hidden);
    // Declared before the loop, so they outlive the connections that set them.
    bool failedToStart = false;
    bool ended = false;
    QEventLoop loop;
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        failedToStart = true;
        loop.quit();
    });
    QObject::connect(process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });

    ProgramWaitWindow window(owner);
    QElapsedTimer elapsed;
    QTimer refresh;
    refresh.setInterval(kElapsedRefresh);
    QObject::connect(&refresh, &QTimer::timeout, &window, [&] { window.showElapsed(elapsed.elapsed()); });
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

    elapsed.start();
    process->start();
    // A failure can be reported from inside start, before the loop could see it.
    if (!failedToStart && !ended) {
        window.show();
        refresh.start();
        limit.start(waitLimitMs);
        loop.exec();
    }
    window.hide();

    if (failedToStart) {
        ProgramRun run{ProgramRun::Outcome::NotStarted, 0, process->errorString(), 0};
        delete process;
        return run;
    }
    if (ended) {
        ProgramRun run = process->exitStatus() == QProcess::CrashExit
                             ? ProgramRun{ProgramRun::Outcome::Crashed, 0, process->errorString(), 0}
                             : ProgramRun{ProgramRun::Outcome::Ended, process->exitCode(), {}, 0};
        delete process;
        return run;
    }
    // Deleting a running QProcess kills it; the tool may be writing the device, so it is left to end by
    // itself and its process object goes with it. If the configurator closes first, the tool goes on.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return {ProgramRun::Outcome::StillRunning, 0, {}, waitLimitMs};
}
