/*
 * Routes a changed configuration to the virtual setConfig, which pages override.
 */
#include "basetab.h"

BaseTab::BaseTab(QWidget *parent) : QWidget(parent) {}

void BaseTab::configChanged(ProgramConfig &conf)
{
    setConfig(conf);
}

void BaseTab::updateColorScheme(WorkScheme, int) {}

void BaseTab::setConfig(ProgramConfig &) {}
