#pragma once

#include <QStringList>

// The captions of a row of buttons with an "&" before the character that Alt presses with: for each caption
// in order, the first letter of a word that no earlier caption took, else its first letter or digit not
// taken; a caption with none left gets no mnemonic. Characters are compared without case. An "&" already in
// a caption is doubled, so that it shows as it is.
QStringList withMnemonics(const QStringList &captions);
