/*
 * Builds the page through its base class; a language change alters nothing.
 */
#include "dialogparamstab.h"

DialogParamsTab::DialogParamsTab(QWidget *parent) : BaseTab(parent) {}

void DialogParamsTab::updateLanguage() {}
