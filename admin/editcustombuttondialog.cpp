/*
 * Edits one custom button in a form and hands the result back by signal. SetButton fills the
 * fields from a copy, m_button, which stays the last loaded or saved state; hasChanges compares
 * the fields with it, and saving writes them into it before UpdateButton goes out. The target and
 * contact lists are rebuilt around the current choice. Chosen pictures are matched by content
 * against the pictures folder and copied there only when new. Message boxes, log, contacts and
 * configuration come from g_mainWin, which may be null.
 */
#include "editcustombuttondialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtDebug>

#include <array>

#include "Logger.h"
#include "admindialogs.h"
#include "adminhub.h"
#include "contactsrefresh.h"
#include "customscreenfile.h"
#include "programconfig.h"
#include "ui_editcustombuttondialog.h"

namespace {

// The dialog can stay on screen for about this long after the designer tab has gone.
constexpr int HIDE_CHECK_MS = 100;
// Files are read in blocks, so a large picture is never held in memory whole.
constexpr qint64 READ_BLOCK = 64 * 1024;

// Null without a hub; callers test the result before they show a box.
AdminDialogs *dialogs() { return g_mainWin ? g_mainWin->dialogs() : nullptr; }
CLogger *logger() { return g_mainWin ? g_mainWin->getLogger() : nullptr; }

// The line end is added for the logger only, as qWarning ends its own lines.
void logWarning(const QString &text)
{
    if (CLogger *log = logger())
        log->WarningText(text + QLatin1Char('\n'));
    else
        qWarning().noquote() << text;
}

// Built once, on first use. Entry i is byte i after eight steps of the reflected polynomial: 128
// is shifted seven times down to 1, and the eighth step turns that into 0xEDB88320.
const std::array<quint32, 256> &crcTable()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Two files of one CRC-32 are the same picture only with the same bytes.
bool sameBytes(const QString &a, const QString &b)
{
    // A file that cannot be opened counts as different. Sizes are compared first, so the loop over
    // the first file cannot miss a longer tail in the second.
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(READ_BLOCK) != second.read(READ_BLOCK))
            return false;
    }
    return true;
}

// The screen files under a folder by their names relative to the screens folder. Links to folders
// are not followed, so a loop of links cannot hold the walk.
QStringList screenFiles(const QString &folder, QString prefix)
{
    // Empty only at the top folder. A file a.xml in the subfolder x is found with the prefix "x"
    // and listed as "x/a.xml", with a forward slash on every platform.
    if (!prefix.isEmpty())
        prefix += QLatin1Char('/');
    QStringList names;
    const QDir dir(folder);
    for (const QString &file : dir.entryList({QStringLiteral("*.xml")}, QDir::Files))
        names << prefix + file;
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        names += screenFiles(dir.filePath(sub), prefix + sub);
    return names;
}

// The space is added only between two names, so a contact with one name gets no stray blank.
QString contactText(const ContactInfo &contact)
{
    QString text = contact.firstName;
    if (!contact.lastName.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += contact.lastName;
    }
    return text;
}

// Id 0 stands for "no contact" throughout this dialog.
ContactInfo noContact()
{
    ContactInfo none;
    none.id = 0;
    none.type = ContactInfo::CONTACT_TYPE_UNSET;
    return none;
}

} // namespace

EditCustomButtonDialog::EditCustomButtonDialog(QWidget *parent, QString screensFolder)
    : QDialog(parent)
    , ui(std::make_unique<Ui_EditCustomButtonDialog>())
    , m_screensFolder(std::move(screensFolder))
{
    ui->setupUi(this);
    // Only the width is left for the user to change.
    setFixedHeight(height());
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    setModal(false);
    // The editor is hidden, not closed, when the designer tab is no longer on screen: no question,
    // the fields keep what was typed.
    connect(&m_hideTimer, &QTimer::timeout, this, &EditCustomButtonDialog::onHideTimer);
    // The timer repeats for the life of the dialog, also while it is hidden.
    m_hideTimer.start(HIDE_CHECK_MS);
}

// Defined here because unique_ptr needs the complete form type to delete it, and the header only
// forward-declares that type.
EditCustomButtonDialog::~EditCustomButtonDialog() = default;

void EditCustomButtonDialog::onHideTimer()
{
    if (isVisible() && g_mainWin && !g_mainWin->IsCustomScreenDisplayed())
        hide();
}

QString EditCustomButtonDialog::imagesFolder() const { return m_screensFolder + QStringLiteral("/Images"); }

