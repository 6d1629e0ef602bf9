#pragma once

#include "check/ConfigurationCheck.h"

#include <QList>
#include <QTreeWidget>

// The list of problems a table window shows below its grid after Check: one line per problem with its
// severity, file, row, attribute and text, or one line saying there is none. Clicking a line, or Enter on
// it, chooses its problem; the window then selects the cell.
class CheckPanel : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CheckPanel(QWidget *parent);

    // Fills the list with the problems in their order, in the texts of the language in use, and shows it.
    void showProblems(const QList<ConfigurationProblem> &problems);
    // Headers, accessible name and severities from the string table; a problem keeps the text it was found with.
    void Set_Lang();
    // Empties and hides the list: what it said belongs to an earlier opening.
    void clearProblems();

    const QList<ConfigurationProblem> &problems() const { return m_problems; }

signals:
    void problemChosen(const ConfigurationProblem &problem);

private:
    void fillItems();
    void chooseItem(QTreeWidgetItem *item);

    QList<ConfigurationProblem> m_problems;
    bool m_checked = false; // a check has filled the list since the last clearProblems
};
