/*
 * A table view whose rows, column colours, editors, widths and headers all come from one
 * GridDefinition, with column 0 holding fixed row numbers that the cursor skips. The constructor
 * builds the GridModel, the view settings and the per-column delegates in that order, then
 * Set_Lang fills the header texts. Every key press goes through keyPressEvent, which emits
 * changeBoundary before and after it, into handleKey, which handles copy, paste, delete, typing
 * into list cells and Ctrl+Tab. edit and eventFilter decide how an editor opens and how Tab and
 * Enter leave it. followTableOptions turns on the workspace-controlled Enter jump and the
 * double-click column sizing.
 */
#include "common/ColumnGrid.h"

#include "common/GridDelegates.h"
#include "common/GridModel.h"
#include "common/Prompt.h"
#include "common/Workspace.h"
#include "language/StringTable.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Pixel heights of the header and of every row.
constexpr int kHeaderHeight = 22;
constexpr int kRowHeight = 20;
// The text of a read-only cell: dimmed, still readable on every column colour.
const QColor kReadOnlyText(105, 105, 105);

// A key that types a character into a cell, as opposed to a command or a move.
bool isTypingKey(const QKeyEvent *event)
{
    // Shift is allowed, so capitals count as typing; Ctrl, Alt or Meta make a key a command. For
    // example, "a" types, but Ctrl+A does not.
    const QString text = event->text();
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & commands);
}

// A key that changes the text of an open edit.
bool isEditingKey(const QKeyEvent *event)
{
    // Backspace and Delete are handed to an open edit, but they never choose a list item the way
    // typed text does.
    return isTypingKey(event) || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
}

bool isTabKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
}

bool isForwardTab(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
}

// The line edit in which a cell edit shows its text: the editor itself, or the edit of an editable list.
QLineEdit *lineEditOf(QWidget *editor)
{
    // Other editors, such as a check box delegate's, give null; callers then send to the editor
    // itself.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->lineEdit();
    return nullptr;
}

QFont tahoma(bool bold)
{
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(bold);
    return font;
}

} // namespace

// m_lists starts with one null per column and gets a delegate only for list columns; the model is
// parented to the grid.
ColumnGrid::ColumnGrid(const GridDefinition &definition, QWidget *parent)
    : QTableView(parent), m_definition(definition),
      m_model(new GridModel(definition.rows, int(definition.columns.size()), this)),
      m_lists(definition.columns.size(), nullptr)
{
    setObjectName(definition.name);
    setUpModel();
    setUpView();
    setUpEditors();
    Set_Lang();
}

void ColumnGrid::setUpModel()
{
    const QFont cellFont = tahoma(false);
    for (int column = 0; column < m_definition.columns.size(); ++column) {
        const GridColumn &look = m_definition.columns.at(column);
        m_model->setCheckColumn(column, look.editor == GridEditor::CheckBox);
        m_model->setColumnRoleData(column, Qt::BackgroundRole, look.colour);
        m_model->setColumnRoleData(column, Qt::TextAlignmentRole, int(look.alignment));
        m_model->setColumnRoleData(column, Qt::FontRole, cellFont);
        // The model keeps one foreground for read-only cells, so setting it again for each column
        // gives the same result.
        m_model->setReadOnlyRoleData(Qt::ForegroundRole, kReadOnlyText);
        if (look.editor != GridEditor::RowNumber)
            continue;
        // Fills the row-number column once, with 1 for row 0 up to the definition's row count.
        for (int row = 0; row < m_definition.rows; ++row)
            m_model->setText(row, column, QString::number(row + 1));
    }
}

void ColumnGrid::setUpView()
{
    setModel(m_model);
    setFont(tahoma(false));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // No edit on a click of the selected cell: its editor would open after a delay, in the middle of typing.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // The first column carries the row numbers, so the view's own row header is not needed.
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView *header = horizontalHeader();
    header->setFont(tahoma(true));
    header->setFixedHeight(kHeaderHeight);
    header->setHighlightSections(false);
    for (int column = 0; column < m_definition.columns.size(); ++column)
        header->resizeSection(column, m_definition.columns.at(column).width);
}

