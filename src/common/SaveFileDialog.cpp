#include "common/SaveFileDialog.h"

QStringList qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            pattern = pattern.trimmed();
        const QString patternText = patterns.join(QLatin1Char(' '));
        // Qt takes the patterns from the parentheses at the end; a description that already shows them
        // stays as the user knows it.
        const QString shown = QStringLiteral("(%1)").arg(patternText);
        result << (description.endsWith(shown) ? description : QStringLiteral("%1 %2").arg(description, shown));
    }
    return result;
}

QString qtDefaultSuffix(const QString &defaultExtension)
{
    QString suffix = defaultExtension.trimmed();
    if (suffix.startsWith(QLatin1Char('*')))
        suffix.remove(0, 1);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}
