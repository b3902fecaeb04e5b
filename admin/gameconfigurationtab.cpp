/*
 * Builds the page through its base class; a language change alters nothing.
 */
#include "gameconfigurationtab.h"

GameConfigurationTab::GameConfigurationTab(QWidget *parent) : BaseTab(parent) {}

void GameConfigurationTab::updateLanguage() {}
