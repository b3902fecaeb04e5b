#pragma once

#include <QItemDelegate>

// The scheme list's rows: the checked one (the current scheme) on yellow, the others on white.
class CListWidgetDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
