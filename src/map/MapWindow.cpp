/*
 * Builds and drives the exchange memory map window. The constructor lays out the scrolling cell
 * grid with the status line under it and the problem list beside it, puts the legend in the bottom
 * panel, sizes the window to the whole grid and picks a first current byte. The map is not kept
 * here: refresh asks the source callback for the configuration, builds the map into MapCells,
 * refills the list and rewrites the status line, and every reader gets the map back through map().
 * Model changes only schedule a refresh, so a burst of signals leads to one rebuild. Choosing a
 * list line or a cell moves the current byte, and activating a byte steps through the opener's own
 * uses on it, reporting each one by useChosen.
 */
#include "map/MapWindow.h"

#include "common/WindowPanels.h"
#include "language/StringTable.h"
#include "map/MapCells.h"
#include "map/MapText.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCaptionEntry = 4140;
constexpr int kOutsideEntry = 4148;
// Fixed width of the list; the constructor also adds it into the window's starting width, so the
// two stay in step.
constexpr int kListWidth = 360;
// Margins and gap of the middle columns; the starting size counts it three times across and down,
// for two outer margins and one gap.
constexpr int kMargin = 6;
const QColor kProblemColour(180, 0, 0);

// One sample of the legend: the look of its cell, its text and the name of its label.
struct LegendItem
{
    MapCellLook look;
    int textEntry;
    const char *name;
};

const LegendItem kVariablesItem{{0xFF, 0, 0, false}, 4143, "L_Legend_Variables"};
const LegendItem kReadItem{{0, 0xFF, 0, false}, 4144, "L_Legend_Read"};
const LegendItem kWriteItem{{0, 0, 0xFF, false}, 4145, "L_Legend_Write"};
const LegendItem kLinkItem{{0xFF, 0xFF, 0, false}, 4147, "L_Legend_Link"};
// Shares its colour values with kVariablesItem and differs only in the last flag of its look;
// fillList also uses this look for the icon of every collision line.
const LegendItem kCollisionItem{{0xFF, 0, 0, true}, 4146, "L_Legend_Collision"};
// Set_Lang gives the label at each index the text of the item at that index here, and createLegend
// appends the labels in this same order, so both loops must walk this one array.
const LegendItem kLegend[] = {kVariablesItem, kReadItem, kWriteItem, kLinkItem, kCollisionItem};

// Paints one cell look into a pixmap one pixel smaller than a cell, the same size the list uses
// for its icons, so legend swatches and list icons match the cells.
QPixmap sample(const MapCellLook &look)
{
    QPixmap pixmap(MapCells::kCellSize - 1, MapCells::kCellSize - 1);
    QPainter painter(&pixmap);
    paintMapCell(painter, pixmap.rect(), look);
    return pixmap;
}

// The byte a list line leads to; -1 for a line about no byte.
constexpr int kByteRole = Qt::UserRole;

} // namespace

