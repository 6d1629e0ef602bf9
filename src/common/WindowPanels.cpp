#include "common/WindowPanels.h"

#include "common/Workspace.h"

#include <QLabel>
#include <QPushButton>

TitlePanel::TitlePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("P_Title"));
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

QPushButton *makePanelButton(QWidget *panel, const char *name, int left)
{
    auto *button = new QPushButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 6, 110, 28);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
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
    insertWidget(1, middle, 1);
}
