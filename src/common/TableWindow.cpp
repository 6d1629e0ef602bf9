/*
 * Implements the common editing window for project grids. The constructor builds the title and
 * button panels and the undo keys. Subclasses then add grids, end buttons and the middle, and call
 * beginOpening after loading. beginOpening keeps two snapshots of every grid: the rows as opened,
 * for hasChanges, and the rows as last recorded, for undo. Grid edits schedule a zero-delay undo
 * step, while each row button records a step before and after its change, so one press is one
 * step. OK commits edits, then runs the checks, the used-part question and the save, in that
 * order.
 */
#include "common/TableWindow.h"

#include "common/GridRows.h"
#include "common/Prompt.h"
#include "common/WindowPanels.h"
#include "language/StringTable.h"
#include "text/Mnemonics.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <functional>

namespace {

// Small enough for any screen, large enough to keep every button and a few rows in sight.
const QSize kMinimumSize(740, 240);
// OK, Cancel and the four row buttons.
constexpr int kRowButtonCount = 6;
// The buttons at the right end of the button panel.
constexpr int kEndButtonWidth = 100;
// Space after each end button, so each one takes kEndButtonWidth plus this, 106 pixels.
constexpr int kEndButtonSpacing = 6;
// Kept free between Paste Row's right edge and the first end button.
constexpr int kEndButtonsGap = 16;

// One step of the undo stack: a grid's rows before and after it. Rows that did not change share their data
// with the grid, so a step costs little more than the rows it changed.
class GridStep : public QUndoCommand
{
public:
    using Restore = std::function<void(const QList<GridRow> &)>;

    // restore writes a row list back into the grid, so undo and redo need not know which grid the
    // step belongs to.
    GridStep(QList<GridRow> before, QList<GridRow> after, Restore restore)
        : m_before(std::move(before)), m_after(std::move(after)), m_restore(std::move(restore))
    {
    }

    void undo() override { m_restore(m_before); }
    void redo() override
    {
        // The first redo is the push: the grid already holds the change.
        if (m_pushed)
            m_restore(m_after);
        m_pushed = true;
    }

private:
    QList<GridRow> m_before;
    QList<GridRow> m_after;
    Restore m_restore;
    // False until push has run the first redo; after that every redo writes m_after back.
    bool m_pushed = false;
};

// The first cell, from the top left, in which two states of a grid differ; invalid when they are equal.
QPair<int, int> firstDifference(const QList<GridRow> &a, const QList<GridRow> &b)
{
    // Only rows present in both lists are compared, so a step that only adds or removes rows at
    // the end gives {-1, -1} and moves no focus.
    for (int row = 0; row < qMin(a.size(), b.size()); ++row) {
        if (a.at(row) == b.at(row))
            continue;
        // A row that differs only in cells beyond the shorter row's length falls through to the
        // next row.
        for (int column = 0; column < qMin(a.at(row).size(), b.at(row).size()); ++column) {
            if (!(a.at(row).at(column) == b.at(row).at(column)))
                return {row, column};
        }
    }
    return {-1, -1};
}

bool isEnterKey(const QKeyEvent *event)
{
    // The keypad flag is dropped, so keypad Enter counts like Return; any other modifier, such as
    // Shift or Ctrl, makes the key no Enter.
    const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && others == Qt::NoModifier;
}

} // namespace

TableWindow::TableWindow(const QString &name, QSize clientSize, const TableWindowTexts &texts, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_layout(new TitledLayout(this)), m_undoStack(new QUndoStack(this))
{
    setObjectName(name);
    setFont(QFont(QStringLiteral("Verdana"), 8));
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(248, 247, 237));
    setPalette(background);
    setAutoFillBackground(true);
    // The maximise box and the size grip let the user resize the window, down to kMinimumSize.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(kMinimumSize);
    // resize runs after setMinimumSize, so a clientSize below 740 by 240 is raised to that
    // minimum.
    resize(clientSize);

    // The labels belong to the title panel; the window keeps its own pointers so subclasses reach
    // them as members.
    L_SW_Code = m_layout->P_Title->L_SW_Code;
    L_SW_Desc = m_layout->P_Title->L_SW_Desc;
    L_SW_Desc->setStyleSheet(QStringLiteral("color: grey"));
    createButtons();
    createUndoKeys();
}

