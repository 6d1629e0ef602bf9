#include "opcua/OpcUaWindow.h"

#include "common/DataTypes.h"
#include "common/GridDelegates.h"
#include "common/GridModel.h"
#include "common/GridRows.h"
#include "common/Prompt.h"
#include "common/WindowPanels.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "opcua/OpcUaServerFile.h"
#include "opcua/OpcUaVariables.h"

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 1200;
constexpr int kClientHeight = 337;
constexpr int kHeaderHeight = 22;
constexpr int kRowHeight = 20;

struct ColumnLook
{
    int headerEntry;
    int width;
    QColor colour;
};

// Header entry, width and cell colour of each column, column 0 being the fixed row numbers.
const ColumnLook kColumns[kOpcUaColumnCount] = {
    {1414, 40, QColor(240, 240, 240)},  {1415, 50, QColor(255, 216, 176)},  {1416, 120, QColor(224, 250, 254)},
    {1417, 100, QColor(168, 255, 168)}, {1418, 100, QColor(168, 255, 168)}, {1419, 280, QColor(252, 214, 244)},
    {1429, 100, QColor(252, 214, 244)}, {1420, 280, QColor(255, 255, 255)},
};

QFont tahoma(bool bold)
{
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(bold);
    return font;
}

} // namespace

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(QWidget *parent) : QDialog(parent)
{
    FormCreate();
}

void TFOPC_UA_Server_Access::FormCreate()
{
    setObjectName(QStringLiteral("FOPC_UA_Server_Access"));
    setFont(QFont(QStringLiteral("Verdana"), 8));
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(248, 247, 237));
    setPalette(background);
    setAutoFillBackground(true);
    setFixedSize(kClientWidth, kClientHeight);

    VarType = opcUaDataTypeNames();
    RWType = {kAccessReadOnly, kAccessReadWrite};

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *title = new TitlePanel(this);
    L_SW_Code = title->L_SW_Code;
    L_SW_Desc = title->L_SW_Desc;
    L_SW_Desc->setStyleSheet(QStringLiteral("color: grey"));
    layout->addWidget(title);
    ASG = new QTableView(this);
    ASG->setObjectName(QStringLiteral("ASG"));
    layout->addWidget(ASG, 1);
    layout->addWidget(createButtonPanel());

    Init_Table();
    Set_Lang();
}

QWidget *TFOPC_UA_Server_Access::createButtonPanel()
{
    QFrame *panel = makeButtonPanel(this);
    Btn_OK = makePanelButton(panel, "Btn_OK", 16);
    Btn_Cancel = makePanelButton(panel, "Btn_Cancel", 134);
    Btn_DelRow = makePanelButton(panel, "Btn_DelRow", 252);
    Btn_InsRow = makePanelButton(panel, "Btn_InsRow", 370);
    Btn_CopyRow = makePanelButton(panel, "Btn_CopyRow", 488);
    Btn_PasteRow = makePanelButton(panel, "Btn_PasteRow", 606);
    connect(Btn_OK, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_PasteRowClick);
    return panel;
}

