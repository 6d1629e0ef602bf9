#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// One collapsible panel of a panel group: a header with the caption and a chevron at the right, and
// below it a content area whose controls are placed at fixed positions. Clicking the header or the
// chevron collapses or expands the panel.
class CategoryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CategoryPanel(const QString &objectName, QWidget *parent = nullptr);

    // The parent of the panel's controls.
    QWidget *content() const { return m_content; }

    QString caption() const;
    void setCaption(const QString &caption);

    int headerHeight() const;
    // The height of the content area below the header; the panel is that much taller than its header
    // while expanded.
    void setContentHeight(int height);
    int expandedHeight() const;

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateHeight();

    QWidget *m_header;
    QLabel *m_caption;
    QToolButton *m_chevron;
    QWidget *m_content;
    int m_contentHeight = 0;
    bool m_expanded = true;
};
