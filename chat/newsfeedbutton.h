#pragma once

#include "listpaging.h"
#include "webservice.h"

// One cell of a news-feed list page.
struct NewsFeedButton
{
    ListPaging::CellKind kind = ListPaging::CELL_EMPTY;
    NewsFeedInfo feed;
};
