#pragma once

#include <QString>

// Upper-cases the ASCII letters a to z only; every other character stays as it is. The stored flags,
// types and conversions of the project files are compared this way, so that no other alphabet's case
// rules can turn a foreign text into a keyword.
QString asciiUpper(const QString &text);

// Removes the characters with code 32 or below from both ends.
QString trimControl(const QString &text);
