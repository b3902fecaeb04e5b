#pragma once

// A chat keyboard on its real screen document (offscreen) with the fake hub, sending through a
// client of the web-service simulator on loopback. The sent and new-messages notices reach the
// controller as the hub passes them to the shown screen.

#include <QObject>
#include <QStringList>
#include <QStringListModel>
#include <QtTest>

#include <functional>
#include <memory>

#include "../common/websimfixture.h"
#include "fakehub.h"
#include "qmlscreen.h"

template <class Proceed>
class KeyboardWebFixture
{
protected:
    WebSimFixture m_web;
    std::unique_ptr<WebService> m_client;
    std::unique_ptr<FakeHub> m_hub;
    std::unique_ptr<QmlScreen> m_screen;
    std::unique_ptr<Proceed> m_proceed;

    // configure runs on the hub before the controller is made, which may read the hub's settings.
    void setUpKeyboard(QObject *context, const QString &document,
                       const std::function<void(FakeHub &)> &configure = {})
    {
        QVERIFY(m_web.start());
        m_client = m_web.client();
        QVERIFY(m_client->isLoggedIn());
        m_hub = std::make_unique<FakeHub>();
        m_hub->m_webService = m_client.get();
        if (configure)
            configure(*m_hub);
        // As the hub does, before any screen hears of the refusal.
        FakeHub *hub = m_hub.get();
        QObject::connect(m_client.get(), &WebService::messageSendFailed, context,
                         [hub](qlonglong id, int kind, QString text) { hub->parkRefusedMessage(ConversationKey::of(kind, id), text); });
        m_screen = std::make_unique<QmlScreen>(QUrl(QStringLiteral("qrc:/QML/") + document));
        QVERIFY2(m_screen->isReady(), qPrintable(m_screen->errorString()));
        m_screen->call("init");
        m_hub->m_root = m_screen->root();
        m_proceed = std::make_unique<Proceed>(m_hub.get());
        Proceed *p = m_proceed.get();
        QObject::connect(m_client.get(), &WebService::onMessageSent, context, [p]() { p->onMessageSent(); });
        QObject::connect(m_client.get(), &WebService::onNewMessages, context,
                         [p](QList<ContactMessage> messages) { p->onNewMessages(messages); });
    }
    void tearDownKeyboard(QObject *context)
    {
        if (m_client)
            m_client->disconnect(context);
        m_proceed.reset();
        m_hub.reset();
        m_screen.reset();
        m_client.reset();
        m_web.stop();
    }
    QStringList shownLines() const
    {
        return m_proceed && m_proceed->messagesModel() ? m_proceed->messagesModel()->stringList() : QStringList();
    }
};
