/*
 * Draws the exchange map as a grid of byte cells and lets the user pick one. mapCellLook reduces
 * one byte of an ExchangeMap to the bits each table uses plus a collision flag, and paintMapCell
 * turns that look into coloured bands. MapCells keeps a copy of the map with one precomputed look
 * per byte, and it repaints only the cells that a paint event asks for. It also keeps one current
 * cell, reporting changes to it through currentByteChanged, while clicks and keys report
 * activation through byteActivated. cellRect and byteAt must agree on the geometry, so that
 * hovering, clicks and repaints all hit the same cell.
 */
#include "map/MapCells.h"

#include "map/MapText.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// 2000 / 50 = 40 lines.
constexpr int kLines = kExchangeMemorySize / MapCells::kBytesPerLine;
constexpr int kPageLines = 10;
// The frame that marks a collision, thick enough to be seen at once across the whole map; it covers the
// gap around the cell too, so that neighbouring collisions join into one red block.
constexpr int kCollisionFrame = 4;

const QColor kEmptyColour(228, 228, 228);
const QColor kVariableColour(60, 120, 220);
const QColor kReadColour(50, 170, 80);
const QColor kWriteColour(245, 150, 30);
const QColor kCollisionColour(220, 0, 0);
const QColor kCurrentColour(0, 0, 0);

// An unused bit of a partly used byte: the kind's colour, faded.
QColor faded(const QColor &colour)
{
    // Each channel moves three quarters of the way toward 255: a channel of 60 becomes (60 + 765)
    // / 4 = 206.
    return QColor((colour.red() + 3 * 255) / 4, (colour.green() + 3 * 255) / 4, (colour.blue() + 3 * 255) / 4);
}

// The eight bits as two rows of four, bit 7 at the top left, bit 0 at the bottom right.
void paintBits(QPainter &painter, const QRect &band, quint8 bits, const QColor &colour)
{
    painter.fillRect(band, faded(colour));
    // Slot 0 is bit 7 at column 0, row 0; slot 4 is bit 3 at column 0, row 1.
    for (int slot = 0; slot < 8; ++slot) {
        const int bit = 7 - slot;
        if (!(bits & (1u << bit)))
            continue;
        const int column = slot % 4;
        const int row = slot / 4;
        // Edges are worked out from the band size, so the four squares meet without gaps; for a
        // width of 19 the edges fall at 0, 4, 9, 14 and 19.
        const int left = band.left() + column * band.width() / 4;
        const int right = band.left() + (column + 1) * band.width() / 4;
        const int top = band.top() + row * band.height() / 2;
        const int bottom = band.top() + (row + 1) * band.height() / 2;
        painter.fillRect(QRect(left, top, right - left, bottom - top), colour);
    }
}

} // namespace

MapCellLook mapCellLook(const ExchangeMap &map, int byte)
{
    MapCellLook look;
    // A byte outside usesOfByte gets an empty look: no bits and no collision.
    if (byte < 0 || byte >= map.usesOfByte.size())
        return look;
    // The bits of several uses of one table are ORed, so two variables on one byte show as a
    // single band.
    for (int index : map.usesOfByte.at(byte)) {
        const MapUse &use = map.uses.at(index);
        const quint8 bits = use.bitsOfByte(byte);
        switch (use.table) {
        case MapTable::Variables:
            look.variableBits |= bits;
            break;
        case MapTable::ReadRules:
            look.readBits |= bits;
            break;
        case MapTable::WriteRules:
            look.writeBits |= bits;
            break;
        }
    }
    look.collision = map.collidesAt(byte);
    return look;
}

