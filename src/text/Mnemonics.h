#pragma once

#include <QStringList>

// Gives the buttons of one window their keyboard mnemonics from their captions, in order: each caption gets
// an "&" before a letter or digit that no earlier caption of the list has taken, the first letter of a word
// when one is free, else any other. A caption without a free letter gets none. An "&" that belongs to the
// caption is doubled, so the caption still shows it.
QStringList withMnemonics(const QStringList &captions);
