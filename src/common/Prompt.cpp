/*
 * Routes every message through one replaceable service: a file-local one writes to the standard
 * error stream until setPromptService installs another, and the four helpers only pass their kind
 * to whichever service is current.
 */
#include "common/Prompt.h"

#include <cstdio>

namespace {

class StandardErrorPrompt : public PromptService
{
public:
    bool show(PromptKind kind, const QString &text) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return kind != PromptKind::Question;
    }
};

StandardErrorPrompt fallbackPrompt;
PromptService *currentPrompt = &fallbackPrompt;

} // namespace

PromptService &prompt()
{
    return *currentPrompt;
}

PromptService *setPromptService(PromptService *service)
{
    PromptService *previous = currentPrompt;
    // A null service puts the standard error fallback back, so prompt() never dereferences null.
    currentPrompt = service ? service : &fallbackPrompt;
    return previous;
}

void showError(const QString &text)
{
    prompt().show(PromptKind::Error, text);
}

void showWarning(const QString &text)
{
    prompt().show(PromptKind::Warning, text);
}

void showInformation(const QString &text)
{
    prompt().show(PromptKind::Information, text);
}

bool askYesNo(const QString &text)
{
    return prompt().show(PromptKind::Question, text);
}
