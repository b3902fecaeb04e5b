/*
 * Defines the shared hub pointer and the electrode table, initially identity.
 */
#include "adminhub.h"

AdminHub *g_mainWin = nullptr;

int g_ElectrodeReplacesList[8] = {0, 1, 2, 3, 4, 5, 6, 7};
