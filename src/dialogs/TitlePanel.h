#pragma once

#include <QFrame>

class QLabel;

// The panel across the top of the dialogs: the software code in large grey letters and a bold description.
class TitlePanel : public QFrame
{
public:
    explicit TitlePanel(QWidget *parent);
    QLabel *L_SW_Code;
    QLabel *L_SW_Desc;
};

// The panel across the bottom of the dialogs that holds their buttons.
QFrame *makeButtonPanel(QWidget *parent);
