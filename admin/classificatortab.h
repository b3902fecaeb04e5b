#pragma once

#include <QVector>

#include "basetab.h"
#include "classificatorlistitem.h"

// Stand-in page until the page itself is built: what the settings window calls of it.
class ClassificatorTab : public BaseTab
{
    Q_OBJECT
public:
    explicit ClassificatorTab(QWidget *parent = nullptr);

    void updateLanguage();
    void UpdateClassificatorsList(const QVector<ClassificatorListItem> &list, int row);
    void UpdateUsedClassificators(const ClassificatorListItem &used);
};
