// The chat hub's side of the headset: the deliveries, electrode contact, recordings, reconnection,
// the stimulus link to the classifier, and the speech queue.
#include "mainwindow.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>
#include <QtDebug>

#include <algorithm>

#include "classifierclient.h"
#include "datanetworkworker.h"
#include "epochcutter.h"
#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"
#include "openglvsyncwidget.h"
#include "recordingpath.h"
#include "speechqueue.h"
#include "utility.h"

namespace {

const char *const ELECTRODE_NAMES[] = {"P3", "Po7", "O1", "Pz", "Oz", "O2", "Po8", "P4", "Ref", "Ground"};
constexpr int ELECTRODES = 8;
constexpr int STATE_SHOW_ERROR = 3;
constexpr int LOST_DELIVERIES_LIMIT = 100;
constexpr int SILENCE_TICKS_LIMIT = 350;
constexpr int RECONNECT_INTERVAL_TICKS = 100;
constexpr qint64 REPORT_INTERVAL_MS = 60000;
constexpr int IMPEDANCE_FIRST_KEY = 12;
constexpr double IMPEDANCE_MIN_RESET = 99999;
constexpr double IMPEDANCE_MAX_RESET = -99999;
constexpr double IMPEDANCE_NONE = 99990;
// The emulator feeds what a headset of kind 4 sends: 50 samples every 100 ms.
constexpr int EMULATED_SAMPLES = 50;
constexpr qint64 EMULATED_INTERVAL_MS = 100;

int emulatedKeyCount(int deviceKind)
{
    switch (deviceKind) {
    case 2: return 12;
    case 3: return 55;
    case 4: return 10;
    default: return 0;
    }
}

} // namespace

QString MainWindow::eegAddress() const
{
    return m_config.deviceKind == 3 ? QStringLiteral("0") : m_config.headsetAddress;
}

QString MainWindow::lostElectrodesText(const QList<int> &lost)
{
    QString text = tr("Следующие контакты отошли: ");
    for (int index : lost) {
        if (index >= 0 && index < ELECTRODES)
            text += QString::asprintf(" %s ", ELECTRODE_NAMES[index]);
    }
    return text;
}

void MainWindow::resetImpedanceReport()
{
    m_minuteReportStartMs = monotonicMs();
    m_impedanceMin.fill(IMPEDANCE_MIN_RESET);
    m_impedanceMax.fill(IMPEDANCE_MAX_RESET);
}

void MainWindow::markEegConnected()
{
    m_silenceTicks = 0;
    m_eegConnected = true;
    hideDialog();
    if (m_currentProceed)
        m_currentProceed->resetWork();
    m_startRecordPending = true;
}

// --- Deliveries -------------------------------------------------------------------------------------

taqEegData MainWindow::convertSample(const QMap<int, double> &map) const
{
    taqEegData sample;
    const int count = std::min(m_channelKeys.size(), int(taqEegData::VALUE_COUNT));
    for (int i = 0; i < count; ++i) {
        const int source = i < ELECTRODES ? m_electrodeReplaces[i] : i;
        const int key = m_channelKeys.value(source >= 0 && source < count ? source : i);
        sample[i] = map.value(key, 0.0);
    }
    return sample;
}

void MainWindow::onNewEegData(KELTO_EEG_DEVICES, KELTO_EEG_DATA_LIST data)
{
    m_silenceTicks = 0;
    if (data.isEmpty())
        return;
    if (m_eegAwaitingData) {
        m_eegAwaitingData = false;
        m_logger.Print("Данные от устройства ЭЭГ пошли\n");
        markEegConnected();
    }
    const bool reporting = m_eegConnected && !m_config.webServiceEmulation;
    QList<taqEegData> samples;
    samples.reserve(data.size());
    for (const QMap<int, double> &map : qAsConst(data)) {
        samples.append(convertSample(map));
        if (!reporting)
            continue;
        for (int k = IMPEDANCE_FIRST_KEY; k < IMPEDANCE_FIRST_KEY + 10; ++k) {
            const auto it = map.constFind(k);
            if (it == map.constEnd())
                continue;
            const int i = k - IMPEDANCE_FIRST_KEY;
            m_impedanceMin[i] = std::min(m_impedanceMin[i], it.value());
            m_impedanceMax[i] = std::max(m_impedanceMax[i], it.value());
        }
    }
    if (reporting && monotonicMs() - m_minuteReportStartMs >= REPORT_INTERVAL_MS && m_impedanceMin[0] < IMPEDANCE_NONE)
        sendImpedanceReport();

    const taqEegData last = samples.last();
    if (!m_config.eegEmulation) {
        // A new recording may follow a headset whose stream began again: its time base is new.
        if (m_startRecordPending)
            m_eegClock.reset();
        m_eegClock.addDelivery(double(EpochCutter::sampleTime(last, m_eegTimeIndex)),
                               m_polling ? m_emptyPollUs : EegClock::NOT_KNOWN);
        m_polledDelivery = true;
    }
    m_samplesSinceRecordStart += samples.size();
    {
        QMutexLocker lock(&m_eegHistoryMutex);
        m_eegHistory.append(samples);
        const int limit = 3 * m_eegWindowLength;
        if (m_eegHistory.size() > limit)
            m_eegHistory.erase(m_eegHistory.begin(), m_eegHistory.begin() + (m_eegHistory.size() - limit));
    }
    // Emulated samples are no recording of anyone.
    if (m_startRecordPending && !m_config.eegEmulation)
        startRecording(last);
    if (!checkElectrodes(last))
        return;
    if (m_currentProceed)
        m_currentProceed->proceedEegData(samples);
}