// Delegates are parented to the grid and go with it. Only a list column's delegate is kept, in
// m_lists, for setColumnItems.
void ColumnGrid::setUpEditors()
{
    for (int column = 0; column < m_definition.columns.size(); ++column) {
        const GridColumn &look = m_definition.columns.at(column);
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

// Can be called again after a language change. A column whose hint is kNoHint gets no tooltip from
// this call.
void ColumnGrid::Set_Lang()
{
    setAccessibleName(lng(m_definition.nameEntry));
    for (int column = 0; column < m_definition.columns.size(); ++column) {
        const GridColumn &look = m_definition.columns.at(column);
        m_model->setHeaderData(column, Qt::Horizontal, lng(look.headerEntry));
        if (look.hintEntry != kNoHint)
            m_model->setHeaderData(column, Qt::Horizontal, lng(look.hintEntry), Qt::ToolTipRole);
    }
}

// A column with no list delegate, out-of-range columns included, is ignored. The definition's
// items are updated too, because pasteColumns and chooseByTyping read them there.
void ColumnGrid::setColumnItems(int column, const QStringList &items)
{
    GridComboBoxDelegate *list = m_lists.value(column);
    if (!list)
        return;
    list->setItems(items);
    m_definition.columns[column].items = items;
}

int ColumnGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    // With no current cell this gives 0, the same as the first row.
    return current.isValid() ? current.row() : 0;
}

void ColumnGrid::selectFirstCell()
{
    clearSelection();
    // Column 1, since column 0 holds the row numbers.
    setCurrentIndex(m_model->index(0, 1));
    scrollToTop();
}

void ColumnGrid::followTableOptions()
{
    // The guard keeps a second call from installing the filters and the connection twice.
    if (m_followsTableOptions)
        return;
    m_followsTableOptions = true;
    installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &ColumnGrid::fitColumnOnDoubleClick);
}

void ColumnGrid::showCell(int row, int column)
{
    const QModelIndex cell = m_model->index(row, column);
    if (!cell.isValid())
        return;
    // Makes the cell current and the only selected one; an index outside the model is ignored.
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    scrollTo(cell);
}

void ColumnGrid::commitEdit()
{
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return;
    // The text is committed first because closeEditor with NoHint does not commit, so the edit
    // would be lost.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool ColumnGrid::isListColumn(int column) const
{
    return m_definition.columns.value(column).editor == GridEditor::List;
}

// Gives one entry per column, in column order. Text and editable list columns take free text up to
// their typing limit, while a plain list column takes only its items.
QList<PasteColumn> ColumnGrid::pasteColumns() const
{
    QList<PasteColumn> result;
    for (const GridColumn &column : m_definition.columns) {
        switch (column.editor) {
        case GridEditor::RowNumber:
            result.append({PasteColumn::Fixed, {}, 0});
            break;
        case GridEditor::CheckBox:
            result.append({PasteColumn::CheckBox, {}, 0});
            break;
        case GridEditor::List:
            result.append({PasteColumn::List, column.items, 0});
            break;
        case GridEditor::Text:
        case GridEditor::EditableList:
            result.append({PasteColumn::Text, {}, column.typingLimit});
            break;
        }
    }
    return result;
}

void ColumnGrid::copySelection() const
{
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return;
    // The bounding rectangle of the selection. Cells inside it that are not selected copy as empty
    // texts; for example, selecting only (2,1) and (4,3) gives a 3 by 3 block with two cells
    // filled.
    int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
    for (const QModelIndex &cell : cells) {
        top = qMin(top, cell.row());
        bottom = qMax(bottom, cell.row());
        left = qMin(left, cell.column());
        right = qMax(right, cell.column());
    }
    CellBlock block(bottom - top + 1, QStringList(right - left + 1));
    for (const QModelIndex &cell : cells) {
        const int row = cell.row();
        const int column = cell.column();
        QString &text = block[row - top][column - left];
        // Check boxes copy as Y or N, so they can be pasted back.
        if (m_model->isCheckColumn(column))
            text = m_model->isChecked(row, column) ? QStringLiteral("Y") : QStringLiteral("N");
        else
            text = m_model->text(row, column);
    }
    QGuiApplication::clipboard()->setText(cellBlockText(block));
}

bool ColumnGrid::pasteText(const QString &text)
{
    const CellBlock block = parseCellBlock(text);
    if (block.isEmpty())
        return false;
    QModelIndexList selected = selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end());
    // After sorting, selected.first() is the top row's leftmost selected cell.
    const bool oneValue = block.size() == 1 && block.first().size() == 1;
    GridPaste paste;
    // A single value pasted on several selected cells fills each of them.
    if (oneValue && selected.size() > 1) {
        QList<CellPosition> cells;
        for (const QModelIndex &cell : std::as_const(selected))
            cells.append({cell.row(), cell.column()});
        paste = fillCells(block.first().first(), cells, pasteColumns());
    } else {
        // Otherwise the block's top left is the first selected row and the leftmost selected
        // column, or the current cell when nothing is selected, but never column 0.
        const QModelIndex first = selected.isEmpty() ? currentIndex() : selected.first();
        if (!first.isValid())
            return false;
        int left = first.column();
        for (const QModelIndex &cell : std::as_const(selected))
            left = qMin(left, cell.column());
        paste = placeCellBlock(block, first.row(), qMax(left, 1), m_model->rowCount(), pasteColumns());
    }
    // A refused paste shows its error and writes nothing.
    if (!paste.ok()) {
        showError(paste.error);
        return false;
    }
    emit changeBoundary();
    QItemSelection pasted;
    // Cell by cell from the top left, so that a row's list choice (a type that fixes a length) is made before
    // the cells to its right are written.
    for (const PastedCell &cell : std::as_const(paste.cells)) {
        const QModelIndex index = m_model->index(cell.row, cell.column);
        pasted.select(index, index);
        // Read-only cells are still selected afterwards, but they are not written.
        if (m_model->isReadOnly(cell.row, cell.column))
            continue;
        if (m_model->isCheckColumn(cell.column)) {
            m_model->setChecked(cell.row, cell.column, cell.checked);
            continue;
        }
        m_model->setText(cell.row, cell.column, cell.text);
        // Emitted as if the item had been chosen from the list, so the window reacts the same way;
        // an empty text is not a choice.
        if (isListColumn(cell.column) && !cell.text.isEmpty())
            emit itemChosen(index, cell.text);
    }
    selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
    emit changeBoundary();
    return true;
}