void paintMapCell(QPainter &painter, const QRect &cell, const MapCellLook &look)
{
    QRect inside = cell;
    if (look.collision) {
        // The red fill reaches one pixel past the cell into the gap, and the bands are then drawn
        // inside a 4-pixel frame.
        painter.fillRect(cell.adjusted(-1, -1, 1, 1), kCollisionColour);
        inside = cell.adjusted(kCollisionFrame, kCollisionFrame, -kCollisionFrame, -kCollisionFrame);
    }
    const QList<QPair<quint8, QColor>> kinds{
        {look.variableBits, kVariableColour}, {look.readBits, kReadColour}, {look.writeBits, kWriteColour}};
    QList<QPair<quint8, QColor>> bands;
    for (const auto &kind : kinds) {
        if (kind.first)
            bands.append(kind);
    }
    // Only kinds with at least one bit get a band, so a byte used by one kind is filled by that
    // kind's band alone.
    if (bands.isEmpty()) {
        painter.fillRect(inside, kEmptyColour);
        return;
    }
    for (int i = 0; i < bands.size(); ++i) {
        // Integer division shares out the height: with an inside height of 19 and two bands, they
        // span 0 to 9 and 9 to 19.
        const int top = inside.top() + i * inside.height() / int(bands.size());
        const int bottom = inside.top() + (i + 1) * inside.height() / int(bands.size());
        const QRect band(inside.left(), top, inside.width(), bottom - top);
        // A kind that uses the whole byte gets one solid band; otherwise its eight bit squares are
        // shown.
        if (bands.at(i).first == 0xFF)
            painter.fillRect(band, bands.at(i).second);
        else
            paintBits(painter, band, bands.at(i).first, bands.at(i).second);
    }
}

MapCells::MapCells(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MapCells"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent first fills its whole area with the base colour, so Qt need not clear the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The grid never changes size: 44 + 50 * 20 + 1 = 1045 by 16 + 40 * 20 + 1 = 817 pixels.
    setFixedSize(sizeHint());
    // One look per byte, so that setMap can assign by index; until setMap is called every cell
    // paints as empty.
    m_looks.resize(kExchangeMemorySize);
}

QSize MapCells::sizeHint() const
{
    return {kAddressWidth + kBytesPerLine * kCellSize + 1, kHeaderHeight + kLines * kCellSize + 1};
}

void MapCells::setMap(const ExchangeMap &map)
{
    m_map = map;
    // Looks are worked out once here, so painting does not scan the uses again.
    for (int byte = 0; byte < kExchangeMemorySize; ++byte)
        m_looks[byte] = mapCellLook(m_map, byte);
    update();
}

void MapCells::setCurrentByte(int byte)
{
    // The byte is clamped first, so Left on byte 0 or Right on byte 1999 leaves the current byte
    // as it is and emits nothing.
    byte = qBound(0, byte, kExchangeMemorySize - 1);
    if (byte == m_current)
        return;
    const QRect before = cellRect(m_current);
    m_current = byte;
    // The old and new cells are both repainted with two pixels to spare, which covers the current
    // frame drawn around the cell with a pen up to two pixels wide.
    update(before.adjusted(-2, -2, 2, 2));
    update(cellRect(m_current).adjusted(-2, -2, 2, 2));
    emit currentByteChanged(m_current);
}

QRect MapCells::cellRect(int byte) const
{
    const int line = byte / kBytesPerLine;
    const int column = byte % kBytesPerLine;
    // One pixel of each pitch is the gap between cells.
    return {kAddressWidth + column * kCellSize + 1, kHeaderHeight + line * kCellSize + 1, kCellSize - 1, kCellSize - 1};
}

int MapCells::byteAt(const QPoint &point) const
{
    const int x = point.x() - kAddressWidth;
    const int y = point.y() - kHeaderHeight;
    // This is checked before dividing because integer division rounds toward zero: a point 5
    // pixels left of the grid would otherwise map to column 0.
    if (x < 0 || y < 0)
        return -1;
    // The gap pixel at the left and top of each pitch counts as the cell that follows it.
    const int column = x / kCellSize;
    const int line = y / kCellSize;
    if (column >= kBytesPerLine || line >= kLines)
        return -1;
    return line * kBytesPerLine + column;
}

QString MapCells::toolTipOf(int byte) const
{
    return mapByteLines(m_map, byte).join(QLatin1Char('\n'));
}

bool MapCells::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const int byte = byteAt(help->pos());
    // Over the header, the address column or the outer border there is no byte: any tool tip is
    // hidden, and the event is ignored but still reported as handled.
    if (byte < 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Passing the cell's rect makes Qt hide the tip once the pointer leaves that cell, so moving
    // to a neighbour shows the neighbour's text.
    QToolTip::showText(help->globalPos(), toolTipOf(byte), this, cellRect(byte));
    return true;
}