void MainWindow::sendImpedanceReport()
{
    QList<CEvent> arguments;
    for (int i = 0; i < 10; ++i) {
        const QString name = QString::fromLatin1(ELECTRODE_NAMES[i]);
        arguments.append(CEvent(QStringLiteral("rx_min_") + name, m_impedanceMin[i]));
        arguments.append(CEvent(QStringLiteral("rx_max_") + name, m_impedanceMax[i]));
    }
    arguments.append(CEvent(QStringLiteral("window"), m_currentProceed ? m_currentProceed->m_windowId : 0));
    arguments.append(CEvent(QStringLiteral("charges"), m_batteryCharge));
    sendApplicationEvent(2004, arguments);
    resetImpedanceReport();
}

void MainWindow::startRecording(const taqEegData &last)
{
    m_startRecordPending = false;
    m_recordStartEegTime = qint64(last[m_eegTimeIndex]);
    m_recordClockStartMs = monotonicMs();
    m_samplesSinceRecordStart = 0;
    const QString name = m_webService.respondentName();
    const QString bdf = RecordingPath::build(QDir::currentPath(), m_config.login, name, QDateTime::currentDateTime());
    if (bdf.isEmpty()) {
        m_logger.Warning("Не удалось создать папку записи, запись не ведётся\n");
    } else {
        m_logger.PrintText(QStringLiteral("Запись ЭЭГ в '%1'\n").arg(bdf));
        if (!m_eegDevice.StartRecord(bdf, name))
            m_logger.WarningText(QStringLiteral("Устройство не начало запись в '%1'\n").arg(bdf));
        m_stimulLogger.setRecordingPath(bdf);
    }
    if (m_currentProceed)
        m_currentProceed->fixNewStimul(QList<int>{-1}, StimulLogger::RecordingStarted);
    else
        m_stimulLogger.addEvent(PROCEED_ID_NONE, calculateCurrEegTime(), StimulLogger::RecordingStarted, {-1});
}

bool MainWindow::checkElectrodes(const taqEegData &last)
{
    QList<int> lost;
    if (!m_config.eegEmulation) {
        const qint64 mask = qint64(last[m_contactMaskIndex]);
        for (int i = 0; i < ELECTRODES && i < m_channelKeys.size(); ++i) {
            const int bit = m_channelKeys.at(i);
            const bool clear = bit < 0 || bit > 62 || !(mask & (qint64(1) << bit));
            if (clear && m_electrodeReplaces[i] == i)
                lost.append(i);
        }
    }
    const int window = m_currentProceed ? m_currentProceed->m_windowId : 0;
    if (lost.isEmpty()) {
        if (!m_electrodesLost) {
            m_lostDeliveries = 0;
            return true;
        }
        m_logger.Warning("Отвал электродов устранен\n");
        sendApplicationEvent(2002, {CEvent(QStringLiteral("window"), window),
                                    CEvent(QStringLiteral("charges"), m_batteryCharge)});
        if (m_currentProceed)
            m_currentProceed->resetWork();
        hideDialog();
        m_lostElectrodes.clear();
        m_electrodesLost = false;
        m_lostDeliveries = 0;
        return false;
    }
    if (++m_lostDeliveries <= LOST_DELIVERIES_LIMIT || m_config.ignoreElectrodeLoss)
        return true;

    m_electrodesLost = true;
    m_lostDeliveries = 0;
    m_lostElectrodes = lost;
    playErrorSound();
    const QString text = lostElectrodesText(lost);
    QString offList = QStringLiteral("=_");
    for (int index : qAsConst(lost))
        offList += QString::fromLatin1(ELECTRODE_NAMES[index]) + QLatin1Char('_');
    sendApplicationEvent(2001, {CEvent(QStringLiteral("window"), window),
                                CEvent(QStringLiteral("charges"), m_batteryCharge),
                                CEvent(QStringLiteral("offlist"), offList)});
    m_logger.Warning("Обнаружен отвал электродов, %s\n", qUtf8Printable(text));
    if (m_currentProceed) {
        m_currentProceed->m_errorText = text;
        m_currentProceed->m_requestedStateId = STATE_SHOW_ERROR;
    }
    return false;
}

