#pragma once

#include <QString>

class AdminWindow;
class ProgramConfig;

// Builds the hub's child windows, each with what the window contract gives it. Until a window of
// its own exists, a placeholder with the contract's operations stands in; the tests replace the
// whole factory with recording stand-ins.
class AdminWindowFactory
{
public:
    virtual ~AdminWindowFactory() = default;

    virtual AdminWindow *createStartWindow();
    // The settings window edits its own copy of the saved configuration.
    virtual AdminWindow *createSettingsWindow(const ProgramConfig &config);
    virtual AdminWindow *createCalibrationForm(const QString &classifierAddress);
    virtual AdminWindow *createGraphForm();
    virtual AdminWindow *createPresentationForm();
};
