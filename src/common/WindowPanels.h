#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>
#include <QVBoxLayout>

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
// an edit or a grid must not press OK behind the user's back. Enter on the button itself presses it.
QPushButton *makePanelButton(QWidget *panel, const char *name, int left);

// Enter and Return press the button while it has the focus, as Space does, without making it a default
// button that Enter elsewhere in the window would press.
void pressOnEnter(QPushButton *button);

// Sets the buttons' captions with a mnemonic each, taken from the captions themselves (see withMnemonics).
void setCaptionsWithMnemonics(const QList<QPushButton *> &buttons, const QStringList &captions);

// Brings the window within the available area of its screen where its size allows, and centres it there.
void placeCentred(QWidget *window);

// The layout of a titled window, edge to edge: the title panel P_Title across the top, the window's own
// middle taking every pixel left, the button panel P_Button across the bottom.
class TitledLayout : public QVBoxLayout
{
public:
    explicit TitledLayout(QWidget *window);

    // Puts the window's middle between the two panels.
    void setMiddle(QWidget *middle);

    TitlePanel *P_Title;
    QFrame *P_Button;
};
