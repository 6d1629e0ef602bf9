#pragma once

#include <QString>

// Every message box of the program goes through this one service, so that a test can read the exact text
// of each message and answer the questions.
enum class PromptKind { Error, Warning, Information, Question };

class PromptService
{
public:
    virtual ~PromptService() = default;
    // Shows the message; for a question, true means Yes. For the other kinds the result is true.
    virtual bool show(PromptKind kind, const QString &text) = 0;
};

// The service in use. The program installs the message box service at start; until then a service that
// writes to the standard error stream and answers No is in place.
PromptService &prompt();
// Installs another service and gives back the one it replaces (the caller keeps ownership of both).
PromptService *setPromptService(PromptService *service);

void showError(const QString &text);
void showWarning(const QString &text);
void showInformation(const QString &text);
bool askYesNo(const QString &text);
