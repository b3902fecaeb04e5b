#pragma once

// Drives the three-keyboard chat the way its tests describe a user's choices: a caption types it
// through its cell on the keyboard in use, "@N" chooses id N, "#N" switches to keyboard N.

#include <QQuickItem>
#include <QStringList>

#include "qmlscreen.h"
#include "threekeyboardchatwindowproceed.h"

namespace ThreeKeyboardSteps {

// The 65 cells in creation order, which is their place on the grid.
inline QList<QQuickItem *> cells(QQuickItem *root)
{
    QList<QQuickItem *> list;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == QLatin1String("button"))
            list << child;
    }
    return list;
}

// The id of the cell with this caption on the keyboard in use; -2 when none has it.
inline int idOf(QQuickItem *root, const QString &caption)
{
    for (QQuickItem *cell : cells(root)) {
        const int id = cell->property("buttonId").toInt();
        if (id >= 0 && QmlScreen::call(cell, "getCaptionText").toString() == caption)
            return id;
    }
    return -2;
}

// Each step chosen in turn, the requested state set to noState before each; false at a caption
// that is not on the keyboard in use.
inline bool run(ThreeKeyboardChatWindowProceed &proceed, QQuickItem *root, const QStringList &steps,
                int noState = 99)
{
    for (const QString &step : steps) {
        proceed.m_requestedStateId = noState;
        int id = -2;
        if (step.startsWith('#')) {
            // The switch cells are a keyboard's last two, the one to the lower keyboard first.
            const int last = proceed.m_rows * proceed.m_cols - 1;
            const int lower = proceed.m_mode == 0 ? 1 : 0;
            id = step.mid(1).toInt() == lower ? last - 1 : last;
        } else if (step.startsWith('@')) {
            id = step.mid(1).toInt();
        } else {
            id = idOf(root, step);
        }
        if (id < -1)
            return false;
        proceed.onAfterButtonClick(id);
    }
    return true;
}

} // namespace ThreeKeyboardSteps