void TFOPC_UA_Server_Access::Init_Table()
{
    m_model = new GridModel(kOpcUaRowCount, kOpcUaColumnCount, this);
    setupOpcUaGrid(*m_model);
    const QFont cellFont = tahoma(false);
    for (int column = 0; column < kOpcUaColumnCount; ++column) {
        m_model->setColumnRoleData(column, Qt::BackgroundRole, kColumns[column].colour);
        m_model->setColumnRoleData(column, Qt::FontRole, cellFont);
    }
    m_model->setColumnRoleData(kOpcUaNumberColumn, Qt::TextAlignmentRole, int(Qt::AlignCenter));
    m_model->setColumnRoleData(kOpcUaEnableColumn, Qt::TextAlignmentRole, int(Qt::AlignCenter));

    ASG->setModel(m_model);
    ASG->setFont(cellFont);
    ASG->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ASG->setSelectionBehavior(QAbstractItemView::SelectItems);
    ASG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ASG->setWordWrap(false);
    // Column 0 carries the row numbers, so the view's own row header is not needed.
    ASG->verticalHeader()->hide();
    ASG->verticalHeader()->setMinimumSectionSize(kRowHeight);
    ASG->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView *header = ASG->horizontalHeader();
    header->setFont(tahoma(true));
    header->setFixedHeight(kHeaderHeight);
    header->setHighlightSections(false);
    for (int column = 0; column < kOpcUaColumnCount; ++column)
        header->resizeSection(column, kColumns[column].width);

    ASG->setItemDelegateForColumn(kOpcUaEnableColumn, new GridCheckBoxDelegate(ASG));
    m_typeDelegate = new GridComboBoxDelegate(VarType, ASG);
    ASG->setItemDelegateForColumn(kOpcUaTypeColumn, m_typeDelegate);
    ASG->setItemDelegateForColumn(kOpcUaReadWriteColumn, new GridComboBoxDelegate(RWType, ASG));
    connect(m_typeDelegate, &GridComboBoxDelegate::itemChosen, this, &TFOPC_UA_Server_Access::ASGComboChange);
}

void TFOPC_UA_Server_Access::Set_Lang()
{
    setWindowTitle(lng(1400));
    L_SW_Desc->setText(lng(1401));
    ASG->setAccessibleName(lng(1400));
    const QList<QPushButton *> buttons = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons.at(i)->setText(lng(1402 + i));
        buttons.at(i)->setToolTip(lng(1408 + i));
    }
    for (int column = 0; column < kOpcUaColumnCount; ++column)
        m_model->setHeaderData(column, Qt::Horizontal, lng(kColumns[column].headerEntry));
}

bool TFOPC_UA_Server_Access::FormShow()
{
    QList<OpcUaVariable> variables;
    const FileResult read = readOpcUaServerFile(workspace().opcUaServerPath, &variables);
    if (!read.ok) {
        showError(read.error);
        return false;
    }
    loadOpcUaGrid(*m_model, variables);
    Do_Copy = false;
    m_copiedCheckColumns.clear();
    ASG->clearSelection();
    ASG->setCurrentIndex(m_model->index(0, kOpcUaEnableColumn));
    ASG->scrollToTop();
    return true;
}

int TFOPC_UA_Server_Access::currentRow() const
{
    const QModelIndex current = ASG->currentIndex();
    return current.isValid() ? current.row() : 0;
}

bool TFOPC_UA_Server_Access::Controllo_dati()
{
    const OpcUaCheckResult result = ::Controllo_dati(*m_model);
    if (result.ok())
        return true;
    ASG->setCurrentIndex(m_model->index(result.row - 1, kOpcUaPositionColumn));
    showError(result.message);
    return false;
}

void TFOPC_UA_Server_Access::Btn_OKClick()
{
    if (!Controllo_dati())
        return;
    const FileResult written = writeOpcUaServerFile(workspace().opcUaServerPath, opcUaGridVariables(*m_model));
    if (!written.ok) {
        showError(written.error);
        return;
    }
    accept();
}

void TFOPC_UA_Server_Access::Btn_DelRowClick()
{
    const int row = currentRow();
    if (askYesNo(formatEntryNumbers(lng(1428), {row + 1})))
        Grid_Delete_Row(row, *m_model, true);
}

void TFOPC_UA_Server_Access::Btn_InsRowClick()
{
    Grid_Insert_Row(currentRow(), *m_model, true);
}

void TFOPC_UA_Server_Access::Btn_CopyRowClick()
{
    m_copiedCheckColumns = Grid_Copy_Row(*m_model, currentRow());
    Do_Copy = true;
}

void TFOPC_UA_Server_Access::Btn_PasteRowClick()
{
    pasteOpcUaRow(*m_model, currentRow(), Do_Copy, m_copiedCheckColumns);
}

void TFOPC_UA_Server_Access::ASGComboChange(const QModelIndex &index, const QString &text)
{
    if (index.isValid() && index.column() == kOpcUaTypeColumn)
        VarSetLength(*m_model, text, index.row());
}
