/*
 * Lists configuration problems in a five-column tree and reports the one the user clicks or
 * activates. showProblems stores the list and shows the panel, Set_Lang rebuilds the rows from the
 * stored list after a language change, and clearProblems empties and hides it. Each row keeps its
 * index into m_problems, which chooseItem uses to emit problemChosen.
 */
#include "check/CheckPanel.h"

#include "language/StringTable.h"

#include <QHeaderView>
#include <QStyle>

namespace {

enum PanelColumn { kSeverityColumn, kFileColumn, kRowColumn, kAttributeColumn, kTextColumn, kPanelColumnCount };

// Enough for the severity, file and attribute names without cutting them; the text takes the rest.
constexpr int kColumnWidths[] = {90, 130, 50, 200};
// The header and about four problems, in text lines.
constexpr int kLinesInSight = 7;

} // namespace

CheckPanel::CheckPanel(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("P_Check"));
    setColumnCount(kPanelColumnCount);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The text column gets no fixed width; as the stretched last section, it takes the remaining
    // room.
    for (int column = 0; column < kTextColumn; ++column)
        setColumnWidth(column, kColumnWidths[column]);
    header()->setStretchLastSection(true);
    // Shown below a grid that took all the room, the list keeps a few lines in sight.
    setMinimumHeight(fontMetrics().height() * kLinesInSight);
    Set_Lang();
    connect(this, &QTreeWidget::itemClicked, this, &CheckPanel::chooseItem);
    connect(this, &QTreeWidget::itemActivated, this, &CheckPanel::chooseItem);
    hide();
}

void CheckPanel::showProblems(const QList<ConfigurationProblem> &problems)
{
    m_problems = problems;
    // Marks that a check ran, so from now on Set_Lang refills the rows, and an empty list still
    // shows the no-problem row.
    m_checked = true;
    Set_Lang();
    // The first row becomes current; for an empty list it is the only row.
    setCurrentItem(topLevelItem(0));
    show();
}

void CheckPanel::Set_Lang()
{
    setAccessibleName(lng(4182));
    setHeaderLabels({lng(4183), lng(4178), lng(4179), lng(4180), lng(4181)});
    if (m_checked)
        fillItems();
}

void CheckPanel::fillItems()
{
    clear();
    QList<QTreeWidgetItem *> items;
    // An empty list shows a single informational row. It carries no index, so clicking it emits
    // nothing.
    if (m_problems.isEmpty()) {
        auto *item = new QTreeWidgetItem;
        item->setIcon(kSeverityColumn, style()->standardIcon(QStyle::SP_MessageBoxInformation));
        item->setText(kTextColumn, lng(4175));
        items.append(item);
    }
    for (int i = 0; i < m_problems.size(); ++i) {
        const ConfigurationProblem &problem = m_problems.at(i);
        const bool error = problem.severity == ProblemSeverity::Error;
        auto *item = new QTreeWidgetItem;
        item->setIcon(kSeverityColumn,
                      style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning));
        item->setText(kSeverityColumn, lng(error ? 4176 : 4177));
        item->setText(kFileColumn, problem.fileName());
        // A row of 0 or less means the problem has no row and is shown as an empty cell.
        item->setText(kRowColumn, problem.row > 0 ? QString::number(problem.row) : QString());
        item->setText(kAttributeColumn, problem.attribute());
        item->setText(kTextColumn, problem.text);
        item->setToolTip(kTextColumn, problem.text);
        // The problem's position in m_problems, read back by chooseItem.
        item->setData(kSeverityColumn, Qt::UserRole, i);
        items.append(item);
    }
    addTopLevelItems(items);
}

void CheckPanel::clearProblems()
{
    m_problems.clear();
    m_checked = false;
    clear();
    hide();
}

void CheckPanel::chooseItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QVariant index = item->data(kSeverityColumn, Qt::UserRole);
    // Rows without an index, such as the no-problem row, are ignored.
    if (!index.isValid())
        return;
    emit problemChosen(m_problems.at(index.toInt()));
}
