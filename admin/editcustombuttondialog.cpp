#include "editcustombuttondialog.h"

EditCustomButtonDialog::EditCustomButtonDialog(QWidget *parent, QString screensFolder)
    : QDialog(parent), m_screensFolder(std::move(screensFolder))
{
}

void EditCustomButtonDialog::SetButton(CCustomButton button)
{
    m_button = std::move(button);
}

void EditCustomButtonDialog::UpdateScreensList()
{
}

void EditCustomButtonDialog::updateLanguage()
{
}
