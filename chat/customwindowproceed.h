#pragma once

#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUdpSocket>

#include "ccustombutton.h"
#include "mainwindowproceedabstract.h"

class ChatProceedHub;
class CLogger;

// Screen 12: a screen a carer designed, read from a file of the screens folder. A chosen cell tells
// the carer's listener by a datagram, then opens another screen, the main menu, or shows its message
// (and sends it to its contact).
class CustomWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit CustomWindowProceed(ChatProceedHub *hub);
    ~CustomWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    void CreateDefaultCustomButtonsConfig(QFile &file);
    // True when the file gave at least one cell; a file that cannot be read changes nothing.
    bool LoadCustomButtonsConfig(QFile &file);
    void UpdateScreen();

    // The custom screen to show next, relative to "CustomScreens", and the user's own default one.
    static QString m_XmlConfigFileName;
    static QString DEFAULT_USER_CUSTOM_SCREEN_NAME;

    // Read at construction: the folder the screens folder lies in.
    QString m_workingDir;
    QList<CCustomButton> m_buttons;
    QUdpSocket m_udpSocket;
    QHostAddress m_udpAddress{QHostAddress::LocalHost};
    int m_udpPort = 9085;
    int m_buttonWidth = 300;
    int m_buttonHeight = 200;
    int m_screenOffsetX = 200;
    int m_screenOffsetY = 200;
    float m_imagesOpacity = 0.5f;

private:
    void resetGrid();
    void sendDatagram(int id);
    void sendMessageToContact(const CCustomButton &button);
    CLogger *logger();

    ChatProceedHub *m_chatHub = nullptr;
};
