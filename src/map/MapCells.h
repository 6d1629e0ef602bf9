#pragma once

#include "map/ExchangeMap.h"

#include <QWidget>

class QPainter;

// What one cell of the map shows: the bits each kind of user takes of the byte (0xFF for the whole byte,
// 0 for none) and whether the byte lies in a collision.
struct MapCellLook
{
    quint8 variableBits = 0;
    quint8 readBits = 0;
    quint8 writeBits = 0;
    bool collision = false;
};

// The look of a byte of the map.
MapCellLook mapCellLook(const ExchangeMap &map, int byte);

// Paints one cell: an unused byte pale grey; each kind of user on the byte a band of its colour, one above
// the other (OPC UA variables blue, SNMP read rules green, SNMP write rules orange); where a kind uses only
// some bits, its band shows the eight bits as two rows of four, bit 7 at the top left, the used ones in
// full colour; a collision a thick red frame around the bands. The legend paints its samples with it too.
void paintMapCell(QPainter &painter, const QRect &cell, const MapCellLook &look);

// The 2000 bytes of the exchange memory as a grid of cells, 50 to a line, the address of each line at its
// left and the byte numbers 0 to 45 above every fifth column; one widget paints them all. Hovering a cell
// shows a tool tip naming the byte and everything on it. One cell is current: the arrow keys move it
// (Page Up and Page Down ten lines, Home and End to the ends of its line, with Ctrl to the ends of the
// memory), a click makes the clicked cell current, and a click, Enter or Space activates it.
class MapCells : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBytesPerLine = 50;
    static constexpr int kCellSize = 20;
    static constexpr int kAddressWidth = 44;
    static constexpr int kHeaderHeight = 16;

    explicit MapCells(QWidget *parent);

    void setMap(const ExchangeMap &map);
    const ExchangeMap &map() const { return m_map; }

    int currentByte() const { return m_current; }
    void setCurrentByte(int byte);

    // The cell of a byte, in the widget; the byte under a point, -1 where there is none.
    QRect cellRect(int byte) const;
    int byteAt(const QPoint &point) const;
    // The tool tip of a byte: one line for the byte, then one for each use, collision and link on it.
    QString toolTipOf(int byte) const;

    QSize sizeHint() const override;

signals:
    void currentByteChanged(int byte);
    void byteActivated(int byte);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    ExchangeMap m_map;
    QList<MapCellLook> m_looks; // per byte, worked out once per map
    int m_current = 0;
};
