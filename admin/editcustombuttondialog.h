#pragma once

#include <QDialog>
#include <QString>

#include "ccustombutton.h"

// The cell editor of the custom screen designer: loaded with one cell, it hands the edited cell
// back through UpdateButton. A plain window until its form is built.
class EditCustomButtonDialog : public QDialog
{
    Q_OBJECT
public:
    EditCustomButtonDialog(QWidget *parent, QString screensFolder);

    void SetButton(CCustomButton button);
    // Rebuilds the list of target screens (and first the contact list).
    void UpdateScreensList();
    void updateLanguage();

signals:
    void UpdateButton(CCustomButton button);

private:
    QString m_screensFolder;
    CCustomButton m_button;
};
