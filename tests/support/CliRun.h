#pragma once

// Runs the built orbiter-cli as a script runs it. The including test target defines ORBITER_CLI_PATH.

#include <QProcess>
#include <QString>
#include <QStringList>

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The exit code and both output streams; an exit code of -1 when it crashed or ran over a minute.
inline Run runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ORBITER_CLI_PATH), arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
