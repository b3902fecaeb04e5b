/*
 * Builds the page through its base class; a language change alters nothing.
 */
#include "flashpictab.h"

FlashPicTab::FlashPicTab(QWidget *parent) : BaseTab(parent) {}

void FlashPicTab::updateLanguage() {}
