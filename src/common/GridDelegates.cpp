#include "common/GridDelegates.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QTimer>

namespace {

const char *const kCellProperty = "gridCell";

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

bool isCheckable(const QModelIndex &index)
{
    return index.flags().testFlag(Qt::ItemIsUserCheckable);
}

void toggle(QAbstractItemModel *model, const QModelIndex &index)
{
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// A typing limit (0 for none) that never cuts the text the editor is about to show.
void setTypingLimit(QLineEdit *line, int typingLimit, const QString &shown)
{
    if (!line || typingLimit <= 0)
        return;
    line->setMaxLength(qMax(typingLimit, int(shown.size())));
}

} // namespace

void GridCheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    QStyle *style = styleOf(cell);
    const bool checked = cell.checkState == Qt::Checked;

    // The cell first (background, selection), without the indicator the style would put on the left.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    QStyleOptionViewItem box(cell);
    const QSize indicator(style->pixelMetric(QStyle::PM_IndicatorWidth, &box, cell.widget),
                          style->pixelMetric(QStyle::PM_IndicatorHeight, &box, cell.widget));
    box.rect = QRect(QPoint(0, 0), indicator);
    box.rect.moveCenter(option.rect.center());
    box.state &= ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off);
    box.state |= checked ? QStyle::State_On : QStyle::State_Off;
    // A read-only box looks disabled, so the user sees why a click does nothing.
    if (!isCheckable(index))
        box.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
}

bool GridCheckBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    if (!isCheckable(index))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        toggle(model, index);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Swallowed, so a double click toggles twice instead of opening an editor.
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        toggle(model, index);
        return true;
    }
    default:
        return false;
    }
}

GridTextDelegate::GridTextDelegate(int typingLimit, QObject *parent)
    : QStyledItemDelegate(parent), m_typingLimit(typingLimit)
{
}

void GridTextDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Raised to the cell's length first: a line edit cuts a longer text it is given.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        setTypingLimit(line, m_typingLimit, index.data(Qt::EditRole).toString());
    QStyledItemDelegate::setEditorData(editor, index);
}

GridComboBoxDelegate::GridComboBoxDelegate(const QStringList &items, QObject *parent)
    : GridComboBoxDelegate(items, false, 0, parent)
{
}

GridComboBoxDelegate::GridComboBoxDelegate(const QStringList &items, bool editable, int typingLimit, QObject *parent)
    : QStyledItemDelegate(parent), m_items(items), m_editable(editable), m_typingLimit(typingLimit)
{
}

QWidget *GridComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &index) const
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("GridComboBoxEditor"));
    combo->setEditable(m_editable);
    combo->addItems(m_items);
    combo->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    combo->setProperty(kCellProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    connect(combo, &QComboBox::activated, this, &GridComboBoxDelegate::commitChoice);
    if (m_editable) {
        // Typed texts stay in the cell, not in the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    // A plain list opens at once, as its cell is only there to be chosen from.
    QTimer::singleShot(0, combo, &QComboBox::showPopup);
    return combo;
}

void GridComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    if (m_editable) {
        setTypingLimit(combo->lineEdit(), m_typingLimit, text);
        combo->setCurrentIndex(int(m_items.indexOf(text)));
        combo->setEditText(text);
        return;
    }
    // A stored text that is not an item (a type name in another case) selects nothing.
    combo->setCurrentIndex(int(m_items.indexOf(text)));
}

void GridComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    if (m_editable) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    // Leaving the list without a choice keeps the cell as it was.
    if (combo->currentIndex() < 0)
        return;
    model->setData(index, combo->currentText(), Qt::EditRole);
}

void GridComboBoxDelegate::commitChoice()
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    const QPersistentModelIndex cell = combo->property(kCellProperty).value<QPersistentModelIndex>();
    const QString text = combo->currentText();
    emit commitData(combo);
    emit closeEditor(combo);
    if (cell.isValid())
        emit itemChosen(cell, text);
}
