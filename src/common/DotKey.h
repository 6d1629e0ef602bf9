#pragma once

class QKeyEvent;
class QWidget;

// The dot rule of the edits that hold one byte of an address each: the "." key is never typed into them;
// it moves the focus on to the next byte's edit when there is one that can take it. True when the key was
// the dot, which the caller then swallows.
bool moveOnDotKey(const QKeyEvent *event, QWidget *next);
