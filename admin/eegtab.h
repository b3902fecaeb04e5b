#pragma once

#include "basetab.h"

class QPushButton;

// Stand-in page until the page itself is built: what the settings window calls of it, with the
// two connect buttons those calls change.
class EegTab : public BaseTab
{
    Q_OBJECT
public:
    explicit EegTab(QWidget *parent = nullptr);

    void updateLanguage();
    // All eight electrodes count again.
    void resetElectrodeList();
    // Connect follows enable; Disconnect is always disabled.
    void enableConnectBtns(bool enable);

private:
    QPushButton *m_connect = nullptr;
    QPushButton *m_disconnect = nullptr;
};