void EditCustomButtonDialog::SetButton(CCustomButton button)
{
    // The copy is replaced first: the fields below are filled from it, and later comparisons use
    // it.
    m_button = std::move(button);
    ui->le_Caption->setText(m_button.caption);
    ui->le_Message->setText(m_button.message);
    ui->le_ImagePath->setText(m_button.picture);
    ui->le_FlashedImagePath->setText(m_button.flashedPicture);
    // The box has the opposite sense of the field: ticked means the button is not visible.
    ui->cb_Visible->setChecked(!m_button.visible);
    selectTarget(m_button.targetScreen.isEmpty() ? CCustomButton::noScreen() : m_button.targetScreen);
    // A contact that is not in the list gives -1, which leaves the box without a selection; saving
    // then keeps the button's own contact.
    ui->cb_SendToContact->setCurrentIndex(
        GetSelectContactIndex(m_button.contactId, ContactInfo::CONTACT_TYPE(m_button.contactKind)));
}

void EditCustomButtonDialog::selectTarget(const QString &target)
{
    int index = ui->cb_ToScreen->findText(target);
    // A target whose file is gone is offered as it stands, so that saving an untouched cell keeps it.
    if (index < 0) {
        ui->cb_ToScreen->addItem(target);
        index = ui->cb_ToScreen->count() - 1;
    }
    ui->cb_ToScreen->setCurrentIndex(index);
}

void EditCustomButtonDialog::UpdateScreensList()
{
    UpdateContactsList();
    // Noted before the list is cleared, since clearing loses the current text.
    const QString noted = ui->cb_ToScreen->currentText();
    ui->cb_ToScreen->clear();
    ui->cb_ToScreen->addItem(CCustomButton::noScreen());
    ui->cb_ToScreen->addItem(CCustomButton::mainScreen());
    ui->cb_ToScreen->addItems(screenFiles(m_screensFolder, QString()));
    // The search runs over the rebuilt list without stopping, so the last of several equal texts
    // is taken.
    int index = -1;
    for (int i = 0; i < ui->cb_ToScreen->count(); ++i) {
        if (ui->cb_ToScreen->itemText(i) == noted)
            index = i;
    }
    // A choice that has vanished from the folder survives only when it is the held button's own
    // target. Any other falls back to entry 0, "no screen".
    if (index < 0 && !noted.isEmpty() && noted == m_button.targetScreen) {
        selectTarget(noted);
        return;
    }
    ui->cb_ToScreen->setCurrentIndex(qMax(index, 0));
}

void EditCustomButtonDialog::UpdateContactsList()
{
    // The contact to select again is taken before the list is cleared. A selected entry goes
    // before the held button's contact, which counts only while nothing is selected; so a contact
    // that was absent before is picked up once the list contains it.
    ContactInfo noted = noContact();
    const int current = ui->cb_SendToContact->currentIndex();
    if (current >= 0) {
        noted = ui->cb_SendToContact->itemData(current).value<ContactInfo>();
    } else if (m_button.contactId != 0) {
        noted.id = m_button.contactId;
        noted.type = ContactInfo::CONTACT_TYPE(m_button.contactKind);
    }
    ui->cb_SendToContact->clear();
    ui->cb_SendToContact->addItem(QStringLiteral("none"), QVariant::fromValue(noContact()));
    if (g_mainWin) {
        for (const ContactInfo &contact : qAsConst(g_mainWin->m_contacts))
            ui->cb_SendToContact->addItem(contactText(contact), QVariant::fromValue(contact));
    }
    ui->cb_SendToContact->setCurrentIndex(GetSelectContactIndex(noted.id, noted.type));
}

int EditCustomButtonDialog::GetSelectContactIndex(qint64 id, ContactInfo::CONTACT_TYPE kind)
{
    if (id == 0)
        return -1;
    for (int i = 0; i < ui->cb_SendToContact->count(); ++i) {
        const ContactInfo contact = ui->cb_SendToContact->itemData(i).value<ContactInfo>();
        // An id alone is not enough: the kind must match too, and the first such entry wins.
        if (contact.id == id && contact.type == kind)
            return i;
    }
    return -1;
}

void EditCustomButtonDialog::updateLanguage() { ui->retranslateUi(this); }

