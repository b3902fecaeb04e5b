/*
 * Creates each child window on the heap without passing a parent, so the caller has to take charge
 * of its lifetime. The settings window is a placeholder that is told only its window type.
 */
#include "adminwindowfactory.h"

#include "calibrationform.h"
#include "graphform.h"
#include "placeholderwindow.h"
#include "presentationform.h"
#include "startwindow.h"

AdminWindow *AdminWindowFactory::createStartWindow()
{
    return new StartWindow;
}

AdminWindow *AdminWindowFactory::createSettingsWindow(const ProgramConfig &)
{
    return new PlaceholderWindow(AdminHub::SettingsWindowType);
}

AdminWindow *AdminWindowFactory::createCalibrationForm(const QString &classifierAddress)
{
    return new CalibrationForm(classifierAddress);
}

AdminWindow *AdminWindowFactory::createGraphForm()
{
    return new GraphForm;
}

AdminWindow *AdminWindowFactory::createPresentationForm()
{
    return new PresentationForm;
}
