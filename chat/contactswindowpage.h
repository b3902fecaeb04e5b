#pragma once

#include <QList>

#include "contactbutton.h"

// The 18 cells of one contacts page, in cell order.
using ContactsWindowPage = QList<ContactButton>;
