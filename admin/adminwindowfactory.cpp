#include "adminwindowfactory.h"

#include "graphform.h"
#include "placeholderwindow.h"
#include "presentationform.h"
#include "settingswindow.h"
#include "startwindow.h"

AdminWindow *AdminWindowFactory::createStartWindow()
{
    return new StartWindow;
}

AdminWindow *AdminWindowFactory::createSettingsWindow(const ProgramConfig &config)
{
    return new SettingsWindow(config);
}

AdminWindow *AdminWindowFactory::createCalibrationForm(const QString &)
{
    return new PlaceholderWindow(AdminHub::CalibrationFormType);
}

AdminWindow *AdminWindowFactory::createGraphForm()
{
    return new GraphForm;
}

AdminWindow *AdminWindowFactory::createPresentationForm()
{
    return new PresentationForm;
}