void ColumnGrid::emptySelectedCells()
{
    emit changeBoundary();
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    for (const QModelIndex &cell : cells) {
        // Check boxes and cells that cannot be edited keep what they hold.
        if (!m_model->isCheckColumn(cell.column()) && cell.flags().testFlag(Qt::ItemIsEditable))
            m_model->setText(cell.row(), cell.column(), QString());
    }
    emit changeBoundary();
}

// Left empty so that typing never jumps the current cell to a matching row; list columns use
// chooseByTyping instead.
void ColumnGrid::keyboardSearch(const QString &) {}

void ColumnGrid::chooseByTyping(const QModelIndex &cell, const QString &typed)
{
    // Keys typed into the same cell within the keyboard input interval add up. For example, "u"
    // then "i" quickly searches "ui", while a slow "i" starts over with "i".
    const bool goesOn = cell == m_typedCell && m_typingClock.isValid() &&
                        m_typingClock.elapsed() < QApplication::keyboardInputInterval();
    m_typedText = goesOn ? m_typedText + typed : typed;
    m_typedCell = cell;
    m_typingClock.start();
    // The first item, in list order, that starts with the typed text is chosen, ignoring case.
    // With no match nothing changes, but the typed text is kept for the next key.
    for (const QString &item : std::as_const(m_definition.columns.at(cell.column()).items)) {
        if (!item.startsWith(m_typedText, Qt::CaseInsensitive))
            continue;
        m_model->setData(cell, item);
        emit itemChosen(cell, item);
        return;
    }
}

void ColumnGrid::keyPressEvent(QKeyEvent *event)
{
    emit changeBoundary();
    handleKey(event);
    emit changeBoundary();
}

void ColumnGrid::handleKey(QKeyEvent *event)
{
    // A fast typist's keys can reach the grid before the focus has moved to the edit the first key opened:
    // they belong to that edit. Only keys an edit always takes are handed on, so that a key the edit leaves
    // to its parents (Enter, Up) never comes back to it.
    QWidget *editor = indexWidget(currentIndex());
    if (editor && isEditingKey(event)) {
        QLineEdit *line = lineEditOf(editor);
        QCoreApplication::sendEvent(line ? line : editor, event);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QGuiApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Delete)) {
        emptySelectedCells();
        return;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid instead of moving to another cell.
    if (isTabKey(event) && event->modifiers().testFlag(Qt::ControlModifier)) {
        leaveGrid(isForwardTab(event));
        return;
    }
    const QModelIndex current = currentIndex();
    // In a list column a typed key chooses an item instead of opening an editor; on a read-only
    // cell the key is swallowed.
    if (isTypingKey(event) && isListColumn(current.column())) {
        if (current.flags().testFlag(Qt::ItemIsEditable))
            chooseByTyping(current, event->text());
        return;
    }
    QTableView::keyPressEvent(event);
}