void TableWindow::createButtons()
{
    QFrame *panel = m_layout->P_Button;
    // The six row buttons sit at fixed x positions 118 apart, from 16 to 606; the end buttons are
    // measured from Btn_PasteRow's right edge.
    Btn_OK = makePanelButton(panel, "Btn_OK", 16);
    Btn_Cancel = makePanelButton(panel, "Btn_Cancel", 134);
    Btn_DelRow = makePanelButton(panel, "Btn_DelRow", 252);
    Btn_InsRow = makePanelButton(panel, "Btn_InsRow", 370);
    Btn_CopyRow = makePanelButton(panel, "Btn_CopyRow", 488);
    Btn_PasteRow = makePanelButton(panel, "Btn_PasteRow", 606);
    connect(Btn_OK, &QPushButton::clicked, this, &TableWindow::Btn_OKClick);
    // Cancel goes through reject, the same path as Esc and the close box, so it asks before
    // changes are discarded.
    connect(Btn_Cancel, &QPushButton::clicked, this, &TableWindow::reject);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TableWindow::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TableWindow::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TableWindow::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TableWindow::Btn_PasteRowClick);
}

void TableWindow::createUndoKeys()
{
    auto *undoKey = new QAction(this);
    undoKey->setShortcuts(QKeySequence::Undo);
    connect(undoKey, &QAction::triggered, this, &TableWindow::undo);
    // Added to the window, the shortcut works wherever the focus is inside it.
    addAction(undoKey);

    // Ctrl+Y everywhere, besides the platform's own redo key.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    // Prepended only when missing, so Ctrl+Y is not listed twice where the platform already binds
    // it.
    if (!redoKeys.contains(ctrlY))
        redoKeys.prepend(ctrlY);
    auto *redoKey = new QAction(this);
    redoKey->setShortcuts(redoKeys);
    connect(redoKey, &QAction::triggered, this, &TableWindow::redo);
    addAction(redoKey);
}

QList<QPushButton *> TableWindow::buttons() const
{
    // This order, the six row buttons and then the end buttons as added, is the order in which
    // Set_Lang reads captions and setMiddle builds the Tab order.
    QList<QPushButton *> all{Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (const EndButton &end : m_endButtons)
        all << end.button;
    return all;
}

QPushButton *TableWindow::addEndButton(const char *name, int captionEntry, int hintEntry)
{
    QFrame *panel = m_layout->P_Button;
    // Placed at x 0 for now; placeEndButtons gives the real geometry at the end of this method.
    QPushButton *button = makePanelButton(panel, name, 0);
    m_endButtons.append({button, captionEntry, hintEntry});
    // The panel's resize events are watched once, from the first end button on.
    if (m_endButtons.size() == 1)
        panel->installEventFilter(this);
    const int rowButtonsEnd = Btn_PasteRow->geometry().right() + 1;
    // Example: with two end buttons the minimum width becomes at least rowButtonsEnd + 16 + 2 ×
    // 106, that is rowButtonsEnd + 228.
    setMinimumWidth(std::max(minimumWidth(), rowButtonsEnd + kEndButtonsGap +
                                                 int(m_endButtons.size()) * (kEndButtonWidth + kEndButtonSpacing)));
    placeEndButtons();
    return button;
}

void TableWindow::placeEndButtons()
{
    const QWidget *panel = m_layout->P_Button;
    // Never over the row buttons: a window narrower than its panel cuts the end buttons off instead.
    const int rowButtonsEnd = Btn_PasteRow->geometry().right() + 1 + kEndButtonsGap;
    const int count = int(m_endButtons.size());
    // Right-aligned: with a panel 900 wide and two end buttons, left starts at 900 − 212 = 688,
    // unless that falls left of the row buttons plus the gap.
    int left = std::max(rowButtonsEnd, panel->width() - count * (kEndButtonWidth + kEndButtonSpacing));
    for (const EndButton &end : std::as_const(m_endButtons)) {
        // End buttons share OK's row and height.
        end.button->setGeometry(left, Btn_OK->y(), kEndButtonWidth, Btn_OK->height());
        left += kEndButtonWidth + kEndButtonSpacing;
    }
}

bool TableWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_layout->P_Button && event->type() == QEvent::Resize)
        placeEndButtons();
    if (watched == m_panelBelowMiddle && event->type() == QEvent::Show)
        givePanelRoom();
    // The event is not consumed here; the base class decides, as it does for any other watched
    // object.
    return QDialog::eventFilter(watched, event);
}