TFExchangeMap::TFExchangeMap(QDialog *opener, const QList<MapTable> &ownTables, Source source)
    : QDialog(opener), m_ownTables(ownTables), m_source(std::move(source)), m_layout(new TitledLayout(this)),
      m_scroll(new QScrollArea(this)), m_cells(new MapCells(m_scroll)), L_Status(new QLabel(this)),
      LB_Map(new QListWidget(this))
{
    setObjectName(QStringLiteral("FExchangeMap"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    m_scroll->setObjectName(QStringLiteral("SB_Map"));
    m_scroll->setWidget(m_cells);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setWordWrap(true);
    L_Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Fixed at two lines plus padding, so the status line keeps its height whether the text wraps
    // or not and the cell grid above it does not move.
    L_Status->setFixedHeight(2 * L_Status->fontMetrics().lineSpacing() + 8);
    L_Status->setContentsMargins(6, 2, 6, 2);
    LB_Map->setObjectName(QStringLiteral("LB_Map"));
    LB_Map->setFixedWidth(kListWidth);
    LB_Map->setWordWrap(true);
    LB_Map->setIconSize(QSize(MapCells::kCellSize - 1, MapCells::kCellSize - 1));

    auto *middle = new QWidget(this);
    auto *columns = new QHBoxLayout(middle);
    columns->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    columns->setSpacing(kMargin);
    auto *left = new QVBoxLayout;
    left->setSpacing(kMargin);
    left->addWidget(m_scroll, 1);
    left->addWidget(L_Status);
    columns->addLayout(left, 1);
    columns->addWidget(LB_Map);
    m_layout->setMiddle(middle);
    createLegend();
    // Large enough to show every cell without scrolling; placeCentred shrinks it to a smaller screen.
    const int frame = 2 * m_scroll->frameWidth();
    // Worked example: a cell grid 800 px wide in a scroll area with 1 px frames gives 800 + 2 +
    // 360 + 18 = 1180 px of window width.
    const int width = m_cells->width() + frame + kListWidth + 3 * kMargin;
    const int middleHeight = m_cells->height() + frame + L_Status->height() + 3 * kMargin;
    resize(width, m_layout->P_Title->height() + middleHeight + m_layout->P_Button->height());

    connect(m_cells, &MapCells::currentByteChanged, this, &TFExchangeMap::showCurrentByte);
    connect(m_cells, &MapCells::byteActivated, this, &TFExchangeMap::activateByte);
    // itemClicked is connected as well as currentItemChanged, because a click on the line that is
    // already current sends no change and would otherwise not bring the map back to that line's
    // byte.
    connect(LB_Map, &QListWidget::currentItemChanged, this, &TFExchangeMap::listItemChosen);
    connect(LB_Map, &QListWidget::itemClicked, this, &TFExchangeMap::listItemChosen);
    connect(LB_Map, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const int byte = item->data(kByteRole).toInt();
        // Lines that lead to no byte (the file error, uses outside the memory) store -1 and do
        // nothing when activated.
        if (byte >= 0)
            activateByte(byte);
    });
    // When the opener finishes, the map closes; WA_DeleteOnClose then deletes it too.
    if (opener)
        connect(opener, &QDialog::finished, this, &QWidget::close);
    setTabOrder(m_cells, LB_Map);

    // Set_Lang ends in refresh, which builds the map, so the search for a start byte below reads a
    // map that is already built.
    Set_Lang();
    // The first collision is what the user came for; without one, the first used byte.
    const ExchangeMap &shown = map();
    // usesOfByte holds one list of use indexes per byte. For example, if bytes 0 to 11 are unused
    // and byte 12 has a use, the iterator points at index 12, which becomes the current byte.
    const auto used = std::find_if(shown.usesOfByte.cbegin(), shown.usesOfByte.cend(),
                                   [](const QList<int> &uses) { return !uses.isEmpty(); });
    if (!shown.collisions.isEmpty())
        m_cells->setCurrentByte(shown.collisions.constFirst().firstByte);
    else if (used != shown.usesOfByte.cend())
        m_cells->setCurrentByte(int(used - shown.usesOfByte.cbegin()));
    // Called explicitly so that the status line and the scroll position follow the byte just
    // chosen, whether or not setCurrentByte signalled.
    showCurrentByte(m_cells->currentByte());
    m_cells->setFocus();
}

// Puts a swatch and a label for each legend item in the button panel; the labels get only their
// object names here and their texts in Set_Lang.
void TFExchangeMap::createLegend()
{
    auto *row = new QHBoxLayout(m_layout->P_Button);
    row->setContentsMargins(16, 4, 16, 4);
    row->setSpacing(6);
    for (const LegendItem &item : kLegend) {
        auto *swatch = new QLabel(m_layout->P_Button);
        swatch->setPixmap(sample(item.look));
        auto *text = new QLabel(m_layout->P_Button);
        text->setObjectName(QLatin1String(item.name));
        row->addWidget(swatch);
        row->addWidget(text);
        row->addSpacing(18);
        m_legendTexts.append(text);
    }
    row->addStretch(1);
}

void TFExchangeMap::Set_Lang()
{
    setWindowTitle(lng(kCaptionEntry));
    m_layout->P_Title->L_SW_Desc->setText(lng(kCaptionEntry));
    m_cells->setAccessibleName(lng(kCaptionEntry));
    for (int item = 0; item < m_legendTexts.size(); ++item)
        m_legendTexts.at(item)->setText(lng(kLegend[item].textEntry));
    // Refreshes as well, because the list lines and the status line are built with lng and must
    // follow a change of language.
    refresh();
}

void TFExchangeMap::showMap()
{
    // Centres the window only when it is not yet visible; a window that is already open keeps its
    // place and is just raised and activated.
    if (!isVisible())
        placeCentred(this);
    show();
    raise();
    activateWindow();
}

const ExchangeMap &TFExchangeMap::map() const
{
    return m_cells->map();
}

void TFExchangeMap::refresh()
{
    // Clearing the flag first means that a direct call also cancels a queued refresh, since the
    // timer lambda checks the flag before it runs.
    m_refreshPending = false;
    const MapConfiguration configuration = m_source();
    m_cells->setMap(buildExchangeMap(configuration.variables, configuration.rules));
    fillList(configuration);
    showCurrentByte(m_cells->currentByte());
}

void TFExchangeMap::followModel(const QAbstractItemModel *model)
{
    // Every kind of model change, resets and layout changes included, goes to scheduleRefresh
    // rather than to refresh.
    connect(model, &QAbstractItemModel::dataChanged, this, &TFExchangeMap::scheduleRefresh);
    connect(model, &QAbstractItemModel::modelReset, this, &TFExchangeMap::scheduleRefresh);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TFExchangeMap::scheduleRefresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TFExchangeMap::scheduleRefresh);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TFExchangeMap::scheduleRefresh);
}