void EditCustomButtonDialog::on_pb_Save_clicked()
{
    m_button.caption = ui->le_Caption->text();
    m_button.message = ui->le_Message->text();
    m_button.picture = ui->le_ImagePath->text();
    m_button.flashedPicture = ui->le_FlashedImagePath->text();
    m_button.visible = !ui->cb_Visible->isChecked();
    m_button.targetScreen = ui->cb_ToScreen->currentText();
    // With nothing selected the contact fields stay untouched, so a contact absent from the list
    // is not lost by saving.
    const int contact = ui->cb_SendToContact->currentIndex();
    if (contact >= 0) {
        const ContactInfo chosen = ui->cb_SendToContact->itemData(contact).value<ContactInfo>();
        m_button.contactId = chosen.id;
        m_button.contactKind = int(chosen.type);
    }
    // By now the held copy matches the fields, so closing right after a save asks no question.
    emit UpdateButton(m_button);
}

bool EditCustomButtonDialog::hasChanges() const
{
    // A cell without a target is shown with "no screen" selected: that is no change.
    const QString target = m_button.targetScreen.isEmpty() ? CCustomButton::noScreen() : m_button.targetScreen;
    // The box is the inverse of the field, so equality of the two, not difference, means that
    // visibility was changed.
    if (ui->le_Caption->text() != m_button.caption || ui->le_Message->text() != m_button.message
        || ui->le_ImagePath->text() != m_button.picture || ui->le_FlashedImagePath->text() != m_button.flashedPicture
        || ui->cb_Visible->isChecked() == m_button.visible || ui->cb_ToScreen->currentText() != target)
        return true;
    // No selection counts as no change, in step with saving, which then keeps the old contact.
    const int contact = ui->cb_SendToContact->currentIndex();
    if (contact < 0)
        return false;
    const ContactInfo chosen = ui->cb_SendToContact->itemData(contact).value<ContactInfo>();
    return chosen.id != m_button.contactId || int(chosen.type) != m_button.contactKind;
}

