#pragma once

// A calibration window on the fake hub for the tests: its screen a spy root, the clock and the tick
// lengths stepped by the test, emulated web service and classifier unless the test says otherwise,
// every address on loopback.

#include <QKeyEvent>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "calibrationform.h"
#include "fakeadminhub.h"
#include "spyroot.h"
#include "stimullogreader.h"

// The short run of the tests against real peers: 2 letters, 1 cycle, countdown 1, no rest, the
// standard keyboard without the checkerboard.
inline void shortCalibration(WorkScheme &scheme)
{
    scheme.countdown = 1;
    scheme.calibrationTargets = 2;
    scheme.calibrationCycles = 1;
    scheme.restTime = 0;
    scheme.keyboardType = 0;
    scheme.calibrationKeyboard = 0;
    scheme.checkerboard = 0;
}

class SpiedCalibration : public CalibrationForm
{
public:
    SpiedCalibration(SpyRoot *spy, const QString &classifierUrl) : CalibrationForm(classifierUrl), m_spy(spy) {}
    void showTimer() { onTimerShow(); }
    QQuickWidget *view() const { return findChild<QQuickWidget *>(QStringLiteral("quickWidget")); }

protected:
    QQuickItem *screenRoot() const override { return m_spy; }

private:
    SpyRoot *m_spy;
};

struct CalibrationRun
{
    FakeAdminHub hub;
    SpyRoot spy;
    QTemporaryDir dir;
    std::unique_ptr<SpiedCalibration> form;

    CalibrationRun()
    {
        ProgramConfig &c = hub.m_config;
        c.webServiceEmulation = 1;
        c.classifierEmulation = 1;
        c.eegEmulation = 0;
        c.useHttp = 0;
        c.webServiceAddress = QStringLiteral("http://127.0.0.1:1");
        c.classifierAddress = QStringLiteral("127.0.0.1");
        c.classifierPort = 1;
        c.clientAddress = QStringLiteral("127.0.0.1");
        c.clientPort = 0;
        c.login = QStringLiteral("user");
        c.password = QStringLiteral("secret");
    }
    template <typename F>
    void scheme(F change)
    {
        WorkScheme s = hub.m_config.getCurrentScheme();
        change(s);
        hub.m_config.replaceCurrentScheme(s);
    }
    void build(const QString &classifierUrl = QStringLiteral("http://127.0.0.1:1/classifier"))
    {
        form = std::make_unique<SpiedCalibration>(&spy, classifierUrl);
        form->stimulLogger().path = dir.filePath(QStringLiteral("stimuli.csv"));
    }
    // One main tick of the given length: "L" a group lit, "D" the cells darkened, "-" neither.
    QString tick(int ms = 10)
    {
        spy.clear();
        hub.advance(ms);
        hub.m_lastTickLength = ms;
        form->onMainTimer();
        bool dark = false;
        for (const SpyRoot::Call &call : spy.calls()) {
            if (call.name == QLatin1String("flashBtn"))
                return QStringLiteral("L");
            dark = dark || call.name == QLatin1String("unFlashAllBtns");
        }
        return dark ? QStringLiteral("D") : QStringLiteral("-");
    }
    // Ticks of 10 ms until the state is reached; false when it never is.
    bool runTo(int state, int guard = 100000)
    {
        for (int i = 0; i < guard; ++i) {
            if (form->calibrationState() == state)
                return true;
            tick();
        }
        return form->calibrationState() == state;
    }
    // The cells of each group lit until the current target's plan is done.
    QList<QList<int>> groupsOfTarget()
    {
        QList<QList<int>> groups;
        const int target = form->currentTarget();
        for (int i = 0; i < 100000 && form->calibrationState() == CalibrationForm::Blinking
                                && form->currentTarget() == target;
             ++i) {
            spy.clear();
            tick();
            QList<int> ids;
            for (const SpyRoot::Call &call : spy.calls())
                if (call.name == QLatin1String("flashBtn"))
                    ids << call.args.value(0).toInt();
            if (!ids.isEmpty())
                groups << ids;
        }
        return groups;
    }
    QList<StimulLogger::EventSample> events() { return readStimulLog(form->stimulLogger().path); }
    QList<StimulLogger::EventSample> events(StimulLogger::EventType type)
    {
        QList<StimulLogger::EventSample> out;
        for (const StimulLogger::EventSample &e : events())
            if (e.type == type)
                out << e;
        return out;
    }
    bool logHas(const QString &text) const
    {
        for (const QString &line : hub.logLines())
            if (line.contains(text))
                return true;
        return false;
    }
};
