#pragma once

// The settings window with its real tabs on the fake administration hub: every box and colour or
// file choice scripted, the window's two signals watched.

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "settingswindowfixture.h"

// A configuration whose shown fields all differ: a tab that shows one field in another's widget
// shows a wrong value. Some lie outside their boxes' ranges, so a fill that reached the window
// would store the clamped value.
inline ProgramConfig distinctConfig()
{
    ProgramConfig config;
    config.LoadDefaultBlackSchemeIfNoSchemesPresent();
    WorkScheme scheme = config.getCurrentScheme();
    for (int i = 0; i < WorkScheme::taqConfigColors::COUNT; ++i)
        scheme.colors.colors[size_t(i)] = qRgb(i * 10 + 1, i * 10 + 2, i * 10 + 3);
    scheme.captionTextSize = 21;
    scheme.quickTypingTextSize = 99;   // shown as 50
    scheme.shownBorderWidth = 3;
    scheme.cellBorderWidth = 4;
    scheme.countdown = 20;             // shown as 15
    scheme.useFlashPicture = 2;
    scheme.flashPicturePath = QStringLiteral("star.png");
    scheme.flashPictureMargins = 7;
    scheme.flashPictureOpacity = 33;
    scheme.showTime = 23;
    scheme.hideTime = 4;
    scheme.calibrationTargets = 17;
    scheme.calibrationCycles = 6;
    scheme.restTime = 25;
    scheme.checkerboard = 1;
    scheme.checkerboardGroupSize = 9;
    scheme.keyboardType = 4;
    scheme.calibrationKeyboard = 1;
    for (int level = 0; level < WorkScheme::LEVEL_COUNT; ++level) {
        scheme.levels[WorkScheme::LEVEL_SHOW_TIME][size_t(level)] = 20 + level;
        scheme.levels[WorkScheme::LEVEL_HIDE_TIME][size_t(level)] = 10 + level;
        scheme.levels[WorkScheme::LEVEL_TARGETS][size_t(level)] = 11 + level;
        scheme.levels[WorkScheme::LEVEL_CYCLES][size_t(level)] = 3 + level;
        scheme.levels[WorkScheme::LEVEL_MIN_CL0][size_t(level)] = 40 + 5 * level;
        scheme.levels[WorkScheme::LEVEL_MIN_CL1][size_t(level)] = 15 + 5 * level;
    }
    scheme.levels[WorkScheme::LEVEL_MIN_CL1][0] = 120;   // shown as 100
    scheme.memorySecondCardPause = 30;
    scheme.memoryStartCountdown = 8;
    scheme.memoryRecordsTime = 40;
    scheme.memoryRows = 3;
    scheme.memoryColumns = 5;
    scheme.memoryCardBack = 2;
    scheme.memoryPictureKinds = 1;
    scheme.memoryPictureColours = 1;
    config.replaceCurrentScheme(scheme);
    config.deviceKind = 4;
    config.headsetAddress = QStringLiteral("127.0.0.1:9");
    config.eegEmulation = 2;
    config.webServiceEmulation = -1;
    config.classifierEmulation = 1;
    config.ignoreElectrodeLoss = 0;
    config.clientAddress = QStringLiteral("127.0.0.1");
    config.classifierAddress = QStringLiteral("10.1.2.3");
    config.classifierPort = 70000;     // shown as 65535
    config.clientPort = 8123;
    config.useHttp = 0;
    config.classifierParameters = QStringLiteral("model=p300");
    config.runGame = 1;
    config.memoryStart = 2;
    return config;
}

// The settings window of settingswindowfixture.h on a given configuration, its two signals counted.
// A tested classifier as the hub lists it.
inline ClassificatorListItem classifierItem(const QString &description, const QString &url, int average, int minimum,
                                            int maximum, int cl0, int cl1)
{
    ClassificatorListItem c;
    c.id = 7;
    c.url = url;
    c.description = description;
    c.pingAverage = average;
    c.pingMin = minimum;
    c.pingMax = maximum;
    c.cl0 = cl0;
    c.cl1 = cl1;
    return c;
}

class SettingsFixture : public SettingsScene
{
public:
    explicit SettingsFixture(const ProgramConfig &config = distinctConfig(), bool debugMode = true)
    {
        hub->m_config = config;
        hub->m_debugMode = debugMode;
        open();
        configSpy = std::make_unique<QSignalSpy>(window.get(), &SettingsWindow::configChanged);
        schemeSpy = std::make_unique<QSignalSpy>(window.get(), &SettingsWindow::updateColorScheme);
    }

    template <class T = QWidget>
    T *widget(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }
    QString text(const char *lineEdit) const { return widget<QLineEdit>(lineEdit)->text(); }
    int value(const char *spinBox) const { return widget<QSpinBox>(spinBox)->value(); }
    bool checked(const char *button) const { return widget<QAbstractButton>(button)->isChecked(); }
    const ProgramConfig &edited() const { return window->editedConfig(); }
    WorkScheme scheme() const { return window->editedCurrentScheme(); }
    void clearSpies()
    {
        configSpy->clear();
        schemeSpy->clear();
        hub->clearCalls();
        dialogs().calls.clear();
    }

    std::unique_ptr<QSignalSpy> configSpy;
    std::unique_ptr<QSignalSpy> schemeSpy;
};
