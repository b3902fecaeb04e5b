/*
 * Sorts each edit of a name into accepted, unfinished or refused by matching it against the
 * pattern. A refusal is also signalled to the dialog, if one was given to the constructor.
 */
#include "cdirectorynamevalidator.h"

#include "createorchangecustomscreendialog.h"

CDirectoryNameValidator::CDirectoryNameValidator(const QRegExp &pattern, CreateOrChangeCustomScreenDialog *dialog,
                                                 QObject *parent)
    : QRegExpValidator(pattern, parent)
    , m_pattern(pattern)
{
    if (dialog)
        connect(this, &CDirectoryNameValidator::ValidationFailed, dialog,
                &CreateOrChangeCustomScreenDialog::OnNameValidationFailed);
}

QValidator::State CDirectoryNameValidator::validate(QString &input, int &pos) const
{
    if (m_pattern.exactMatch(input))
        return Acceptable;
    // After a failed exact match the matched length is that of the longest matching beginning.
    if (m_pattern.matchedLength() == input.size())
        return Intermediate;
    // Moves the cursor position to the end of the refused text.
    pos = input.size();
    // validate() is const but the signal is not, hence the cast.
    emit const_cast<CDirectoryNameValidator *>(this)->ValidationFailed();
    return Invalid;
}
