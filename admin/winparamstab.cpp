/*
 * Hands the parent to BaseTab; a language change alters nothing here.
 */
#include "winparamstab.h"

WinParamsTab::WinParamsTab(QWidget *parent) : BaseTab(parent) {}

void WinParamsTab::updateLanguage() {}
