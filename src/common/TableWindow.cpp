#include "common/TableWindow.h"

#include "common/GridModel.h"
#include "common/GridRows.h"
#include "common/Prompt.h"
#include "common/WindowPanels.h"
#include "language/StringTable.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

TableWindow::TableWindow(const QString &name, QSize clientSize, const TableWindowTexts &texts, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_layout(new TitledLayout(this))
{
    setObjectName(name);
    setFont(QFont(QStringLiteral("Verdana"), 8));
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(248, 247, 237));
    setPalette(background);
    setAutoFillBackground(true);
    setFixedSize(clientSize);

    L_SW_Code = m_layout->P_Title->L_SW_Code;
    L_SW_Desc = m_layout->P_Title->L_SW_Desc;
    L_SW_Desc->setStyleSheet(QStringLiteral("color: grey"));
    createButtons();
}

void TableWindow::createButtons()
{
    QFrame *panel = m_layout->P_Button;
    Btn_OK = makePanelButton(panel, "Btn_OK", 16);
    Btn_Cancel = makePanelButton(panel, "Btn_Cancel", 134);
    Btn_DelRow = makePanelButton(panel, "Btn_DelRow", 252);
    Btn_InsRow = makePanelButton(panel, "Btn_InsRow", 370);
    Btn_CopyRow = makePanelButton(panel, "Btn_CopyRow", 488);
    Btn_PasteRow = makePanelButton(panel, "Btn_PasteRow", 606);
    connect(Btn_OK, &QPushButton::clicked, this, &TableWindow::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TableWindow::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TableWindow::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TableWindow::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TableWindow::Btn_PasteRowClick);
}

ColumnGrid *TableWindow::addGrid(const GridSpec &spec)
{
    auto *grid = new ColumnGrid(spec, this);
    m_grids.append(grid);
    return grid;
}

void TableWindow::setMiddle(QWidget *middle)
{
    m_layout->setMiddle(middle);
}

void TableWindow::Set_Lang()
{
    setWindowTitle(lng(m_texts.caption));
    L_SW_Desc->setText(lng(m_texts.description));
    const QList<QPushButton *> buttons = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons.at(i)->setText(lng(m_texts.firstButtonCaption + i));
        buttons.at(i)->setToolTip(lng(m_texts.firstButtonHint + i));
    }
    for (ColumnGrid *grid : std::as_const(m_grids))
        grid->Set_Lang();
}

void TableWindow::beginOpening()
{
    m_copiedGrid = nullptr;
    m_copiedCheckColumns.clear();
    for (ColumnGrid *grid : std::as_const(m_grids))
        grid->selectFirstCell();
}

ColumnGrid *TableWindow::activeGrid() const
{
    return m_grids.value(0);
}

void TableWindow::afterPasteRow(ColumnGrid &, int) {}

int TableWindow::currentRow() const
{
    const ColumnGrid *grid = activeGrid();
    return grid ? grid->currentRow() : 0;
}

void TableWindow::Btn_DelRowClick()
{
    ColumnGrid *grid = activeGrid();
    if (!grid)
        return;
    const int row = grid->currentRow();
    if (!askYesNo(deleteRowQuestion(row + 1)))
        return;
    const GridRowRules &rules = grid->rowRules();
    Grid_Delete_Row(row, *grid->gridModel(), rules.tickEmptiedLastRow, rules.lockEmptiedLastRow);
}

void TableWindow::Btn_InsRowClick()
{
    ColumnGrid *grid = activeGrid();
    if (!grid)
        return;
    Grid_Insert_Row(grid->currentRow(), *grid->gridModel(), true);
}

void TableWindow::Btn_CopyRowClick()
{
    ColumnGrid *grid = activeGrid();
    if (!grid)
        return;
    m_copiedCheckColumns = Grid_Copy_Row(*grid->gridModel(), grid->currentRow());
    m_copiedGrid = grid;
}

void TableWindow::Btn_PasteRowClick()
{
    ColumnGrid *grid = activeGrid();
    if (!grid)
        return;
    const int row = grid->currentRow();
    Grid_Paste_Row(*grid->gridModel(), row, copyDone(), m_copiedCheckColumns, grid->rowRules().blanksAreEmpty);
    afterPasteRow(*grid, row);
}
