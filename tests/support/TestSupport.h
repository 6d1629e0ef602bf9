#pragma once

#include "common/Prompt.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

// Keeps every message the code under test shows and answers its questions from a script.
class RecordingPrompt : public PromptService
{
public:
    struct Message
    {
        PromptKind kind;
        QString text;
    };

    RecordingPrompt();
    ~RecordingPrompt() override;

    bool show(PromptKind kind, const QString &text) override;

    // The answers to the next questions, in order; a question without a scripted answer gets No.
    void answer(std::initializer_list<bool> answers);

    QList<Message> messages;
    QList<bool> scriptedAnswers;
    int unansweredQuestions = 0;

    QStringList texts() const;
    QString lastText() const;

private:
    PromptService *m_previous;
};

// A fresh, empty program folder for one test: the workspace is reset to its start values and points at
// it, and the string table holds the built-in English texts.
class TempProgramFolder
{
public:
    TempProgramFolder();
    QString path() const { return m_dir.path(); }
    // Writes a file below the folder (creating its parents) and gives its full path.
    QString writeFile(const QString &relativePath, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relativePath) const;

private:
    QTemporaryDir m_dir;
};
