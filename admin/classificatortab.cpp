/*
 * Provides a page without content: the constructor only hands the parent on, and the updates
 * ignore their arguments.
 */
#include "classificatortab.h"

ClassificatorTab::ClassificatorTab(QWidget *parent) : BaseTab(parent) {}

void ClassificatorTab::updateLanguage() {}

void ClassificatorTab::UpdateClassificatorsList(const QVector<ClassificatorListItem> &, int) {}

void ClassificatorTab::UpdateUsedClassificators(const ClassificatorListItem &) {}
