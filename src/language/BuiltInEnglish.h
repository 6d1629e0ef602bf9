#pragma once

// The English text of every string table entry that the program shows.
struct BuiltInText
{
    int index;
    const char *text; // UTF-8
};

const BuiltInText *builtInTextsBegin();
const BuiltInText *builtInTextsEnd();
