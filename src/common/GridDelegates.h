#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Editors of the table windows' grids. Only the check box and drop-down columns get a delegate; text
// columns keep the view's normal line edit.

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

// A drop-down list that accepts only its items: the user cannot type another text. A choice is written to
// the model at once and reported by itemChosen, also when the same item is chosen again.
class GridComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridComboBoxDelegate(const QStringList &items, QObject *parent = nullptr);

    QStringList items() const { return m_items; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    // The user chose an item in the cell; the model already holds it.
    void itemChosen(const QModelIndex &index, const QString &text);

private:
    void commitChoice();

    QStringList m_items;
};
