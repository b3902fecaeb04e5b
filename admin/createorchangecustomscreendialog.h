#pragma once

#include <QDialog>

#include "customscreeninfo.h"

// The screen settings dialog of the custom screen designer: a new screen's name and grid, or the
// current screen's grid. The receiver of ScreenSelected sets *ok to true when the dialog may close.
// A plain window until its form is built.
class CreateOrChangeCustomScreenDialog : public QDialog
{
    Q_OBJECT
public:
    CreateOrChangeCustomScreenDialog(CustomScreenInfo info, bool isCreation, QWidget *parent);

signals:
    void ScreenSelected(CustomScreenInfo info, bool isCreation, bool *ok);

private:
    CustomScreenInfo m_info;
    bool m_isCreation;
};
