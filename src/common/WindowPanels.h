#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// The panel across the top of every window but the main one: the software code in large grey letters and a bold
// description.
class TitlePanel : public QFrame
{
public:
    explicit TitlePanel(QWidget *parent);
    QLabel *L_SW_Code;
    QLabel *L_SW_Desc;
};

// The panel across the bottom of a window that holds its buttons.
QFrame *makeButtonPanel(QWidget *parent);

// A 110 x 28 button on the button panel at the given left edge. It is never the default button: Enter in
// an edit or a grid must not press OK behind the user's back.
QPushButton *makePanelButton(QWidget *panel, const char *name, int left);