bool ColumnGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    QWidget *editor = indexWidget(index);
    const bool wasOpen = editor != nullptr;
    // A typed key is handed to the edit here, once its whole text is selected for the key to replace; a box
    // takes its keys (the space toggles it) from the view.
    const bool typed = trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress &&
                       !m_model->isCheckColumn(index.column());
    // With no event the base class does not pass the key on itself; it is sent below, after
    // selectAll, so the key replaces the text instead of being added to it.
    if (!QTableView::edit(index, trigger, typed ? nullptr : event))
        return false;
    editor = indexWidget(index);
    if (!editor)
        return true;
    QLineEdit *line = lineEditOf(editor);
    if (!wasOpen) {
        // Tab in an edit is the grid's: it ends the edit and moves on like Tab on a cell.
        editor->installEventFilter(this);
        if (line && line != editor)
            line->installEventFilter(this);
    }
    if (typed) {
        if (line && !wasOpen)
            line->selectAll();
        QCoreApplication::sendEvent(line ? line : editor, event);
    } else if (line && !wasOpen) {
        // F2 and a double click add to the text.
        line->deselect();
        line->end(false);
    }
    return true;
}

bool ColumnGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the header's double click when auto-size is off; otherwise the
    // double click goes through and fitColumnOnDoubleClick sizes the column.
    if (m_followsTableOptions && event->type() == QEvent::MouseButtonDblClick &&
        watched == horizontalHeader()->viewport())
        return !workspace().doubleClickAutoSize;
    if (event->type() != QEvent::KeyPress)
        return QTableView::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    QWidget *editor = indexWidget(currentIndex());
    const bool inEditor = editor && (watched == editor || watched == lineEditOf(editor));
    // Without the option, Enter keeps the view's own behaviour.
    if (m_followsTableOptions && workspace().enableJumpFieldTables &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Enter in an open editor reaches here too: the edit is kept before the next cell is chosen.
        commitEdit();
        jumpToNextCell();
        return true;
    }
    // Tab on a cell without an editor is left to the view, which moves through moveCursor and
    // tabCell.
    if (!isTabKey(key) || !inEditor)
        return QTableView::eventFilter(watched, event);
    const bool forward = isForwardTab(key);
    commitEdit();
    if (key->modifiers().testFlag(Qt::ControlModifier))
        leaveGrid(forward);
    else
        focusNextPrevChild(forward);
    return true;
}

void ColumnGrid::jumpToNextCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int row = current.row();
    int column = current.column() + 1;
    // Past the last column the cursor wraps to column 1 of the next row, and from the last row
    // back to row 0. For example, with 10 rows and 5 columns, (9,4) goes to (0,1).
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
    if (workspace().doubleClickAutoSize)
        resizeColumnToContents(column);
}

QModelIndex ColumnGrid::tabCell(const QModelIndex &from, bool forward) const
{
    const int lastColumn = m_model->columnCount() - 1;
    // With no current cell, forward starts at the first editable cell and backward at the last
    // cell.
    if (!from.isValid())
        return forward ? m_model->index(0, 1) : m_model->index(m_model->rowCount() - 1, lastColumn);
    int row = from.row();
    int column = from.column();
    // Forward from column 0 goes to column 1. Backward from column 1 (or 0) goes to the previous
    // row's last column.
    if (forward && column < lastColumn) {
        column = qMax(column + 1, 1);
    } else if (forward) {
        ++row;
        column = 1;
    } else if (column > 1) {
        --column;
    } else {
        --row;
        column = lastColumn;
    }
    return m_model->index(row, column);
}

QModelIndex ColumnGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (cursorAction == MoveNext || cursorAction == MovePrevious)
        return tabCell(currentIndex(), cursorAction == MoveNext);
    // The row numbers are no stop for the arrow keys either.
    const QModelIndex moved = QTableView::moveCursor(cursorAction, modifiers);
    // For example, Left on column 1 lands on column 0 and is moved back to column 1, so the cursor
    // stays put.
    return moved.column() == 0 ? moved.siblingAtColumn(1) : moved;
}

void ColumnGrid::leaveGrid(bool forward)
{
    // The item view's own override moves between cells; leaving the grid needs the widget's focus chain.
    QAbstractScrollArea::focusNextPrevChild(forward); // NOLINT(bugprone-parent-virtual-call)
}