void MapCells::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, palette().base());
    painter.setPen(palette().text().color());
    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);

    // Column numbers 0, 5, ..., 45 are drawn only when the area to repaint reaches the header.
    if (area.top() < kHeaderHeight) {
        for (int column = 0; column < kBytesPerLine; column += 5) {
            const QRect label(kAddressWidth + column * kCellSize, 0, 2 * kCellSize, kHeaderHeight);
            painter.drawText(label.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number(column));
        }
    }
    const int firstLine = qMax(0, (area.top() - kHeaderHeight) / kCellSize);
    const int lastLine = qMin(kLines - 1, (area.bottom() - kHeaderHeight) / kCellSize);
    for (int line = firstLine; line <= lastLine; ++line) {
        const int top = kHeaderHeight + line * kCellSize;
        if (area.left() < kAddressWidth)
            painter.drawText(QRect(0, top, kAddressWidth - 6, kCellSize), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(line * kBytesPerLine));
        for (int column = 0; column < kBytesPerLine; ++column) {
            const int byte = line * kBytesPerLine + column;
            const QRect cell = cellRect(byte);
            // The test rect is widened by one pixel because a collision's red fill reaches into
            // the gap.
            if (cell.adjusted(-1, -1, 1, 1).intersects(area))
                paintMapCell(painter, cell, m_looks.at(byte));
        }
    }

    // The current frame is drawn last, so it shows on top of a collision's red fill.
    const QRect current = cellRect(m_current);
    if (!current.adjusted(-2, -2, 2, 2).intersects(area))
        return;
    // The current cell: a black frame, thicker while the map has the keyboard.
    const int width = hasFocus() ? 2 : 1;
    painter.setPen(QPen(kCurrentColour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(current.adjusted(-1, -1, 0, 0));
}

void MapCells::mousePressEvent(QMouseEvent *event)
{
    const int byte = byteAt(event->position().toPoint());
    // Other buttons, and clicks outside the cells, go to QWidget.
    if (event->button() != Qt::LeftButton || byte < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Focus is taken first, so the thicker frame shows when the current cell is repainted.
    setFocus(Qt::MouseFocusReason);
    setCurrentByte(byte);
    emit byteActivated(byte);
}

void MapCells::keyPressEvent(QKeyEvent *event)
{
    const int line = m_current / kBytesPerLine;
    const int column = m_current % kBytesPerLine;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Up and down keep the column and stop at the first and last line.
    const auto lineBy = [&](int lines) { return qBound(0, line + lines, kLines - 1) * kBytesPerLine + column; };
    switch (event->key()) {
    case Qt::Key_Left:
        // Left and Right step through byte numbers, so Right on the last byte of a line moves to
        // the first byte of the next: byte 49 goes to 50.
        setCurrentByte(m_current - 1);
        return;
    case Qt::Key_Right:
        setCurrentByte(m_current + 1);
        return;
    case Qt::Key_Up:
        setCurrentByte(lineBy(-1));
        return;
    case Qt::Key_Down:
        setCurrentByte(lineBy(1));
        return;
    case Qt::Key_PageUp:
        setCurrentByte(lineBy(-kPageLines));
        return;
    case Qt::Key_PageDown:
        setCurrentByte(lineBy(kPageLines));
        return;
    case Qt::Key_Home:
        // Home goes to the line's first byte, and Ctrl+Home goes to byte 0.
        setCurrentByte(control ? 0 : line * kBytesPerLine);
        return;
    case Qt::Key_End:
        setCurrentByte(control ? kExchangeMemorySize - 1 : line * kBytesPerLine + kBytesPerLine - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Activation is reported without moving the current byte.
        emit byteActivated(m_current);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void MapCells::focusInEvent(QFocusEvent *event)
{
    // The frame width depends on hasFocus, so the current cell is repainted whenever focus arrives
    // or leaves.
    update(cellRect(m_current).adjusted(-2, -2, 2, 2));
    QWidget::focusInEvent(event);
}

void MapCells::focusOutEvent(QFocusEvent *event)
{
    update(cellRect(m_current).adjusted(-2, -2, 2, 2));
    QWidget::focusOutEvent(event);
}
