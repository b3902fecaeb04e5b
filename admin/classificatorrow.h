#pragma once

#include <QString>

class ClassificatorListItem;
class QObject;
class QValidator;

// What the classifier tab shows of one tested classifier.
namespace ClassificatorRow {

// Description, URL, ping times and, once calibrated, the two scores (cl0 first).
QString text(const ClassificatorListItem &item);
// Both scores measured (0 counts).
bool calibrated(const ClassificatorListItem &item);
// No ping answer: the row cannot be chosen.
bool disabled(const ClassificatorListItem &item);

// Dotted IPv4 addresses of four numbers 0 to 255 (one to three digits each); partial text while typing.
QValidator *newAddressValidator(QObject *parent);

} // namespace ClassificatorRow