void EditCustomButtonDialog::closeEvent(QCloseEvent *event)
{
    // Accepted before the question, so either answer lets the dialog close; the answer decides
    // only whether the edits are saved.
    event->accept();
    // Asked also for a hidden editor: the tab closes it before it acts, so no edit goes unasked.
    if (!hasChanges())
        return;
    AdminDialogs *service = dialogs();
    if (service
        && service->question(this, tr("Кнопка была изменена"), tr("В кнопку были внесены изменения, сохранить их?"),
                             QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes)
        on_pb_Save_clicked();
}

// textChanged also fires for setText, so the preview follows a newly loaded button and a picked
// picture as well as typing.
void EditCustomButtonDialog::on_le_ImagePath_textChanged(QString text) { updatePictureTip(ui->le_ImagePath, text); }

void EditCustomButtonDialog::on_le_FlashedImagePath_textChanged(QString text)
{
    updatePictureTip(ui->le_FlashedImagePath, text);
}

void EditCustomButtonDialog::updatePictureTip(QLineEdit *field, const QString &name)
{
    // The name is checked as the screens take it: one leading outside the pictures folder shows nothing.
    const QString url = CustomScreenFile::pictureUrl(QFileInfo(m_screensFolder).path(), name, logger());
    // The address stands inside an HTML attribute, where an unescaped quote or ampersand would
    // spoil the tag. An empty address removes the old preview.
    field->setToolTip(url.isEmpty() ? QString()
                                    : QStringLiteral("<img src=\"%1\" width=\"100\" height=\"100\">")
                                          .arg(url.toHtmlEscaped()));
}

void EditCustomButtonDialog::on_tb_SetImagePath_clicked() { choosePicture(ui->le_ImagePath); }
void EditCustomButtonDialog::on_tb_SetFlashedImagePath_clicked() { choosePicture(ui->le_FlashedImagePath); }

void EditCustomButtonDialog::choosePicture(QLineEdit *field)
{
    AdminDialogs *service = dialogs();
    if (!service)
        return;
    const QString answer = QDir::toNativeSeparators(
        service->getOpenFileName(this, tr("Выберите картинку"), imagesFolder() + QLatin1Char('/') + field->text(),
                                 QStringLiteral("Image Files (*.png *.jpg *.jpeg *.bmp)")));
    // A cancelled dialog leaves the field as it was.
    if (answer.isEmpty())
        return;
    // The flag tells the two empty results apart: after a failed copy the field keeps its text,
    // while a type that cannot be shown empties it.
    bool copyFailed = false;
    const QString name = GetLocalImageFilePath(answer, &copyFailed);
    if (!copyFailed)
        field->setText(name);
}

quint32 EditCustomButtonDialog::GetFileCrc32(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const std::array<quint32, 256> &table = crcTable();
    // The register starts with all bits set and is inverted at the end. An empty file therefore
    // gives 0, the same value as an unreadable one, so equal sums alone prove nothing.
    quint32 crc = 0xFFFFFFFFu;
    while (!file.atEnd()) {
        const QByteArray block = file.read(READ_BLOCK);
        // A read error can return nothing before the end is reached; without this exit the loop
        // would not finish.
        if (block.isEmpty())
            break;
        for (const char byte : block)
            crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

QString EditCustomButtonDialog::GetLocalImageFilePath(QString source, bool *copyFailed)
{
    if (copyFailed)
        *copyFailed = false;
    // Lower case makes "PHOTO.PNG" count as png, and the same suffix is used for the search and
    // for the name of the copy.
    const QString suffix = QFileInfo(source).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg")
        && suffix != QLatin1String("bmp"))
        return QString();
    const quint32 crc = GetFileCrc32(source);
    const QDir images(imagesFolder());
    // Only files with the same suffix are candidates, so equal bytes under .jpg and .jpeg are kept
    // as two files. The CRC sorts out most others, and the byte comparison settles the rest. A
    // source already in this folder finds itself or an equal file, and no copy is made.
    for (const QString &name : images.entryList({QStringLiteral("*.") + suffix}, QDir::Files)) {
        const QString path = images.filePath(name);
        if (GetFileCrc32(path) == crc && sameBytes(path, source))
            return name;
    }
    QString target;
    bool copied = QDir().mkpath(images.path());
    if (copied) {
        // Takes the lowest free number: with Image0.png and Image1.png present the copy becomes
        // Image2.png.
        for (int n = 0;; ++n) {
            target = QStringLiteral("Image%1.%2").arg(n).arg(suffix);
            // exists() follows links and is false for a broken one, so links are tested separately
            // to keep their names from being taken as free.
            const QFileInfo taken(images.filePath(target));
            if (!taken.exists() && !taken.isSymLink())
                break;
        }
        // A folder with a picture suffix is refused here. QFile::copy does not overwrite, so a
        // name taken in the meantime makes the copy fail instead of replacing a file.
        copied = QFileInfo(source).isFile() && QFile::copy(source, images.filePath(target));
    }
    if (copied)
        return target;
    logWarning(QStringLiteral("Не удалось скопировать картинку '%1' в папку '%2'").arg(source, images.path()));
    if (AdminDialogs *service = dialogs())
        service->warning(this, tr("Внимание"), tr("Не удалось скопировать картинку в папку картинок экранов!"));
    if (copyFailed)
        *copyFailed = true;
    return QString();
}

void EditCustomButtonDialog::on_tb_RefreshSendToContactList_clicked()
{
    if (!g_mainWin || !g_mainWin->getConfig())
        return;
    const ProgramConfig &config = *g_mainWin->getConfig();
    AdminDialogs *service = dialogs();
    // Shared by the refusals below: the debug line is always written, the box needs the dialog
    // service.
    auto fail = [this, service](const char *debugLine, const QString &text) {
        qDebug("%s", debugLine);
        if (service)
            service->warning(this, tr("Внимание"), text);
    };
    // Only a list read whole replaces the one held: a failing server leaves the list as it was.
    if (config.webServiceEmulation) {
        fail("Включена эмуляция веб-сервера, обновление списка невозможно",
             tr("Включена эмуляция веб-сервера, обновление списка невозможно!"));
        return;
    }
    // Read into a local list, so each early return below leaves the hub's contacts as they are.
    QList<ContactInfo> contacts;
    switch (ContactsRefresh::refresh(config, g_mainWin->defaultClassifierAddress(), logger(), contacts)) {
    case ContactsRefresh::Outcome::NoService:
        fail("Не могу подключиться к веб-серверу", tr("Не могу подключиться к веб-серверу!"));
        return;
    case ContactsRefresh::Outcome::Refused:
        fail("Неверный логин/пароль для связи с сервером", tr("Неверный логин/пароль для связи с сервером!"));
        return;
    case ContactsRefresh::Outcome::ReadFailed:
        fail("Не могу получить список контактов", tr("Не могу получить список контактов!"));
        return;
    case ContactsRefresh::Outcome::Read:
        break;
    }
    // Replaced before the rebuild, because UpdateContactsList fills the box from the hub's list.
    g_mainWin->m_contacts = contacts;
    UpdateContactsList();
}
