/*
 * Fills the row according to its UsedRole, then lets the base class draw the item over that
 * colour.
 */
#include "cclassificatorlistwidgetdelegate.h"

#include <QPainter>

void CClassificatorListWidgetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    const bool used = index.data(UsedRole).toInt() == 1;
    painter->fillRect(option.rect, used ? usedColor() : QColor(Qt::white));
    QItemDelegate::paint(painter, option, index);
}
