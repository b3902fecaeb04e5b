#pragma once

#include "listpaging.h"
#include "webservice.h"

// One cell of a contacts page.
struct ContactButton
{
    ListPaging::CellKind kind = ListPaging::CELL_EMPTY;
    ContactInfo contact;
    // Position of the contact's photo in the hub's contact-image provider.
    int pictureIndex = 0;
};
