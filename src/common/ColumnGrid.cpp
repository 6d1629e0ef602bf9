#include "common/ColumnGrid.h"

#include "common/GridDelegates.h"
#include "common/GridModel.h"
#include "common/Workspace.h"
#include "language/StringTable.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

constexpr int kHeaderHeight = 22;
constexpr int kRowHeight = 20;

QFont tahoma(bool bold)
{
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(bold);
    return font;
}

} // namespace

ColumnGrid::ColumnGrid(const GridSpec &spec, QWidget *parent)
    : QTableView(parent), m_spec(spec), m_model(new GridModel(spec.rows, int(spec.columns.size()), this)),
      m_lists(spec.columns.size(), nullptr)
{
    setObjectName(spec.name);
    setUpModel();
    setUpView();
    setUpEditors();
    Set_Lang();
}

void ColumnGrid::setUpModel()
{
    const QFont cellFont = tahoma(false);
    for (int column = 0; column < m_spec.columns.size(); ++column) {
        const GridColumn &look = m_spec.columns.at(column);
        m_model->setCheckColumn(column, look.editor == GridEditor::CheckBox);
        m_model->setColumnRoleData(column, Qt::BackgroundRole, look.colour);
        m_model->setColumnRoleData(column, Qt::TextAlignmentRole, int(look.alignment));
        m_model->setColumnRoleData(column, Qt::FontRole, cellFont);
        if (look.editor != GridEditor::RowNumber)
            continue;
        for (int row = 0; row < m_spec.rows; ++row)
            m_model->setText(row, column, QString::number(row + 1));
    }
}

void ColumnGrid::setUpView()
{
    setModel(m_model);
    setFont(tahoma(false));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // The first column carries the row numbers, so the view's own row header is not needed.
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView *header = horizontalHeader();
    header->setFont(tahoma(true));
    header->setFixedHeight(kHeaderHeight);
    header->setHighlightSections(false);
    for (int column = 0; column < m_spec.columns.size(); ++column)
        header->resizeSection(column, m_spec.columns.at(column).width);
}

void ColumnGrid::setUpEditors()
{
    for (int column = 0; column < m_spec.columns.size(); ++column) {
        const GridColumn &look = m_spec.columns.at(column);
        switch (look.editor) {
        case GridEditor::RowNumber:
            break;
        case GridEditor::CheckBox:
            setItemDelegateForColumn(column, new GridCheckBoxDelegate(this));
            break;
        case GridEditor::Text:
            // An unlimited text column keeps the view's own line edit.
            if (look.typingLimit > 0)
                setItemDelegateForColumn(column, new GridTextDelegate(look.typingLimit, this));
            break;
        case GridEditor::List:
        case GridEditor::EditableList: {
            auto *list =
                new GridComboBoxDelegate(look.items, look.editor == GridEditor::EditableList, look.typingLimit, this);
            connect(list, &GridComboBoxDelegate::itemChosen, this, &ColumnGrid::itemChosen);
            setItemDelegateForColumn(column, list);
            m_lists[column] = list;
            break;
        }
        }
    }
}

void ColumnGrid::Set_Lang()
{
    setAccessibleName(lng(m_spec.nameEntry));
    for (int column = 0; column < m_spec.columns.size(); ++column) {
        const GridColumn &look = m_spec.columns.at(column);
        m_model->setHeaderData(column, Qt::Horizontal, lng(look.headerEntry));
        if (look.hintEntry != kNoHint)
            m_model->setHeaderData(column, Qt::Horizontal, lng(look.hintEntry), Qt::ToolTipRole);
    }
}

void ColumnGrid::setColumnItems(int column, const QStringList &items)
{
    GridComboBoxDelegate *list = m_lists.value(column);
    if (!list)
        return;
    list->setItems(items);
    m_spec.columns[column].items = items;
}

int ColumnGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : 0;
}

void ColumnGrid::selectFirstCell()
{
    clearSelection();
    setCurrentIndex(m_model->index(0, 1));
    scrollToTop();
}

void ColumnGrid::followTableOptions()
{
    if (m_followsTableOptions)
        return;
    m_followsTableOptions = true;
    installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &ColumnGrid::fitColumnOnDoubleClick);
}

bool ColumnGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == horizontalHeader()->viewport())
        return !workspace().Double_Click_Auto_Size;
    if (event->type() != QEvent::KeyPress || !workspace().enable_jump_field_tables)
        return QTableView::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QTableView::eventFilter(watched, event);
    // Enter in an open editor reaches here too, as the editor passes it on; moving the current cell commits
    // and closes the editor.
    jumpToNextCell();
    return true;
}

void ColumnGrid::jumpToNextCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int row = current.row();
    int column = current.column() + 1;
    if (column >= m_model->columnCount()) {
        column = 1;
        row = row + 1 < m_model->rowCount() ? row + 1 : 0;
    }
    const QModelIndex next = m_model->index(row, column);
    setCurrentIndex(next);
    scrollTo(next);
}

void ColumnGrid::fitColumnOnDoubleClick(int column)
{
    if (workspace().Double_Click_Auto_Size)
        resizeColumnToContents(column);
}
