#pragma once

#include <QRegExp>
#include <QRegExpValidator>

class CreateOrChangeCustomScreenDialog;

// Keeps a screen name free of the characters a file name cannot hold: a keystroke that would bring
// one in is refused and reported through ValidationFailed.
class CDirectoryNameValidator : public QRegExpValidator
{
    Q_OBJECT
public:
    CDirectoryNameValidator(const QRegExp &pattern, CreateOrChangeCustomScreenDialog *dialog, QObject *parent);

    State validate(QString &input, int &pos) const override;

signals:
    void ValidationFailed();

private:
    // Matching changes a QRegExp's state, and validate is const.
    mutable QRegExp m_pattern;
};
