#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Editors of the table windows' grids. Only the check box, drop-down and limited text columns get a delegate;
// other text columns keep the view's normal line edit.

// A check box drawn in the middle of its cell; a click anywhere in the cell or the space key toggles it,
// unless the cell is read-only.
class GridCheckBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

// A text cell's line edit with a typing limit. A longer text already in the cell is shown whole and kept
// unless the user shortens it: the limit stops typing, it never cuts.
class GridTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridTextDelegate(int typingLimit, QObject *parent = nullptr);

    int typingLimit() const { return m_typingLimit; }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

private:
    int m_typingLimit;
};

// A drop-down list cell. A plain list accepts only its items: the user cannot type another text. An editable
// list also takes any typed text up to its typing limit (0 for none). A choice is written to the model at once
// and reported by itemChosen, also when the same item is chosen again.
class GridComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridComboBoxDelegate(const QStringList &items, QObject *parent = nullptr);
    GridComboBoxDelegate(const QStringList &items, bool editable, int typingLimit, QObject *parent = nullptr);

    QStringList items() const { return m_items; }
    // New items for the editors opened from now on.
    void setItems(const QStringList &items) { m_items = items; }
    bool isEditable() const { return m_editable; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    // The user chose an item in the cell; the model already holds it.
    void itemChosen(const QModelIndex &index, const QString &text);

private:
    void commitChoice();

    QStringList m_items;
    bool m_editable = false;
    int m_typingLimit = 0;
};
