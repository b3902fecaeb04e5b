/*
 * Builds the page through its base class; a language change alters nothing.
 */
#include "debugtab.h"

DebugTab::DebugTab(QWidget *parent) : BaseTab(parent) {}

void DebugTab::updateLanguage() {}
