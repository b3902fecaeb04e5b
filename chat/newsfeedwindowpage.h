#pragma once

#include <QList>

#include "newsfeedbutton.h"

// The 18 cells of one news-feed list page, in cell order.
using NewsFeedWindowPage = QList<NewsFeedButton>;
