/*
 * Colours a row by its check state before the base class draws the item, since filling afterwards
 * would cover the text.
 */
#include "clistwidgetdelegate.h"

#include <QPainter>

void CListWidgetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    painter->fillRect(option.rect, checked ? Qt::yellow : Qt::white);
    QItemDelegate::paint(painter, option, index);
}