void MainWindow::OnUpdateBatteryState(int charge) { m_batteryCharge = charge; }

// --- The EEG tick -----------------------------------------------------------------------------------

void MainWindow::onTimerEeg()
{
    if (m_config.eegEmulation) {
        if (m_eegConnected)
            emulateEegData();
        return;
    }
    if (!m_eegConnected && !m_eegAwaitingData && !tryReconnect())
        return;
    // A delivery of this poll came after the last poll that found none.
    const qint64 pollUs = clockUs();
    m_polling = true;
    m_polledDelivery = false;
    m_eegDevice.UpdateData();
    m_polling = false;
    if (!m_polledDelivery)
        m_emptyPollUs = pollUs;
    if (++m_silenceTicks > SILENCE_TICKS_LIMIT) {
        m_logger.Warning("Нет данных от устройства ЭЭГ\n");
        m_eegConnected = false;
        m_eegAwaitingData = false;
        m_eegDevice.Stop();
        unFlashAllButtons();
        showDialog(Utility::EEG_NOT_WORKING_STR);
    }
}

// An attempt runs on the socket's events and is read back on later ticks, so the screens never freeze.
bool MainWindow::tryReconnect()
{
    if (m_reconnecting) {
        const EegConnectState state = m_eegDevice.ConnectState();
        if (state == EegConnectState::Connecting)
            return false;
        m_reconnecting = false;
        if (state == EegConnectState::Connected || m_eegDevice.Started()) {
            awaitFirstDelivery();
            return true;
        }
        m_logger.Warning("Не удалось установить связь с устройством\n");
        m_reconnectCountdown = RECONNECT_INTERVAL_TICKS;
        return false;
    }
    if (--m_reconnectCountdown > 0)
        return false;
    m_reconnectCountdown = RECONNECT_INTERVAL_TICKS;
    m_logger.Print("Подключение к устройству...\n");
    if (m_eegDevice.ConnectAsync(eegAddress())) {
        m_reconnecting = true;
        return false;
    }
    if (m_eegDevice.Started()) {
        awaitFirstDelivery();
        return true;
    }
    m_logger.Warning("Не удалось установить связь с устройством\n");
    return false;
}

// A link that connects but carries nothing is no headset: the screens go on only with the first
// delivery, and the silence count runs meanwhile.
void MainWindow::awaitFirstDelivery()
{
    m_logger.Print("Связь с устройством установлена, ожидание данных\n");
    m_eegAwaitingData = true;
    m_silenceTicks = 0;
}

void MainWindow::emulateEegData()
{
    const qint64 now = monotonicMs();
    if (now - m_lastEmulatedMs < EMULATED_INTERVAL_MS)
        return;
    m_lastEmulatedMs = now;
    const int keys = emulatedKeyCount(m_config.deviceKind);
    QRandomGenerator *random = QRandomGenerator::global();
    KELTO_EEG_DATA_LIST data;
    data.reserve(EMULATED_SAMPLES);
    for (int s = 0; s < EMULATED_SAMPLES; ++s) {
        QMap<int, double> map;
        for (int key = 1; key <= keys; ++key)
            map.insert(key, double(float(random->bounded(100)) / float(random->bounded(1000) + 1)));
        data.append(map);
    }
    onNewEegData(KELTO_EEG_DEVICES(m_config.deviceKind), data);
}

