/*
 * Forwards the parent to BaseTab; a language change has no effect.
 */
#include "buttonparamstab.h"

ButtonParamsTab::ButtonParamsTab(QWidget *parent) : BaseTab(parent) {}

void ButtonParamsTab::updateLanguage() {}