ColumnGrid *TableWindow::addGrid(const GridDefinition &definition)
{
    auto *grid = new ColumnGrid(definition, this);
    m_grids.append(grid);
    // Both snapshots start as the grid's rows at creation; beginOpening renews them after each
    // load.
    m_openedRows.append(grid->gridModel()->allRows());
    m_recordedRows.append(grid->gridModel()->allRows());
    // Cell edits arrive as dataChanged and are merged into one step per event loop turn; the
    // grid's changeBoundary closes a step at once.
    connect(grid->gridModel(), &QAbstractItemModel::dataChanged, this, &TableWindow::scheduleUndoStep);
    connect(grid, &ColumnGrid::changeBoundary, this, &TableWindow::recordUndoStep);
    return grid;
}

void TableWindow::setMiddle(QWidget *middle)
{
    m_middle = middle;
    m_layout->setMiddle(middle);
    // Without grids the Tab order is left as Qt builds it.
    if (m_grids.isEmpty())
        return;
    // Tab leads from the last grid added to OK, and on through each button in buttons() order.
    QWidget *previous = m_grids.last();
    for (QPushButton *button : buttons()) {
        setTabOrder(previous, button);
        previous = button;
    }
}

void TableWindow::addPanelBelowMiddle(QWidget *panel)
{
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter_Middle"));
    splitter->setChildrenCollapsible(false);
    // replaceWidget hands back the layout item that held the old middle, which is deleted here;
    // the middle widget itself moves into the splitter. setMiddle must have run first.
    delete m_layout->replaceWidget(m_middle, splitter);
    splitter->addWidget(m_middle);
    splitter->addWidget(panel);
    // Only the middle stretches, so extra height goes to it and the panel keeps its own.
    splitter->setStretchFactor(0, 1);
    // m_middle now names the splitter, which givePanelRoom casts back to find it.
    m_middle = splitter;
    m_panelBelowMiddle = panel;
    // Watched for Show, because a panel hidden at layout time is given no height.
    panel->installEventFilter(this);
    setTabOrder(buttons().constLast(), panel);
}

void TableWindow::givePanelRoom()
{
    // A splitter laid out while the panel was hidden leaves it no room when it appears.
    auto *splitter = qobject_cast<QSplitter *>(m_middle);
    if (!splitter)
        return;
    // The larger of the set minimum and the layout's hint, so a panel with no explicit minimum
    // still gets its contents' height.
    const int panelHeight =
        std::max(m_panelBelowMiddle->minimumHeight(), m_panelBelowMiddle->minimumSizeHint().height());
    // value(1) is the panel's current height; when it is tall enough, the user's split is left
    // alone.
    if (splitter->sizes().value(1) >= panelHeight)
        return;
    // Example: a splitter 500 high with a 5-pixel handle and a panel needing 120 gets sizes 375
    // and 120; std::max keeps the middle at 0 when the splitter is shorter than the panel.
    splitter->setSizes({std::max(0, splitter->height() - splitter->handleWidth() - panelHeight), panelHeight});
}

void TableWindow::Set_Lang()
{
    setWindowTitle(lng(m_texts.caption));
    L_SW_Desc->setText(lng(m_texts.description));
    const QList<QPushButton *> all = buttons();
    QStringList captions;
    QStringList hints;
    // Row buttons read consecutive entries, firstButtonCaption to firstButtonCaption + 5, and the
    // same for hints.
    for (int i = 0; i < kRowButtonCount; ++i) {
        captions << lng(m_texts.firstButtonCaption + i);
        hints << lng(m_texts.firstButtonHint + i);
    }
    for (const EndButton &end : std::as_const(m_endButtons)) {
        captions << lng(end.captionEntry);
        hints << lng(end.hintEntry);
    }
    // All captions go to withMnemonics together, in buttons() order, so the marks are chosen among
    // the whole panel's captions.
    const QStringList marked = withMnemonics(captions);
    // marked and hints follow the order of all: the six row buttons, then the end buttons.
    for (int i = 0; i < all.size(); ++i) {
        all.at(i)->setText(marked.at(i));
        all.at(i)->setToolTip(hints.at(i));
    }
    for (ColumnGrid *grid : std::as_const(m_grids))
        grid->Set_Lang();
}

