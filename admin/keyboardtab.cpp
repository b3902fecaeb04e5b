/*
 * Passes the parent to BaseTab; a language update changes nothing here.
 */
#include "keyboardtab.h"

KeyboardTab::KeyboardTab(QWidget *parent) : BaseTab(parent) {}

void KeyboardTab::updateLanguage() {}
