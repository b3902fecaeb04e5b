#include "adminwindowfactory.h"

#include "placeholderwindow.h"
#include "startwindow.h"

AdminWindow *AdminWindowFactory::createStartWindow()
{
    return new StartWindow;
}

AdminWindow *AdminWindowFactory::createSettingsWindow(const ProgramConfig &)
{
    return new PlaceholderWindow(AdminHub::SettingsWindowType);
}

AdminWindow *AdminWindowFactory::createCalibrationForm(const QString &)
{
    return new PlaceholderWindow(AdminHub::CalibrationFormType);
}

AdminWindow *AdminWindowFactory::createGraphForm()
{
    return new PlaceholderWindow(AdminHub::GraphFormType);
}

AdminWindow *AdminWindowFactory::createPresentationForm()
{
    return new PlaceholderWindow(AdminHub::PresentationFormType);
}