void TableWindow::beginOpening()
{
    // A copy from an earlier opening is forgotten, so Paste Row cannot reach across openings.
    m_copiedGrid = nullptr;
    m_copiedCheckColumns.clear();
    for (int i = 0; i < m_grids.size(); ++i) {
        m_grids.at(i)->selectFirstCell();
        // Taken after the caller loaded the grids, so the loaded rows, not those of the last
        // opening, count as unchanged.
        m_openedRows[i] = m_grids.at(i)->gridModel()->allRows();
        m_recordedRows[i] = m_openedRows.at(i);
    }
    // The history starts empty, and a step scheduled by the load is dropped: the pending timer
    // finds the flag false and does nothing.
    m_undoStack->clear();
    m_undoStepPending = false;
    if (ColumnGrid *grid = activeGrid())
        grid->setFocus();
}

ColumnGrid *TableWindow::activeGrid() const
{
    // value gives null when no grid was added; every row button checks for that.
    return m_grids.value(0);
}

void TableWindow::afterPasteRow(ColumnGrid &, int) {}

int TableWindow::currentRow() const
{
    const ColumnGrid *grid = activeGrid();
    return grid ? grid->currentRow() : 0;
}

void TableWindow::commitEdits()
{
    // Runs first in OK, Cancel, undo and redo, so the text in an open editor reaches the model
    // before rows are compared.
    for (ColumnGrid *grid : std::as_const(m_grids))
        grid->commitEdit();
}

bool TableWindow::hasChanges() const
{
    for (int i = 0; i < m_grids.size(); ++i) {
        // Whole row lists are compared with the opening snapshot, so a change the user undid by
        // hand counts as no change.
        if (m_grids.at(i)->gridModel()->allRows() != m_openedRows.at(i))
            return true;
    }
    return false;
}

void TableWindow::Btn_OKClick()
{
    commitEdits();
    // Short-circuit order: a failed check skips the question, and No to the question skips the
    // save, leaving the window open in either case.
    if (!Controllo_dati() || !confirmUsedParts() || !saveFile())
        return;
    accept();
}

bool TableWindow::confirmUsedParts()
{
    for (ColumnGrid *grid : std::as_const(m_grids)) {
        const int keyColumn = grid->keyColumn();
        // Grids without a key column past the first are not asked about.
        if (keyColumn <= 0)
            continue;
        const int row = unsavedRowsStart(*grid->gridModel(), keyColumn);
        if (row < 0)
            continue;
        focusCell(grid, row, keyColumn);
        // The row is shown 1-based, so model row 4 reads as 5; No stops at this grid with the
        // focus on its key cell.
        if (!askYesNo(formatEntryNumbers(lng(4101), {row + 1})))
            return false;
    }
    return true;
}

void TableWindow::reject()
{
    commitEdits();
    // A window without changes closes with no question.
    if (hasChanges() && !askYesNo(lng(4100)))
        return;
    QDialog::reject();
}

void TableWindow::focusCell(ColumnGrid *grid, int row, int column)
{
    if (!grid)
        return;
    // A grid on a page: that page comes to the front first.
    for (QWidget *page = grid; page && page != this; page = page->parentWidget()) {
        // A QTabWidget holds its pages in an inner QStackedWidget, so a page's parent is a stack
        // whose parent is the tab widget; each enclosing level is switched, for tabs inside tabs.
        auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        auto *pages = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (pages)
            pages->setCurrentWidget(page);
    }
    grid->showCell(row, column);
    grid->setFocus(Qt::OtherFocusReason);
}

