#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// One cell of a custom screen: what the designer edits and the chat program shows and carries out.
// A new cell is the designer's cell without number; the chat program starts its cells from
// CustomScreenFile::chatCellDefaults().
class CCustomButton
{
public:
    // Target screens with a meaning of their own; any other target is a screen name.
    static QString noScreen() { return QStringLiteral("no screen"); }
    static QString mainScreen() { return QStringLiteral("main"); }

    bool visible = true;
    // Place in the grid, row-major.
    int id = -1;
    QString caption;
    // Picture names inside the pictures folder; empty: none.
    QString picture;
    QString flashedPicture;
    QString message;
    QString targetScreen = noScreen();
    // The message goes to this person or chat when both are set; 0 and -1: nobody.
    qint64 contactId = 0;
    int contactKind = -1; // a ContactInfo::CONTACT_TYPE

    bool operator==(const CCustomButton &other) const
    {
        return visible == other.visible && id == other.id && caption == other.caption && picture == other.picture
            && flashedPicture == other.flashedPicture && message == other.message
            && targetScreen == other.targetScreen && contactId == other.contactId
            && contactKind == other.contactKind;
    }
    bool operator!=(const CCustomButton &other) const { return !(*this == other); }
};
Q_DECLARE_METATYPE(CCustomButton)
