#pragma once

#include "map/ExchangeMap.h"

#include <QDialog>
#include <QList>

#include <functional>

class MapCells;
class QAbstractItemModel;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollArea;
class TitledLayout;

// What the map is drawn from: the variables and rules as the opening window holds them (its unsaved edits
// included), and the error of a project file that could not be read, whose tables the map leaves out.
struct MapConfiguration
{
    QList<OpcUaVariable> variables;
    SnmpRules rules;
    QString fileError;
};

// The exchange memory map of the open configuration, a window beside the table window that opened it:
// the cells of the 2000 bytes coloured by their users with the collisions marked, a legend, a status line
// with what the current cell holds, and a list of the collisions, links and uses outside the memory (a
// click on a line makes its first byte current, Enter or a double click on it activates that byte).
// Activating a cell used by the opener's own tables selects that row in the opener; activating it again
// goes on to the next such use on the cell. The map is modeless, stays open beside its opener, follows the
// opener's grids and closes with the opener.
class TFExchangeMap : public QDialog
{
    Q_OBJECT

public:
    using Source = std::function<MapConfiguration()>;

    // The map of what source gives, for the opener whose tables are ownTables; it deletes itself on closing.
    TFExchangeMap(QDialog *opener, const QList<MapTable> &ownTables, Source source);

    void Set_Lang();
    // Shows the window, or brings it to the front.
    void showMap();
    // Reads the source again and redraws; the current cell stays.
    void refresh();
    // Refreshes once, on the next turn of the event loop, after any change of the model.
    void followModel(const QAbstractItemModel *model);
    // A click or Enter on a byte: the next use of the opener's tables on it is chosen.
    void activateByte(int byte);

    const ExchangeMap &map() const;
    MapCells *cells() const { return m_cells; }
    QListWidget *list() const { return LB_Map; }
    QLabel *statusLine() const { return L_Status; }

signals:
    // A use of the opener's tables was chosen: its table and grid row (1 for the first row).
    void useChosen(MapTable table, int row);

private:
    void createLegend();
    void fillList(const MapConfiguration &configuration);
    void showCurrentByte(int byte);
    void listItemChosen(QListWidgetItem *item);
    void scheduleRefresh();

    QList<MapTable> m_ownTables;
    Source m_source;
    TitledLayout *m_layout;
    QScrollArea *m_scroll;
    MapCells *m_cells;
    QLabel *L_Status;
    QListWidget *LB_Map;
    QList<QLabel *> m_legendTexts;
    bool m_refreshPending = false;
    int m_lastActivatedByte = -1;
    int m_activations = 0;
};
