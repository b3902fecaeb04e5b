#include "customscreendesignertab.h"

CustomScreenDesignerTab::CustomScreenDesignerTab(QWidget *parent) : QWidget(parent) {}

void CustomScreenDesignerTab::UpdateScreenScheme() {}

void CustomScreenDesignerTab::updateLanguage() {}
