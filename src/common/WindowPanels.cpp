/*
 * Builds the common frame of a titled window: a white title panel with the software code and a
 * bold description, a bottom panel for buttons, and a layout that stacks title, middle and buttons
 * edge to edge. TitledLayout creates both panels when it is constructed, and setMiddle then slots
 * the window's own content between them at index 1. Panel buttons are never default buttons. A
 * filter makes Enter press only the focused button. placeCentred shrinks a window to its screen's
 * available area and centres its outer frame there.
 */
#include "common/WindowPanels.h"

#include "common/Workspace.h"
#include "text/Mnemonics.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Parented to its button, so it is deleted with it; it watches only that button.
class EnterPressesButton : public QObject
{
public:
    explicit EnterPressesButton(QPushButton *button) : QObject(button), m_button(button) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // A held key presses the button once, not once per repeat.
        if (!key->isAutoRepeat())
            m_button->click();
        // Repeats are consumed too, so a held key neither presses again nor reaches the button's
        // own key handling.
        return true;
    }

private:
    QPushButton *m_button;
};

} // namespace

TitlePanel::TitlePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("P_Title"));
    // The labels below are placed absolutely, at y 4 and y 44, within this fixed height.
    setFixedHeight(69);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    L_SW_Code = new QLabel(kSoftwareCode, this);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont codeFont = L_SW_Code->font();
    codeFont.setPixelSize(32);
    L_SW_Code->setFont(codeFont);
    L_SW_Code->setStyleSheet(QStringLiteral("color: grey"));
    L_SW_Code->move(12, 4);
    L_SW_Code->adjustSize();

    L_SW_Desc = new QLabel(this);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont descFont = L_SW_Desc->font();
    descFont.setBold(true);
    L_SW_Desc->setFont(descFont);
    // Wide enough for any translation; the panel's own edge clips it.
    L_SW_Desc->setGeometry(14, 44, 1000, 18);
}

QFrame *makeButtonPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("P_Button"));
    panel->setFixedHeight(40);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// The y of 6 centres the 28-pixel button in the 40-pixel panel: (40 - 28) / 2 = 6.
QPushButton *makePanelButton(QWidget *panel, const char *name, int left)
{
    auto *button = new QPushButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 6, 110, 28);
    button->setAutoDefault(false);
    button->setDefault(false);
    pressOnEnter(button);
    return button;
}

void pressOnEnter(QPushButton *button)
{
    button->installEventFilter(new EnterPressesButton(button));
}

void setCaptionsWithMnemonics(const QList<QPushButton *> &buttons, const QStringList &captions)
{
    const QStringList marked = withMnemonics(captions);
    // Pairs by index up to the shorter list; extra buttons keep their text.
    for (int k = 0; k < buttons.size() && k < marked.size(); ++k)
        buttons.at(k)->setText(marked.at(k));
}

void placeCentred(QWidget *window)
{
    const QRect available = window->screen()->availableGeometry();
    // The frame's thickness is the outer size minus the client size, e.g. 816x639 minus 800x600
    // gives 16x39.
    const QSize frame = window->frameGeometry().size() - window->size();
    // A window that can shrink does so to fit the screen, so that its buttons stay within reach.
    window->resize(window->size().boundedTo(available.size() - frame));
    // Centres the outer frame in the available area, e.g. 816x639 in 1920x1040 at the origin goes
    // to (552, 200).
    window->move(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->frameGeometry().size(), available).topLeft());
}

TitledLayout::TitledLayout(QWidget *window)
    : QVBoxLayout(window), P_Title(new TitlePanel(window)), P_Button(makeButtonPanel(window))
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    addWidget(P_Title);
    addWidget(P_Button);
}

void TitledLayout::setMiddle(QWidget *middle)
{
    // Index 1 is after P_Title and before P_Button, and stretch 1 gives the middle all spare
    // height; each call inserts another widget there.
    insertWidget(1, middle, 1);
}
