/*
 * Turns a tested classifier's numbers into its list text and state, and builds the validator for
 * typed addresses. The average ping carries special values: -1 means no answer, and lower values
 * are a bound shown with a sign.
 */
#include "classificatorrow.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "classificatorlistitem.h"

namespace ClassificatorRow {

QString text(const ClassificatorListItem &item)
{
    QString ping;
    // An average of -3000 is shown as ">3000". Widening to 64 bits first keeps the absolute value
    // of the lowest int from overflowing.
    if (item.pingAverage < -1)
        ping = QLatin1Char('>') + QString::number(qAbs(qint64(item.pingAverage)));
    else if (item.pingAverage == -1)
        ping = QStringLiteral("no info");
    else
        ping = QString::asprintf("%i (min: %i max: %i)", item.pingAverage, item.pingMin, item.pingMax);
    QString row = item.description + QStringLiteral("     (") + item.url + QStringLiteral(")     Ping: ") + ping;
    if (calibrated(item))
        row += QStringLiteral("     Calibration: ") + QString::number(item.cl0) + QLatin1Char('/') + QString::number(item.cl1);
    return row;
}

bool calibrated(const ClassificatorListItem &item)
{
    return item.cl0 >= 0 && item.cl1 >= 0;
}

bool disabled(const ClassificatorListItem &item)
{
    return item.pingAverage == -1;
}

QValidator *newAddressValidator(QObject *parent)
{
    // The alternatives cover 0 to 199, 200 to 249 and 250 to 255, so "007" passes and "256" does
    // not.
    const QString octet = QStringLiteral("(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
    const QString pattern = QLatin1Char('^') + QStringList{octet, octet, octet, octet}.join(QStringLiteral("\\."))
                            + QLatin1Char('$');
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

} // namespace ClassificatorRow
