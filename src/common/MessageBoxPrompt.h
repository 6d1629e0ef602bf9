#pragma once

#include "common/Prompt.h"

// The program's prompt service: a modal message box with the icon of its kind, OK or Yes and No.
class MessageBoxPrompt : public PromptService
{
public:
    bool show(PromptKind kind, const QString &text) override;
};