void TableWindow::keyPressEvent(QKeyEvent *event)
{
    // The buttons are no default buttons (Enter in a grid must not press OK), so Enter on one is handled here.
    auto *button = qobject_cast<QPushButton *>(focusWidget());
    // Only this window's own buttons are pressed here; Enter anywhere else goes to QDialog as
    // usual.
    if (isEnterKey(event) && button && buttons().contains(button)) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TableWindow::scheduleUndoStep()
{
    // Many dataChanged signals in one turn, such as a paste over several cells, give one timer and
    // one step.
    if (m_undoStepPending)
        return;
    m_undoStepPending = true;
    QTimer::singleShot(0, this, [this] {
        // Checked again because recordUndoStep or beginOpening may have run first and cleared the
        // flag.
        if (m_undoStepPending)
            recordUndoStep();
    });
}

void TableWindow::recordUndoStep()
{
    m_undoStepPending = false;
    for (int i = 0; i < m_grids.size(); ++i) {
        const QList<GridRow> now = m_grids.at(i)->gridModel()->allRows();
        // Unchanged grids give no step, so recording before and after a button that changed
        // nothing adds nothing.
        if (now == m_recordedRows.at(i))
            continue;
        // One step per changed grid; the lambda holds the grid's index, and push runs the first
        // redo, which GridStep skips.
        m_undoStack->push(
            new GridStep(m_recordedRows.at(i), now, [this, i](const QList<GridRow> &rows) { restoreRows(i, rows); }));
        // Updated after the push, so the next step starts from these rows.
        m_recordedRows[i] = now;
    }
}

void TableWindow::restoreRows(int gridIndex, const QList<GridRow> &rows)
{
    ColumnGrid *grid = m_grids.at(gridIndex);
    // Found before the replacement, between the rows shown now and the rows being restored.
    const QPair<int, int> changed = firstDifference(grid->gridModel()->allRows(), rows);
    grid->gridModel()->replaceAllRows(rows);
    // If the replacement raises dataChanged, the scheduled step finds the rows equal to
    // m_recordedRows and records nothing.
    m_recordedRows[gridIndex] = rows;
    if (changed.first >= 0)
        focusCell(grid, changed.first, qMax(changed.second, 1));
}

void TableWindow::undo()
{
    commitEdits();
    // Typed text is committed and recorded first, so undo takes back that typing before anything
    // older.
    recordUndoStep();
    m_undoStack->undo();
}

void TableWindow::redo()
{
    commitEdits();
    // Fresh edits recorded here push a new step, which clears the redo history as any QUndoStack
    // push does; redo then has nothing to redo.
    recordUndoStep();
    m_undoStack->redo();
}

void TableWindow::Btn_DelRowClick()
{
    ColumnGrid *grid = activeGrid();
    if (!grid)
        return;
    const int row = grid->currentRow();
    if (!askYesNo(deleteRowQuestion(row + 1)))
        return;
    // The step before the delete closes any pending edits, so the delete alone forms the next
    // step.
    recordUndoStep();
    const GridRowRules &rules = grid->rowRules();
    // The grid's row rules decide what happens to an emptied last row.
    Grid_Delete_Row(row, *grid->gridModel(), rules.tickEmptiedLastRow, rules.lockEmptiedLastRow);
    recordUndoStep();
}

void TableWindow::Btn_InsRowClick()
{
    ColumnGrid *grid = activeGrid();
    if (!grid)
        return;
    recordUndoStep();
    Grid_Insert_Row(grid->currentRow(), *grid->gridModel(), true);
    recordUndoStep();
}

void TableWindow::Btn_CopyRowClick()
{
    ColumnGrid *grid = activeGrid();
    if (!grid)
        return;
    // Nothing in the grid changes, so no step is recorded; remembering the grid lets copyDone
    // refuse a paste once another grid is active.
    m_copiedCheckColumns = Grid_Copy_Row(*grid->gridModel(), grid->currentRow());
    m_copiedGrid = grid;
}

void TableWindow::Btn_PasteRowClick()
{
    ColumnGrid *grid = activeGrid();
    if (!grid)
        return;
    const int row = grid->currentRow();
    recordUndoStep();
    // A refused or declined paste leaves the row as it was.
    if (!Grid_Paste_Row(*grid->gridModel(), row, copyDone(), m_copiedCheckColumns, grid->rowRules().blanksAreEmpty))
        return;
    // afterPasteRow runs before the second recording, so the window's own follow-up changes join
    // the paste's step.
    afterPasteRow(*grid, row);
    recordUndoStep();
}
