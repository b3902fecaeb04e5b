/*
 * Lays out the connect and disconnect buttons in a row and lets callers switch them and reset the
 * electrode substitution.
 */
#include "eegtab.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "adminhub.h"

EegTab::EegTab(QWidget *parent) : BaseTab(parent)
{
    auto *layout = new QHBoxLayout(this);
    m_connect = new QPushButton(this);
    m_connect->setObjectName(QStringLiteral("pushButtonConnectEEG"));
    m_disconnect = new QPushButton(this);
    m_disconnect->setObjectName(QStringLiteral("pushButtonDisconnectEEG"));
    m_disconnect->setEnabled(false);
    layout->addWidget(m_connect);
    layout->addWidget(m_disconnect);
    layout->addStretch(1);
}

void EegTab::updateLanguage() {}

void EegTab::resetElectrodeList()
{
    // Entry i equal to i means that each electrode supplies its own signal.
    for (int i = 0; i < 8; ++i)
        g_ElectrodeReplacesList[i] = i;
}

void EegTab::enableConnectBtns(bool enable)
{
    m_connect->setEnabled(enable);
    m_disconnect->setEnabled(false);
}
