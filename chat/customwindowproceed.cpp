#include "customwindowproceed.h"

#include "chatproceedhub.h"

QString CustomWindowProceed::m_XmlConfigFileName = QStringLiteral("CustomScreen.xml");
QString CustomWindowProceed::DEFAULT_USER_CUSTOM_SCREEN_NAME = QStringLiteral("CustomScreen.xml");

CustomWindowProceed::CustomWindowProceed(ChatProceedHub *hub)
    : PlaceholderProceed(hub, PROCEED_ID_CUSTOM, 16, 4, 4, false)
{
}
