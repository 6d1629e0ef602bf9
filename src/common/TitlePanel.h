#pragma once

#include <QFrame>

class QLabel;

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
