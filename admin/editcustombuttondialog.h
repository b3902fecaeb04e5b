#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>

#include <memory>

#include "ccustombutton.h"
#include "webservice.h"

class QCloseEvent;
class QLineEdit;
class Ui_EditCustomButtonDialog;

// The cell editor of the custom screen designer: loaded with one cell, it hands the edited cell back
// through UpdateButton and stays open. It imports pictures into the screens' pictures folder (one
// file for one picture), offers every screen file as a target and the hub's contacts as receivers,
// which it can read afresh from the web service. Closing with changes asks whether to save them.
class EditCustomButtonDialog : public QDialog
{
    Q_OBJECT
public:
    EditCustomButtonDialog(QWidget *parent, QString screensFolder);
    ~EditCustomButtonDialog() override;

    void SetButton(CCustomButton button);
    // Rebuilds the list of target screens (and first the contact list).
    void UpdateScreensList();
    void UpdateContactsList();
    // The contact entry with that id and kind; -1 for id 0 or none.
    int GetSelectContactIndex(qint64 id, ContactInfo::CONTACT_TYPE kind);
    void updateLanguage();

    // CRC-32 of IEEE 802.3 and zlib over the file's bytes; 0 for a file that cannot be read.
    static quint32 GetFileCrc32(const QString &path);
    // Imports a picture into the pictures folder and gives its name there: a file with the same bytes
    // when there is one, else a copy as "Image<N>.<suffix>". Empty for a type the screens cannot show;
    // empty with *copyFailed set (a box and a log line given) when the copy could not be made.
    QString GetLocalImageFilePath(QString source, bool *copyFailed = nullptr);

    CCustomButton heldButton() const { return m_button; }
    Ui_EditCustomButtonDialog *form() const { return ui.get(); }

signals:
    void UpdateButton(CCustomButton button);

public slots:
    void on_pb_Save_clicked();
    void on_tb_SetImagePath_clicked();
    void on_tb_SetFlashedImagePath_clicked();
    void on_le_ImagePath_textChanged(QString text);
    void on_le_FlashedImagePath_textChanged(QString text);
    void on_tb_RefreshSendToContactList_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString imagesFolder() const;
    void choosePicture(QLineEdit *field);
    void updatePictureTip(QLineEdit *field, const QString &name);
    bool hasChanges() const;
    void selectTarget(const QString &target);
    void onHideTimer();

    std::unique_ptr<Ui_EditCustomButtonDialog> ui;
    CCustomButton m_button;
    QTimer m_hideTimer;
    QString m_screensFolder;
};
