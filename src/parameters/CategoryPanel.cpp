/*
 * Builds a collapsible panel: a header band holding a bold caption and a chevron button, stacked
 * above a content widget whose height the owner sets. The panel's own height is fixed and
 * recomputed by updateHeight after each change of content height or expanded state: header plus
 * content while expanded, the header alone when collapsed. A click on the chevron, or a
 * left-button release caught by the event filter on the header or caption, flips the state through
 * setExpanded.
 */
#include "parameters/CategoryPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

CategoryPanel::CategoryPanel(const QString &objectName, QWidget *parent)
    : QWidget(parent), m_header(new QWidget(this)), m_caption(new QLabel(m_header)),
      m_chevron(new QToolButton(m_header)), m_content(new QWidget(this))
{
    // Child names derive from the panel's, so a panel named CP_NTP gets CP_NTP_Header,
    // CP_NTP_Content and CP_NTP_Caption.
    setObjectName(objectName);
    m_header->setObjectName(objectName + QStringLiteral("_Header"));
    m_content->setObjectName(objectName + QStringLiteral("_Content"));

    m_caption->setObjectName(objectName + QStringLiteral("_Caption"));

    // The header stands out from the content like a caption bar, in colours of its own whatever the
    // system's palette, dark text on a light band that reads well (contrast above 10:1).
    m_header->setAutoFillBackground(true);
    QPalette headerPalette = m_header->palette();
    headerPalette.setColor(QPalette::Window, QColor(222, 226, 232));
    headerPalette.setColor(QPalette::WindowText, QColor(33, 37, 41));
    headerPalette.setColor(QPalette::ButtonText, QColor(33, 37, 41));
    m_header->setPalette(headerPalette);
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    m_caption->setFont(captionFont);

    m_chevron->setAutoRaise(true);
    // Tab goes from input to input; the header and its chevron answer the mouse.
    m_chevron->setFocusPolicy(Qt::NoFocus);
    // Up matches the initial true of m_expanded; setExpanded switches it to down when the panel
    // collapses.
    m_chevron->setArrowType(Qt::UpArrow);
    connect(m_chevron, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });

    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(8, 2, 4, 2);
    headerLayout->addWidget(m_caption, 1);
    headerLayout->addWidget(m_chevron);
    // Must come after the layout is filled, since the hint depends on the caption and chevron;
    // headerHeight reads this fixed value back.
    m_header->setFixedHeight(m_header->sizeHint().height());
    m_header->installEventFilter(this);
    // The caption is filtered as well as the header, so a release on its text toggles like one on
    // the bare band.
    m_caption->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_content);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString CategoryPanel::caption() const
{
    return m_caption->text();
}

void CategoryPanel::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    m_chevron->setAccessibleName(caption);
}

int CategoryPanel::headerHeight() const
{
    return m_header->minimumHeight();
}

void CategoryPanel::setContentHeight(int height)
{
    m_contentHeight = height;
    // Kept apart from the widget so expandedHeight stays right while the content is hidden, e.g. a
    // 26-pixel header and content of 150 give 176.
    m_content->setFixedHeight(height);
    updateHeight();
}

int CategoryPanel::expandedHeight() const
{
    return headerHeight() + m_contentHeight;
}

void CategoryPanel::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_content->setVisible(expanded);
    m_chevron->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
    updateHeight();
}

bool CategoryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_header || watched == m_caption) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        setExpanded(!m_expanded);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CategoryPanel::updateHeight()
{
    setFixedHeight(m_expanded ? expandedHeight() : headerHeight());
}