// Coalesces changes: the first change sets the flag and queues a zero-delay timer, and any change
// before the timer fires returns here at once. For example, a paste that emits dataChanged for ten
// cells causes one rebuild. Because the timer has this window as its context, it is dropped if the
// window is deleted first.
void TFExchangeMap::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending)
            refresh();
    });
}

void TFExchangeMap::fillList(const MapConfiguration &configuration)
{
    const ExchangeMap &shown = map();
    // Blocks signals so that clear() and the new items send no currentItemChanged; without it, a
    // refresh would move the current byte to whatever line became current.
    const QSignalBlocker quiet(LB_Map);
    LB_Map->clear();
    // Each line stores its target byte under kByteRole and repeats its text as its tool tip;
    // problem lines are drawn in the problem colour.
    const auto add = [this](const QString &text, int byte, const QIcon &icon, bool problem) {
        auto *item = new QListWidgetItem(icon, text, LB_Map);
        item->setData(kByteRole, byte);
        item->setToolTip(text);
        if (problem)
            item->setForeground(kProblemColour);
    };
    // The file error always comes first, then the collisions, the links and the uses outside the
    // memory, in the order the map holds them.
    if (!configuration.fileError.isEmpty())
        add(configuration.fileError, -1, {}, true);
    const QIcon collisionIcon(sample(kCollisionItem.look));
    for (const MapCollision &collision : shown.collisions)
        add(mapByteRangeText(collision.firstByte, collision.lastByte) + QStringLiteral(": ") +
                mapCollisionText(shown, collision),
            collision.firstByte, collisionIcon, true);
    const QIcon linkIcon(sample(kLinkItem.look));
    for (const MapLink &link : shown.links)
        add(mapByteRangeText(link.firstByte, link.lastByte) + QStringLiteral(": ") + mapLinkText(shown, link),
            link.firstByte, linkIcon, false);
    // Uses outside the memory have no cell, so their lines carry -1 and are marked as problems.
    for (const MapOutside &outside : shown.outside)
        add(lng(kOutsideEntry) + QStringLiteral(": ") + mapOutsideText(outside), -1, {}, true);
}

void TFExchangeMap::showCurrentByte(int byte)
{
    L_Status->setText(mapByteLines(map(), byte).join(QStringLiteral("; ")));
    const QRect cell = m_cells->cellRect(byte);
    // Scrolls with a margin of one cell around the cell's centre, so the current cell is not left
    // hidden at the edge of the view.
    m_scroll->ensureVisible(cell.center().x(), cell.center().y(), cell.width(), cell.height());
}

void TFExchangeMap::listItemChosen(QListWidgetItem *item)
{
    // A null item arrives when the list has no current item.
    if (!item)
        return;
    const int byte = item->data(kByteRole).toInt();
    if (byte >= 0)
        m_cells->setCurrentByte(byte);
}

// Ignores bytes outside the map. Only uses whose table is one of the opener's own tables count, so
// a byte used only by other tables does nothing.
void TFExchangeMap::activateByte(int byte)
{
    const ExchangeMap &shown = map();
    if (byte < 0 || byte >= shown.usesOfByte.size())
        return;
    QList<int> own;
    for (int index : shown.usesOfByte.at(byte)) {
        if (m_ownTables.contains(shown.uses.at(index).table))
            own.append(index);
    }
    if (own.isEmpty())
        return;
    // Activating the same byte again advances the counter; a different byte starts again at 0.
    m_activations = byte == m_lastActivatedByte ? m_activations + 1 : 0;
    m_lastActivatedByte = byte;
    // The modulo wraps the cycle. For example, with own uses [4, 9] on byte 12, the first
    // activation chooses use 4, the second use 9 and the third use 4 again.
    const MapUse &use = shown.uses.at(own.at(m_activations % own.size()));
    emit useChosen(use.table, use.row);
}
