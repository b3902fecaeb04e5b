#pragma once

#include <QItemDelegate>

// Paints the classifier list: the row of the classifier the chat and game programs use filled light
// yellow, every other row white.
class CClassificatorListWidgetDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    // Item data roles of a classifier row.
    enum Role : int {
        UsedRole = Qt::UserRole,           // int 1 on the used classifier's row
        UrlRole = Qt::UserRole + 1,        // the classifier's URL
        CalibratedRole = Qt::UserRole + 2, // int 1 when both scores are measured
    };

    using QItemDelegate::QItemDelegate;

    static QColor usedColor() { return QColor(255, 255, 170); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
