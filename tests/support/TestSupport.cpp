#include "support/TestSupport.h"

#include "common/Workspace.h"
#include "language/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

RecordingPrompt::RecordingPrompt() : m_previous(setPromptService(this)) {}

RecordingPrompt::~RecordingPrompt()
{
    setPromptService(m_previous);
}

bool RecordingPrompt::show(PromptKind kind, const QString &text)
{
    messages.append({kind, text});
    if (kind != PromptKind::Question)
        return true;
    if (scriptedAnswers.isEmpty()) {
        ++unansweredQuestions;
        return false;
    }
    return scriptedAnswers.takeFirst();
}

void RecordingPrompt::answer(std::initializer_list<bool> answers)
{
    for (bool a : answers)
        scriptedAnswers.append(a);
}

QStringList RecordingPrompt::texts() const
{
    QStringList result;
    for (const Message &m : messages)
        result << m.text;
    return result;
}

QString RecordingPrompt::lastText() const
{
    return messages.isEmpty() ? QString() : messages.last().text;
}

TempProgramFolder::TempProgramFolder()
{
    workspace() = Workspace();
    workspace().setProgramFolder(m_dir.path());
    stringTable().fillBuiltInTexts();
}

QString TempProgramFolder::writeFile(const QString &relativePath, const QByteArray &bytes) const
{
    const QString full = m_dir.path() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return full;
}

QByteArray TempProgramFolder::readFile(const QString &relativePath) const
{
    QFile file(m_dir.path() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
