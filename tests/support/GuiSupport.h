#pragma once

// Helpers for the window tests: colour contrast as WCAG defines it, the accessible names a screen reader
// hears, and walking the focus with the Tab key.

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <cmath>
#include <tuple>

// The relative luminance of a colour (WCAG 2): each sRGB channel made linear, then weighted.
inline double relativeLuminance(const QColor &colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

// The contrast ratio of two colours, from 1 (same) to 21 (black on white).
inline double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The colour most pixels of the area have: the background a text is drawn on.
inline QColor mostCommonColour(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return QColor::fromRgb(best);
}

// The name a screen reader gives the widget.
inline QString accessibleNameOf(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Presses Tab on the focused widget until the named widget has the focus; false when it never comes
// within the given number of presses.
inline bool tabTo(const QString &objectName, int maxPresses = 80)
{
    for (int k = 0; k < maxPresses; ++k) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->objectName() == objectName)
            return true;
        if (!focus)
            return false;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->objectName() == objectName;
}

// Types the text key by key, each key going where the focus is at that moment (a key may move it on).
inline void typeIntoFocus(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Presses one key on the focused widget.
inline void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The six row buttons of a table window, as both grid windows show them in English: caption with its
// mnemonic, hint, place in the button panel, and never a default button.
inline void verifyRowButtons(const QWidget &window)
{
    const QList<std::tuple<const char *, const char *, const char *, int>> buttons{
        {"Btn_OK", "&OK", "Confirm and save the SNMP Trap List", 16},
        {"Btn_Cancel", "&Cancel", "Exit without save the SNMP Trap List", 134},
        {"Btn_DelRow", "&Delete Row", "Delete the selected Row in the table", 252},
        {"Btn_InsRow", "&Insert Row", "Insert a Row in the Table", 370},
        {"Btn_CopyRow", "Copy &Row", "Copy all Fields of the Selected Row", 488},
        {"Btn_PasteRow", "&Paste Row", "Paste the Copied Fields in the Selected Row", 606},
    };
    for (const auto &[name, caption, hint, left] : buttons) {
        auto *button = window.findChild<QPushButton *>(name);
        QVERIFY2(button, name);
        QCOMPARE(button->text(), QString(caption));
        QCOMPARE(button->toolTip(), QString(hint));
        QCOMPARE(button->geometry(), QRect(left, 6, 110, 28));
        QVERIFY(!button->autoDefault());
    }
}
