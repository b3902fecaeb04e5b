#pragma once

// Stand-in until the game hub's own fake lands: a game hub without a window for the level run's
// tests. Calls are recorded in order as "name(arguments)"; the clock moves only when the test steps
// it; flash onsets are the EEG time at once unless held.

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "Logger.h"
#include "gameproceedhub.h"
#include "levelrun.h"
#include "mainwindowproceedabstract.h"
#include "stimullogreader.h"
#include "stimullogger.h"

class LevelRunHub : public GameProceedHub
{
public:
    LevelRunHub()
    {
        m_stimulLogger.path = m_dir.filePath(QStringLiteral("stimuli.csv"));
        QObject::connect(&m_logger, &CLogger::logMessage, [this](const QString &line) { m_logLines << line; });
        m_logger.Open(m_dir.path(), QStringLiteral("levelrunhub.log"), 15);
        levels = LevelConfiguration::buildTable(m_config.getCurrentScheme());
    }
    ~LevelRunHub() override { m_logger.Close(); }

    // One main tick of the level screen.
    void tick(LevelRun &run, int ms = 10)
    {
        m_tickLength = ms;
        m_now += ms;
        run.onTimerMain();
    }
    void ticks(LevelRun &run, int count, int ms = 10)
    {
        for (int i = 0; i < count; ++i)
            tick(run, ms);
    }

    QStringList calls(const QStringList &names = {}) const
    {
        QStringList out;
        for (const auto &call : m_calls)
            if (names.isEmpty() || names.contains(call.first))
                out << call.second;
        return out;
    }
    int count(const QString &name) const { return calls({name}).size(); }
    void clearCalls() { m_calls.clear(); }
    QStringList logLines() const { return m_logLines; }
    QList<StimulLogger::EventSample> stimulEvents() const { return readStimulLog(m_stimulLogger.path); }

    qint64 monotonicMs() const override { return m_now; }
    ProgramConfig *getConfigInstance() override { return &m_config; }
    WorkScheme getCurrentScheme() override { return m_config.getCurrentScheme(); }
    StimulLogger *getStimulLoggerInstance() override { return &m_stimulLogger; }
    WebService *getWebserviceInstance() override { return m_webService; }
    CLogger *getLoggerInstance() override { return &m_logger; }
    QQuickItem *getRootQQuickItem() override { return m_root; }
    void showNewWindow(ProceedId id) override { record("showNewWindow", {int(id)}); }
    void showDialog(QString text) override { record("showDialog", {text}); }
    void hideDialog() override { record("hideDialog"); }
    bool dialogIsDisplayed() override { return false; }
    bool buttonIsEnabled(int) override { return true; }
    void showButton(int id) override { record("showButton", {id}); }
    void flashButtons(QList<int> ids) override
    {
        QStringList parts;
        for (int id : ids)
            parts << QString::number(id);
        record("flashButtons", {QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']')});
    }
    void unFlashButtons(QList<int>) override {}
    void unFlashAllButtons() override { record("unFlashAllButtons"); }
    void unMarkAllBtns() override { record("unMarkAllBtns"); }
    void setButtonVisible(int, bool) override {}
    bool CheckErrorState() override { return true; }
    qint64 calculateCurrEegTime() override { return m_eegTime >= 0 ? m_eegTime : m_now; }
    void waitVSync() override { record("waitVSync"); }
    void sendEegStimulData(EegStimulData *) override { record("sendEegStimulData"); }
    void sendNewStimulusCycle() override {}
    bool connectToEeg() override { return true; }
    void lockEegOneSecDataMutex() override {}
    void unlockEegOneSecDataMutex() override {}
    void processUnreadNotification() override {}
    void SortContactsList(QList<ContactInfo> &) override {}
    void AddToSpeechQueue(const SpeechData &) override {}
    void awaitFlashOnset(MainWindowProceedAbstract *proceed) override
    {
        if (m_holdOnsets)
            m_onsetProceed = proceed;
        else
            proceed->setFlashOnset(calculateCurrEegTime());
    }
    // The held flash's frame reached the screen now; false when none waits.
    bool showFlashFrame()
    {
        if (!m_onsetProceed)
            return false;
        MainWindowProceedAbstract *proceed = m_onsetProceed;
        m_onsetProceed = nullptr;
        proceed->setFlashOnset(calculateCurrEegTime());
        return true;
    }

    void showTextData(QString text) override { record("showTextData", {text}); }
    void closeHub() override { record("closeHub"); }
    void sendApplicationEvent(int code, const QList<CEvent> &arguments) override
    {
        QVariantList values{code};
        for (const CEvent &argument : arguments)
            values.append(argument.name + QLatin1Char('=') + argument.text);
        record("sendApplicationEvent", values);
    }
    void sendResetCalibration() override { record("sendResetCalibration"); }
    void sendGetCalibrationResult() override { record("sendGetCalibrationResult"); }
    bool startEegRecord(const QString &bdfPath, const QString &patient) override
    {
        record("startEegRecord", {bdfPath, patient});
        return m_recordResult;
    }
    void stopEegRecord() override { record("stopEegRecord"); }

    qint64 m_now = 0;
    qint64 m_eegTime = -1;
    ProgramConfig m_config;
    StimulLogger m_stimulLogger;
    WebService *m_webService = nullptr;
    QQuickItem *m_root = nullptr;
    bool m_holdOnsets = false;
    bool m_recordResult = true;

private:
    void record(const char *name, const QVariantList &arguments = {})
    {
        QString text = QString::fromLatin1(name);
        if (!arguments.isEmpty()) {
            QStringList parts;
            for (const QVariant &v : arguments)
                parts << v.toString();
            text += QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        m_calls.append({QString::fromLatin1(name), text});
    }

    QList<QPair<QString, QString>> m_calls;
    QTemporaryDir m_dir;
    CLogger m_logger;
    QStringList m_logLines;
    MainWindowProceedAbstract *m_onsetProceed = nullptr;
};
