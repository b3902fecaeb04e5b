/*
 * Shows a web page for a limited time. setUrlAndTime only stores the address and the seconds;
 * prepareBeforeShow passes them to the screen, so they must be set before the window is shown. The
 * leave id opens the news feed.
 */
#include "browserproceed.h"

#include <QUrl>

#include "Logger.h"
#include "chatproceedhub.h"
#include "proceedhelpers.h"

BrowserProceed::BrowserProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_url(QStringLiteral(TESSALINE_DEFAULT_BROWSER_PAGE))
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_BROWSER;
    m_buttonCount = 0;
    m_rows = 0;
    m_cols = 0;
    m_singleIdMode = true;
}

BrowserProceed::~BrowserProceed() = default;

bool BrowserProceed::isAllowedUrl(const QString &url)
{
    // Strict parsing rejects malformed addresses instead of repairing them. The host check stops
    // relative addresses and local files without a host; the scheme check then stops others, such
    // as ftp.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void BrowserProceed::setUrlAndTime(QString url, int seconds)
{
    m_url = url;
    // The screen has no cells, so nothing the user selects ends a visit: the server's time is bounded.
    if (seconds > MAX_SHOW_TIME) {
        if (CLogger *logger = m_chatHub ? m_chatHub->getLoggerInstance() : nullptr)
            logger->Warning("Время отображения ссылки %i с больше %i с, страница показывается %i с\n", seconds,
                            MAX_SHOW_TIME, MAX_SHOW_TIME);
        // With a limit of N seconds, N itself passes unchanged and N + 1 is cut to N.
        seconds = MAX_SHOW_TIME;
    }
    m_showTime = seconds;
}

bool BrowserProceed::onButtonClick(int id)
{
    if (!m_chatHub)
        return false;
    if (id == LEAVE_ID) {
        m_chatHub->showNewWindow(PROCEED_ID_NEWS_FEED);
        return true;
    }
    m_requestedStateId = 2;
    return false;
}

// Nothing is left to do here, as onButtonClick() already opens the news feed itself.
void BrowserProceed::onAfterButtonClick(int) {}

void BrowserProceed::prepareBeforeShow()
{
    if (!ProceedHelpers::beginShow(*this, "Инициализация окна браузера\n", false))
        return;
    // The screen refuses such an address as well and leaves at once; the log names it here.
    if (!isAllowedUrl(m_url))
        ProceedHelpers::log(m_chatHub, "Ссылка отклонена (не http/https): '%s'\n", qUtf8Printable(m_url));
    m_chatHub->callScreen("setURL", {m_url});
    m_chatHub->callScreen("setShowTime", {m_showTime});
    ProceedHelpers::logMatrix(*this);
}