bool MainWindow::connectToEeg()
{
    if (m_config.eegEmulation) {
        // Emulation marks the headset connected, so the emulator's samples flow to the screens.
        m_eegConnected = true;
        m_silenceTicks = 0;
        resetImpedanceReport();
        if (!m_timerEeg.isActive())
            m_timerEeg.start();
        return true;
    }
    if (!m_timerEeg.isActive())
        m_timerEeg.start();
    m_logger.Print("Подключение к устройству...\n");
    if (!m_eegDevice.Connect(eegAddress())) {
        qDebug() << "Не могу подключиться к ЭЭГ устройству!";
        m_eegConnected = false;
        m_logger.Warning("Не удалось установить связь с устройством\n");
        return false;
    }
    const bool kind3 = m_config.deviceKind == 3;
    if (kind3)
        QThread::msleep(200);
    if (!m_eegDevice.Start()) {
        qDebug() << "Не могу стартонуть ЭЭГ устройство!";
        m_logger.Warning("Не удалось запустить устройство\n");
        m_eegConnected = false;
        return false;
    }
    if (kind3) {
        QThread::msleep(200);
        m_eegDevice.SetDataTranslationRate(1000);
    }
    m_eegConnected = true;
    m_silenceTicks = 0;
    resetImpedanceReport();
    return true;
}

bool MainWindow::CheckErrorState()
{
    if (!m_currentProceed)
        return true;
    if (m_currentProceed->m_currentStateId == STATE_SHOW_ERROR)
        return true;
    QString error;
    if (!m_eegConnected && !m_config.eegEmulation)
        error = Utility::EEG_NOT_WORKING_STR;
    else if (m_config.webServiceEmulation || !m_loggedIn || m_webService.classifierAuthorized)
        return true;
    else
        error = Utility::WEB_SERVICE_IS_NOT_CALIBRATED;
    unFlashAllButtons();
    showDialog(error);
    m_currentProceed->m_errorText = error;
    m_currentProceed->m_requestedStateId = STATE_SHOW_ERROR;
    return false;
}

qint64 MainWindow::calculateCurrEegTime()
{
    // The headset's clock, which its samples carry; emulated samples carry none, and before the first
    // delivery the host's clock from start-up stands in.
    if (m_config.eegEmulation || !m_eegClock.hasDelivery())
        return m_recordStartEegTime + monotonicMs() - m_recordClockStartMs;
    return m_eegClock.now();
}

void MainWindow::waitVSync()
{
    if (ui && ui->openGLWidgetVsync)
        ui->openGLWidgetVsync->waitVSync();
}

void MainWindow::sendEegStimulData(EegStimulData *record)
{
    m_dataNetworkWorker->sendEegStimulData(classifierClient(m_config, &m_webService), record);
    // The load tool's epoch latency: the flash's onset, the send on the EEG clock and on CLOCK_MONOTONIC.
    if (QFile *timing = record ? onsetTimingFile() : nullptr) {
        const qint64 nowUs = clockUs();
        timing->write("epoch " + QByteArray::number(record->eegTime) + ' ' + QByteArray::number(calculateCurrEegTime())
                      + ' ' + QByteArray::number(monotonicMsOf(nowUs, nowUs), 'f', 3) + '\n');
        timing->flush();
    }
}

void MainWindow::sendNewStimulusCycle()
{
    m_dataNetworkWorker->sendNewStimulusCycle(classifierClient(m_config, &m_webService), m_eegWindowLength);
}

void MainWindow::lockEegOneSecDataMutex() { m_eegHistoryMutex.lock(); }
void MainWindow::unlockEegOneSecDataMutex() { m_eegHistoryMutex.unlock(); }

// --- Speech -----------------------------------------------------------------------------------------

SpeechQueue *MainWindow::speechQueue()
{
    if (!m_speechPhrases) {
        m_speechPhrases = new SpeechQueue(&m_config, &m_logger, this);
        m_speechPhrases->onEngineStateChanged(m_speech && m_speech->state() == QTextToSpeech::Ready);
    }
    return m_speechPhrases;
}

void MainWindow::AddToSpeechQueue(const SpeechData &data) { speechQueue()->add(data); }

void MainWindow::OnTextToSpeechStateChanged(QTextToSpeech::State state)
{
    speechQueue()->onEngineStateChanged(m_speech && state == QTextToSpeech::Ready);
}

void MainWindow::ProcessSpeechQueue() { speechQueue()->process(); }

void MainWindow::ClearSpeechQueue()
{
    if (m_speech)
        m_speech->stop();
    speechQueue()->clear();
}
