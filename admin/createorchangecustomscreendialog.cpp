#include "createorchangecustomscreendialog.h"

CreateOrChangeCustomScreenDialog::CreateOrChangeCustomScreenDialog(CustomScreenInfo info, bool isCreation,
                                                                   QWidget *parent)
    : QDialog(parent), m_info(std::move(info)), m_isCreation(isCreation)
{
}
