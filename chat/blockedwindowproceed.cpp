/*
 * Runs the rest screen as a two-step exit held in m_secondStep. Showing the screen sets the first
 * step; cell 0 moves to the second step, and cell 0 again opens the window to return to. Cell 1
 * goes back to the first step from either one. UpdateButtons changes the step and its captions
 * together, so the texts match what the next choice will do.
 */
#include "blockedwindowproceed.h"

#include <QCoreApplication>
#include <QQuickItem>

#include "chatproceedhub.h"
#include "proceedhelpers.h"

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("QObject", source);
}

} // namespace

BlockedWindowProceed::BlockedWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_BLOCKED;
    m_buttonCount = 2;
    m_rows = 3;
    m_cols = 3;
    m_singleIdMode = true;
}

BlockedWindowProceed::~BlockedWindowProceed() = default;

void BlockedWindowProceed::UpdateButtons(bool firstStep)
{
    // The step is stored before the root is looked up, so the two-choice rule also holds when
    // there is no screen to draw on.
    m_secondStep = !firstStep;
    QQuickItem *root = m_chatHub ? m_chatHub->getRootQQuickItem() : nullptr;
    if (!root)
        return;
    const QString unlock = firstStep ? text("РАЗБЛОКИРОВАТЬ") : text("ПРОДОЛЖИТЬ РАБОТУ");
    const QString cancel = firstStep ? text("ПРОДОЛЖИТЬ ОТДЫХ") : text("ОТМЕНА");
    const QString guide = firstStep
                              ? text("Для выхода из режима отдыха нажмите на кнопку \"РАЗБЛОКИРОВАТЬ\".")
                              : text("Для выхода из режима отдыха нажмите на кнопку \"ПРОДОЛЖИТЬ РАБОТУ\".\n"
                                     "Для продолжения отдыха нажмите на кнопку \"ОТМЕНА\"");
    QVariant result;
    QMetaObject::invokeMethod(root, "setUnlockButtonText", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, unlock));
    QMetaObject::invokeMethod(root, "setCancelButtonText", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, cancel));
    QMetaObject::invokeMethod(root, "showTextData", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, guide));
}

bool BlockedWindowProceed::onButtonClick(int id)
{
    return standardButtonClick(id);
}

// Ids other than 0 and 1 only stop the flashing; they neither advance nor cancel the step.
void BlockedWindowProceed::onAfterButtonClick(int id)
{
    if (m_chatHub)
        m_chatHub->unFlashAllButtons();
    if (id == 0 && !m_secondStep) {
        ProceedHelpers::log(m_chatHub, "Первый выбор кнопки 'разблокировать' (#%i) на экране блокировки\n", id);
        UpdateButtons(false);
        m_requestedStateId = 2;
    } else if (id == 0) {
        // The step is cleared before the window changes, so this object does not stay in the
        // second step after the exit.
        m_secondStep = false;
        ProceedHelpers::log(m_chatHub, "Повторный выбор кнопки 'разблокировать' (#%i) на экране блокировки\n", id);
        // When no screen was recorded before the rest, the exit leads to the start screen.
        if (m_chatHub)
            m_chatHub->showNewWindow(m_returnWindowId == PROCEED_ID_NONE ? PROCEED_ID_START : ProceedId(m_returnWindowId));
    } else if (id == 1) {
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'отмена' (#%i) на экране блокировки\n", id);
        UpdateButtons(true);
        m_requestedStateId = 2;
    }
}

void BlockedWindowProceed::prepareBeforeShow()
{
    // Every entry starts at the first step, also one without a screen.
    m_secondStep = false;
    if (!m_chatHub || !m_chatHub->getRootQQuickItem())
        return;
    UpdateButtons(true);
    // The first-step captions are already in place here; the cell matrix is logged only if
    // beginShow() reports success.
    if (ProceedHelpers::beginShow(*this, "Инициализация окна блокировки\n"))
        ProceedHelpers::logMatrix(*this);
}
